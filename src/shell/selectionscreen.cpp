/*
 * Sets up the selection window and its commands, so that screens built from them look and answer
 * alike; the close command is an ordinary command with a larger bold font.
 */
#include "shell/selectionscreen.h"

#include "platform/screenparts.h"
#include "platform/widgets.h"

namespace yb::shell {

void makeSelectionWindow(QWidget* window, std::function<void()> close) {
    window->setObjectName(QStringLiteral("FrmMain"));
    window->setWindowTitle(QStringLiteral("Select Logging Options"));
    platform::makeWindowWithoutControlBox(window);
    platform::setScreenPalette(window);
    // `close` is moved, not copied, so it must not be used after this line.
    platform::refuseCloseRequests(window, std::move(close));
    window->setFixedSize(platform::twips(8970), platform::twips(4890));
}

platform::CommandButton* makeSelectionCommand(const QString& name, const QString& caption,
                                              QWidget* parent) {
    auto* b = new platform::CommandButton(caption, parent);
    b->setObjectName(name);
    // The '&' that marks the shortcut is taken out of a copy: "&Close" is announced as "Close".
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    b->setMinimumHeight(30);
    return b;
}

platform::CommandButton* makeSelectionClose(QWidget* parent) {
    auto* close =
        makeSelectionCommand(QStringLiteral("CmdClose"), QStringLiteral("&Close"), parent);
    QFont bold = close->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    close->setFont(bold);
    return close;
}

} // namespace yb::shell
