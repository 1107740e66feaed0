// Runs a modal dialog with an action inside its event loop; a dialog still open afterwards is rejected.
#pragma once

#include "main_window_user.h"

#include <QDialog>
#include <QTimer>
#include <functional>

inline int runModal(QDialog *dialog, const std::function<void()> &act, const std::function<void()> &open = {})
{
    user::whenShown(dialog, [dialog, act] {
        act();
        if (dialog->isVisible()) dialog->reject();
    });
    if (open) {
        open();
        return dialog->result();
    }
    return dialog->exec();
}
