/*
 * Puts windows on screen and takes them off again; the about box is held through a QPointer, which
 * empties itself when the closed box is deleted, so the next request makes a new one.
 */
#include "screens.h"

#include "widgets.h"

#include <QWidget>

namespace yb {

void present(QWidget* window, bool maximised) {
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
        centerOnScreen(about);
    }
    present(about);
}

} // namespace yb
