// The comparison written as CSV: the table alone, and the file that heads it with what
// the comparison was made with and marks how each row's production was found.
#include "comparecalc.h"

#include "csvcell.h"

namespace yb::compare {
namespace {

QString joined(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(' ') + b;
}

const char* const Header = "System,Process,Loads/Day,$/MBF,$/CCF,More Than Cheapest $/MBF,"
                           "More Than Cheapest %,Downhill $/MBF,Downhill $/CCF,Note";

QStringList rowFields(const CompareResult& result, const Comparison& c) {
    QString note = c.note;
    if (c.hasProduction && !c.costCcf && c.costMbf)
        note = joined(note, result.problem);
    return {c.system,
            c.process,
            c.loads,
            amountText(c.costMbf),
            amountText(c.costCcf),
            amountText(c.moreThanCheapest),
            c.percentMore ? QString::number(*c.percentMore, 'f', 1) : QString(),
            amountText(c.downhillMbf),
            amountText(c.downhillCcf),
            note};
}

} // namespace

QString amountText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString comparisonCsv(const CompareResult& result) {
    QString out = QString::fromLatin1(Header) + QLatin1String(CsvLineEnd);
    for (const Comparison& c : result.rows)
        out += csvLine(rowFields(result, c));
    return out;
}

QString comparisonCsv(const CompareResult& result, const CompareHeading& heading) {
    QString out;
    out += csvLine({QStringLiteral("Distance"), heading.distance});
    out += csvLine({QStringLiteral("Size"), heading.size});
    out += csvLine({QStringLiteral("Conversion Factor"), heading.factor});
    out += csvLine({QStringLiteral("Direction"), heading.direction});
    out += csvLine({QStringLiteral("Date"), heading.date});
    out += csvLine({QStringLiteral("Master"), heading.master});
    out += QLatin1String(CsvLineEnd);
    out += QString::fromLatin1(Header) +
           QStringLiteral(",Production,Size Class Used,Estimate's Own Row") +
           QLatin1String(CsvLineEnd);
    for (const Comparison& c : result.rows) {
        QStringList fields = rowFields(result, c);
        fields << (!c.hasProduction ? QString()
                   : c.interpolated ? QStringLiteral("interpolated")
                                    : QStringLiteral("stored"))
               << c.sizeUsed << (c.estimate ? QStringLiteral("yes") : QString());
        out += csvLine(fields);
    }
    return out;
}

} // namespace yb::compare
