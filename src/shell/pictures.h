#pragma once
// The program's pictures (drawn as SVG resources) as pixmaps.

#include <QPixmap>
#include <QString>

class QWidget;

namespace yb::platform {
class ClickLabel;
} // namespace yb::platform

namespace yb::shell {

// Renders one of the ":/yb/..." pictures at the given size.
QPixmap svgPixmap(const QString& file, QSize size);

// The maker's logo `ImgTavenor`, which opens the about box when clicked.
platform::ClickLabel* makeLogo(const QString& accessibleName, QWidget* parent);

} // namespace yb::shell
