#pragma once
// Number readings and display formats shared by every calculation of the system.
// Figures are texts; these functions read and write them exactly as the screens do,
// always with United States conventions (point, comma grouping, dollar sign).

#include <QString>
#include <QStringView>
#include <optional>

namespace yb::figures {

// The leading number of a text: blanks, tabs and line feeds anywhere are skipped;
// optional sign, digits with at most one point, optional exponent (E or D); reading
// stops at the first other character. A text without a leading number reads as 0.
// Never fails; a number too large for a double reads as an infinity of its sign.
double leadingNumber(QStringView text);

// The whole text as a number: plain values, thousands separators in their places
// (groups of three digits: 1,234.5 or 292,500; "3,5" is not a number), the currency form
// ($1,234.50, ($1,234.50) for negatives) and the percent form (85.00% is 0.85).
// Anything else, the empty text included, and any overflow give no value.
std::optional<double> strictNumber(QStringView text);

// "General Number": shortest form with at most 15 significant digits, no grouping,
// a leading minus for negatives. Empty for a value that is not finite.
QString generalNumber(double value);

// generalNumber(value) written into `out` (left as it is when it already holds that
// text; cleared when the value is not finite). Returns the value that the text reads
// back as, which is the value rounded to 15 significant digits.
double writeGeneralNumber(double value, QString& out);

// "Currency": $1,234.50, negatives in parentheses ($1.00). Empty if not finite.
QString currencyText(double value);

// "Percent": value x 100 with two decimals and a percent sign (0.85 is 85.00%).
QString percentText(double value);

// "#0.0": at least one integer digit and exactly one decimal (3.0).
QString fixed1Text(double value);

enum class DisplayFormat { None, Currency, Percent, GeneralNumber, Fixed1 };

// Formats the number that the text stands for (strict reading); a text that is not
// a number, or a format of None, leaves the text unchanged.
QString formatText(const QString& text, DisplayFormat format);

// A text read strictly and written back as a "General Number"; a text that is not a
// number is returned unchanged.
QString plainText(const QString& text);

// text := formatText(text, format), in text's own storage where it can be.
void formatInPlace(QString& text, DisplayFormat format);

// out := formatText(text, format), written in out's own storage where out is not shared
// and large enough (out must not be text itself).
void formatInto(const QString& text, DisplayFormat format, QString& out);

// out := formatText(generalNumber(value), format): the value's plain text in a display
// format, without writing and reading the plain text (out is cleared when the value is
// not finite). Returns the value that the plain text reads back as.
double writeFormattedNumber(double value, DisplayFormat format, QString& out);

// What formatInPlace(text, format) writes for a text that reads strictly as `value`,
// written into `out` straight from the value; `out` is left as it is where formatInPlace
// would leave the text.
void writeDisplayForm(double value, DisplayFormat format, QString& out);

// The value that generalNumber(value) reads back as (a value that is not finite is
// returned as it is).
double plainValue(double value);

// strictNumber of the text writeFormattedNumber(value, Currency) writes: the value's
// 15 digits rounded to cents. No value for a value that is not finite.
std::optional<double> currencyValue(double value);

// The count of ten-thousandths that generalNumber(value) stands for, rounded half away
// from zero on its digits. No value when the value is not finite or the count is
// beyond the 64-bit range.
std::optional<long long> plainTenThousandths(double value);
// The same, with the value generalNumber(value) reads back as (plainValue) in `plain`,
// from one rounding.
std::optional<long long> plainTenThousandths(double value, double& plain);

// The value that the plain decimal text of a count of ten-thousandths ("-12.5",
// "0.0001"), rounded half away from zero to 15 significant digits, reads back as.
double tenThousandthsValue(long long count);

} // namespace yb::figures
