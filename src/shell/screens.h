#pragma once
// How both programs' navigators show, unload and bring up their windows.

#include "shell/frmabout.h"

#include <QPointer>
#include <memory>

class QObject;
class QWidget;

namespace yb::shell {

// Shows a window in front of the others and gives it the focus (maximised for the
// cost sheet). The first time, it is sized and placed for its screen: the size its
// content needs where the screen has room for it, and wholly on the screen.
void present(QWidget* window, bool maximised = false);

// Unloads a screen: hidden and cut off from its owner at once, deleted when the event
// loop next runs, since its own click handler may still be on the stack. Only the
// owner's connections go: the accessibility cache watches the window's destruction
// too and must still hear of it.
void discard(QWidget* window, QObject* owner);
template <typename T> void unload(std::unique_ptr<T>& screen, QObject* owner) {
    if (screen)
        discard(screen.release(), owner);
}

// Shows the one about box, making it the first time (modeless; it deletes itself
// when closed).
void showAboutBox(QPointer<FrmAbout>& about, bool withWebAddress);

} // namespace yb::shell
