#include "costsheet/figurefont.h"

#include <QFont>
#include <QLineEdit>
#include <QString>

namespace yb::costsheet {
namespace {

bool unshaped(const QLineEdit* box) {
    return box->font().styleStrategy() & QFont::PreferNoShaping;
}

// Only the style strategy is set: everything else still comes from the parent.
void drawUnshaped(QLineEdit* box, bool yes) {
    QFont font;
    if (yes)
        font.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(font);
}

} // namespace

bool drawsUnshaped(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'$' || u == u',' || u == u'.' || u == u'(' ||
            u == u')' || u == u'-' || u == u'+' || u == u'%' || u == u'/' || u == u' ')
            continue;
        return false;
    }
    return true;
}

void shapeOnlyWhatNeedsIt(QLineEdit* box) {
    const auto follow = [box](const QString& text) {
        if (text.isEmpty())
            return;
        const bool figure = drawsUnshaped(text);
        if (figure != unshaped(box))
            drawUnshaped(box, figure);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, follow);
    follow(box->text());
}

} // namespace yb::costsheet
