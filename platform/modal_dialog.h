// Showing a modal dialog that has no outcome for its caller.
#pragma once

#include <QDialog>

namespace vj {

// For a dialog whose every way out leads its caller on alike: what the dialog is there for (a notice read, a
// request sent and its reply shown, terms saved) it has done itself by the time it is closed, so the caller only
// waits for that.
inline void showUntilClosed(QDialog &dialog)
{
    dialog.exec();
}

} // namespace vj
