/*
 * Looks up a cost field by its index in CostFields and converts its text between the shown and the
 * plain form. An index outside the table is tolerated throughout: it is not calculated, has no
 * help and gets no field format. FieldFormats does the same conversions with one remembered result
 * per field and direction.
 */
#include "figures/fieldtable.h"

namespace yb::figures {

constexpr FieldRole Calc = FieldRole::Calculated;

bool isCalculatedField(int index) {
    return index >= 0 && index < CostFieldCount &&
           CostFields[static_cast<size_t>(index)].role == Calc;
}

QString formatField(int index, const QString& text) {
    if (index < 0 || index >= CostFieldCount)
        return text;
    return formatText(text, CostFields[static_cast<size_t>(index)].format);
}

QString savedText(int index, const QString& text) {
    return plainText(formatField(index, text));
}

namespace {

// The same characters, and most often the very same string (shared, not copied).
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

void FieldFormats::remembered(Memos& memos, int index, QString& text, DisplayFormat format) {
    if (index < 0 || index >= CostFieldCount) {
        text = formatText(text, format);
        return;
    }
    Memo& m = memos[size_t(index)];
    // A memo matches on the text alone. That is enough because each memo array is used with one
    // fixed format per index: the field's own in shown_, GeneralNumber in plain_.
    if (!m.set || !sameText(m.from, text)) {
        m.from = text;
        // The last result's string is written again where no one else holds it.
        if (m.to.constData() == text.constData())
            m.to = QString();
        formatInto(text, format, m.to);
        m.set = true;
    } else if (m.from.constData() != text.constData()) {
        m.from = text; // the same characters in another string: next time it is this one
    }
    // Assigns only when the caller does not already hold this very string, which spares touching
    // its share count.
    if (m.to.constData() != text.constData() || m.to.size() != text.size())
        text = m.to;
}

void FieldFormats::toShown(int index, QString& text) {
    const DisplayFormat format = index >= 0 && index < CostFieldCount
                                     ? CostFields[size_t(index)].format
                                     : DisplayFormat::None;
    remembered(shown_, index, text, format);
}

// Has its own memos, so a field switched back and forth between both forms keeps both results.
void FieldFormats::toPlain(int index, QString& text) {
    remembered(plain_, index, text, DisplayFormat::GeneralNumber);
}

QString fieldHelp(int index, const QString& caption) {
    if (index < 0 || index >= CostFieldCount)
        return {};
    const CostField& field = CostFields[static_cast<size_t>(index)];
    return QStringLiteral("%1 (%2)\n%3")
        .arg(caption, QString::fromUtf8(field.unit), QString::fromUtf8(field.help));
}

} // namespace yb::figures
