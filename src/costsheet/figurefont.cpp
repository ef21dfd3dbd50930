#include "costsheet/figurefont.h"

#include <QFont>
#include <QLineEdit>
#include <QString>

namespace yb::costsheet {
namespace {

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
    // The box starts with the font it inherits, shaped.
    auto follow = [box, unshaped = false](const QString& text) mutable {
        if (text.isEmpty() || drawsUnshaped(text) == unshaped)
            return;
        unshaped = !unshaped;
        drawUnshaped(box, unshaped);
    };
    follow(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, follow);
}

} // namespace yb::costsheet
