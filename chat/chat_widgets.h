// Building the chat windows in code: the named-widget factory shared with the logger's windows.
#pragma once

#include "widget_factory.h"

namespace vj::chat {
using vj::makeWidget;
} // namespace vj::chat
