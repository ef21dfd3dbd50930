// The display formats of figure texts: a text read strictly (numberread.cpp) and written
// back in a format (numberwrite.cpp), keeping the text where it is already in the form.
#include "figures/numbers.h"
#include "figures/numbersteps.h"

#include <optional>

namespace yb::figures {

using detail::assign;
using detail::Buffer;
using detail::write;

QString formatText(const QString& text, DisplayFormat format) {
    if (format == DisplayFormat::None)
        return text;
    const std::optional<double> value = strictNumber(text);
    Buffer b;
    if (!value || !write(*value, format, b))
        return text;
    QString out = text;
    assign(out, b);
    return out;
}

QString plainText(const QString& text) {
    return formatText(text, DisplayFormat::GeneralNumber);
}

void formatInPlace(QString& text, DisplayFormat format) {
    if (format == DisplayFormat::None)
        return;
    const std::optional<double> value = strictNumber(text);
    Buffer b;
    if (value && write(*value, format, b))
        assign(text, b);
}

void formatInto(const QString& text, DisplayFormat format, QString& out) {
    const std::optional<double> value =
        format == DisplayFormat::None ? std::nullopt : strictNumber(text);
    Buffer b;
    if (!value || !write(*value, format, b)) {
        out = text;
        return;
    }
    // A text already in the form is taken as it is, as formatText takes it.
    if (text.size() == b.size) {
        const QChar* p = text.constData();
        qsizetype i = 0;
        while (i < b.size && p[i].unicode() == uchar(b.data[i]))
            ++i;
        if (i == b.size) {
            out = text;
            return;
        }
    }
    assign(out, b);
}

} // namespace yb::figures
