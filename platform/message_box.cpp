/*
 * Routes message boxes and open-file dialogs through two function-local states, each with its own
 * test flag. With the flag off, calls show real Qt widgets. With it on, they take queued answers
 * or file names in order and record what was asked. setTestMode empties the queue but keeps the
 * recorded texts, which only clearShown empties, so answers must be queued after test mode is set
 * and before the box is shown.
 */
#include "message_box.h"

#include <QApplication>
#include <QFileDialog>
#include <QList>

namespace vj {

namespace {
struct MessageBoxState {
    bool testMode = false;
    QList<QMessageBox::StandardButton> answers;
    QStringList shown;
};
MessageBoxState &boxState()
{
    static MessageBoxState s;
    return s;
}

struct FileDialogState {
    bool testMode = false;
    QStringList names;
    QString lastDirectory;
};
FileDialogState &dialogState()
{
    static FileDialogState s;
    return s;
}

// The box's default: its first button in the order Qt lays them out by value.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    // Tests single bits from the lowest value up. Yes|No gives Yes and Ok|Cancel gives Ok; an
    // empty set falls back to Ok.
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(QMessageBox::StandardButton(bit))) return QMessageBox::StandardButton(bit);
    return QMessageBox::Ok;
}
} // namespace

namespace MessageBox {

QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption,
                                 QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    MessageBoxState &s = boxState();
    if (s.testMode) {
        s.shown.append(text);
        // The text is recorded even when an answer is queued. A queued answer is returned even if
        // it is not among the box's buttons.
        return s.answers.isEmpty() ? firstButton(buttons) : s.answers.takeFirst();
    }
    const QString title = caption.isEmpty() ? QApplication::applicationName() : caption;
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void information(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, QMessageBox::Ok, QMessageBox::Information);
}

void setTestMode(bool on)
{
    boxState().testMode = on;
    boxState().answers.clear();
}

void setNextAnswer(QMessageBox::StandardButton answer)
{
    boxState().answers.append(answer);
}

QString lastText()
{
    return boxState().shown.isEmpty() ? QString() : boxState().shown.last();
}

QStringList shownTexts()
{
    return boxState().shown;
}

void clearShown()
{
    boxState().shown.clear();
}

} // namespace MessageBox

namespace FileDialog {

QString qtFilter(const QString &filter)
{
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList pairs;
    // Parts are taken in pairs and semicolons between patterns become spaces.
    // "csv|*.csv;*.txt|All|*" gives "csv (*.csv *.txt);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append(parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(u';', u' ') + u')');
    // A trailing unpaired part is kept as a filter of its own when not empty, so "csv|*.csv|x"
    // gives "csv (*.csv);;x".
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) pairs.append(parts.last());
    return pairs.join(QStringLiteral(";;"));
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    FileDialogState &s = dialogState();
    if (s.testMode) {
        s.lastDirectory = dir;
        return s.names.isEmpty() ? QString() : s.names.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, qtFilter(filter));
}

void setTestMode(bool on)
{
    dialogState().testMode = on;
    // Only the queued names are cleared; lastDirectory keeps the folder from the last call.
    dialogState().names.clear();
}

void setNextFileName(const QString &path)
{
    dialogState().names.append(path);
}

QString lastDirectory()
{
    return dialogState().lastDirectory;
}

} // namespace FileDialog

} // namespace vj
