// Starting other programs: the external editor (waited for) and a new instance of this program.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// Starts the program with its arguments and waits until it ends; error text when it could not start.
std::optional<QString> startAndWait(const QString &program, const QStringList &arguments);
// Starts a new instance of this program in the same working folder; error text when it could not start.
std::optional<QString> restartSelf();

} // namespace vj
