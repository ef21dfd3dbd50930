/*
 * Draws SVG resources into pixmaps, and builds the clickable logo from one of them.
 */
#include "shell/pictures.h"

#include "platform/widgets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace yb::shell {

QPixmap svgPixmap(const QString& file, QSize size) {
    QPixmap pixmap(size);
    // A new pixmap starts with undefined contents; the transparent fill clears it, so whatever the
    // picture does not cover lets the background show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(file).render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

platform::ClickLabel* makeLogo(const QString& accessibleName, QWidget* parent) {
    auto* logo = new platform::ClickLabel(parent);
    logo->setObjectName(QStringLiteral("ImgTavenor"));
    logo->setPixmap(svgPixmap(QStringLiteral(":/yb/logo.svg"), QSize(64, 64)));
    logo->setToolTip(QStringLiteral("Click For more Information"));
    logo->setAccessibleName(accessibleName);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setFocusPolicy(Qt::TabFocus);
    return logo;
}

} // namespace yb::shell
