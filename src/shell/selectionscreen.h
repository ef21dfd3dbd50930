#pragma once
// What both programs' selection screens share: their window and their commands.

#include <QString>
#include <functional>

class QWidget;

namespace yb::platform {
class CommandButton;
} // namespace yb::platform

namespace yb::shell {

// The window "Select Logging Options": without a control box, on the screens' palette,
// of its fixed size; the window manager's close runs `close` (the question "&Close"
// asks).
void makeSelectionWindow(QWidget* window, std::function<void()> close);

// A command named `name` whose accessible name is its caption without the '&', at least
// 30 pixels high.
platform::CommandButton* makeSelectionCommand(const QString& name, const QString& caption,
                                              QWidget* parent);

// The bold "&Close" command.
platform::CommandButton* makeSelectionClose(QWidget* parent);

} // namespace yb::shell
