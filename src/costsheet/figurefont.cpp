#include "costsheet/figurefont.h"

#include <QFont>
#include <QLineEdit>
#include <QString>

namespace yb::costsheet {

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

void FigureFont::follow(QLineEdit* box, const QString& text) {
    if (text.isEmpty() || drawsUnshaped(text) == unshaped_)
        return;
    unshaped_ = !unshaped_;
    // Only the style strategy is set: everything else still comes from the parent.
    QFont font;
    if (unshaped_)
        font.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(font);
}

} // namespace yb::costsheet
