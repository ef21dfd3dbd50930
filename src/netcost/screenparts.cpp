/*
 * Small helpers that give widgets their object names, captions and colours in one uniform way;
 * they keep no state between calls.
 */
#include "screenparts.h"

#include "widgets.h"

#include <QApplication>
#include <QLabel>

namespace yb {

CommandButton* makeCommand(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new CommandButton(parent);
    button->setObjectName(name);
    setCommandCaption(button, caption);
    return button;
}

void setCommandCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    // The mnemonic mark is stripped for screen readers: "<<&Back" is announced as "<<Back".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
}

QLabel* makeNamedLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(false);
    return label;
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget normally leaves its background unpainted, and the new colour
    // would not show.
    widget->setAutoFillBackground(true);
}

QColor buttonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

QString indexedName(const char* name, int index) {
    // For example, "Box" with index 2 gives "Box(2)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace yb
