#pragma once
// The program's pictures (drawn as SVG resources) as pixmaps.

#include <QPixmap>
#include <QString>

class QWidget;

namespace yb {

// Renders one of the ":/yb/..." pictures at the given size.
QPixmap svgPixmap(const QString& file, QSize size);

class ClickLabel;
// The maker's logo `ImgTavenor`, which opens the about box when clicked.
ClickLabel* makeLogo(const QString& accessibleName, QWidget* parent);

} // namespace yb
