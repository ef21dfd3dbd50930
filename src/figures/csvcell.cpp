#include "figures/csvcell.h"

#include "figures/numbers.h"

namespace yb::figures {
namespace {

// What a spreadsheet takes as the start of a formula (a tab or a carriage return first
// is stripped by some, which then read what follows).
bool startsLikeFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool isNumber(const QString& text) {
    return !text.front().isSpace() && strictNumber(text).has_value();
}

} // namespace

QString csvCell(const QString& text) {
    QString cell = text;
    if (startsLikeFormula(cell) && !isNumber(cell))
        cell.prepend(QLatin1Char('\''));
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : cell)
        quote = quote || special.contains(c);
    if (!quote)
        return cell;
    return QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += csvCell(fields[i]);
    }
    return line + QLatin1String(CsvLineEnd);
}

} // namespace yb::figures
