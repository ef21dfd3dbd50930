/*
 * Builds and adjusts the small widgets that screens are made of, keeping paired properties in
 * step: caption with accessible name, background with readable text, problem text with visibility.
 * Widgets made here belong to the parent passed in.
 */
#include "platform/screenparts.h"

#include "platform/widgets.h"

#include <QLabel>
#include <QListWidget>

namespace yb::platform {

CommandButton* makeCommand(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new CommandButton(parent);
    button->setObjectName(name);
    setCommandCaption(button, caption);
    return button;
}

void setCommandCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    // The mark is removed from a copy, so "&Save" is shown with its mnemonic but read out as
    // "Save".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
}

QLabel* makeNamedLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    // Text that looks like markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAutoFillBackground(false);
    return label;
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // A text colour chosen for the ground stays; the desktop's (a dark theme's light
    // text, say) gives way to one that reads on it.
    const QColor text = palette.color(QPalette::WindowText);
    // Starts from the widget's present palette, so the text colour is replaced only when its
    // contrast with the new ground is below the minimum.
    if (contrastRatio(text, colour) < MinimumContrast)
        palette.setColor(QPalette::WindowText, inkFor(colour));
    widget->setPalette(palette);
    // Without this a plain child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

QColor buttonFaceColour() {
    // The screens' own button face, not the desktop's (which may be dark).
    return ScreenFace;
}

bool pickListItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // The first of several equal texts is taken. Current and selected are separate states in Qt,
    // so both are set.
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

// For example, "Txt" and 3 give "Txt(3)".
QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void keepPlaceWhenHidden(QWidget* widget, bool keep) {
    // sizePolicy returns a copy, so the change takes effect only when it is set again.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    widget->setSizePolicy(policy);
}

QLabel* makeProblemLabel(QWidget* parent) {
    QLabel* label = makeNamedLabel(parent, QStringLiteral("LblProblem"), QString());
    label->setWordWrap(true);
    setTextColour(label, ProblemRed);
    // Starts hidden, as its text is empty; showProblem then keeps the two together.
    label->hide();
    return label;
}

void showProblem(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace yb::platform
