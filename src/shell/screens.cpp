#include "shell/screens.h"

#include "platform/widgets.h"
#include "platform/windowfit.h"

#include <QVariant>
#include <QWidget>

namespace yb::shell {
namespace {

// Set on a window once it has been sized and placed for its screen.
const char* const Fitted = "ybFitted";

} // namespace

void present(QWidget* window, bool maximised) {
    // The first time only: from then on the window keeps the size and place the user
    // gives it. A maximised window gets the same normal size, which is what it shows
    // where the window system does not maximise it, and when the user restores it.
    if (!window->property(Fitted).toBool()) {
        platform::fitToScreen(window);
        window->setProperty(Fitted, true);
    }
    if (maximised)
        window->showMaximized();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void discard(QWidget* window, QObject* owner) {
    window->hide();
    QObject::disconnect(window, nullptr, owner, nullptr);
    window->deleteLater();
}

void showAboutBox(QPointer<FrmAbout>& about, bool withWebAddress) {
    if (!about) {
        about = new FrmAbout(AboutTexts::fromBuild(), withWebAddress);
        about->setAttribute(Qt::WA_DeleteOnClose);
        platform::centerOnScreen(about);
    }
    present(about);
}

} // namespace yb::shell
