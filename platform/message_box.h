// Message boxes and file dialogs behind one seam, so tests can answer them and read what was shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace vj {

namespace MessageBox {
// Shows a box; in test mode returns the queued answer (or the default button) without showing anything.
QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption = QString(),
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::Icon icon = QMessageBox::Information);
void information(QWidget *parent, const QString &text, const QString &caption = QString());
// Test hooks.
void setTestMode(bool on);
void setNextAnswer(QMessageBox::StandardButton answer);
QString lastText();
QStringList shownTexts();
void clearShown();
} // namespace MessageBox

namespace FileDialog {
// Returns the chosen file or an empty text when cancelled.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
void setTestMode(bool on);
void setNextFileName(const QString &path);  // empty: the next dialog is cancelled
QString lastDirectory();
} // namespace FileDialog

} // namespace vj
