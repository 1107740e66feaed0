// Message boxes and file dialogs behind one seam, so tests can answer them and read what was shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace vj {

namespace MessageBox {
// Shows a box; in test mode records the text and returns the next queued answer (or the box's first button)
// without showing anything.
QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption = QString(),
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::Icon icon = QMessageBox::Information);
void information(QWidget *parent, const QString &text, const QString &caption = QString());
// Test hooks.
void setTestMode(bool on);
void setNextAnswer(QMessageBox::StandardButton answer); // queued: each box takes the oldest answer
QString lastText();
QStringList shownTexts();
void clearShown();
} // namespace MessageBox

namespace FileDialog {
// Returns the chosen file (it must exist) or an empty text when cancelled. The filter may be given as
// "description|pattern" pairs ("csv|*.csv"); in test mode the queued name is returned once and the folder asked
// for is recorded.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
void setTestMode(bool on);
void setNextFileName(const QString &path); // queued; empty or none queued: the dialog is cancelled
QString lastDirectory();
// "csv|*.csv" as Qt writes it, "csv (*.csv)"; a filter without "|" stays as it is.
QString qtFilter(const QString &filter);
} // namespace FileDialog

} // namespace vj
