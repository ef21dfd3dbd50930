#pragma once
// The quick way of the number readings and formats for the common simple cases. Each
// gives false where it cannot be sure of the exact answer, which numbers.cpp then
// works out.

#include "numbers.h"

namespace yb::quick {

bool read(QStringView text, bool plainOnly, double& value);
bool general(double value, QString& out);
bool currency(double value, QString& out);
bool percent(double value, QString& out);
bool fixed1(double value, QString& out);
bool format(const QString& text, DisplayFormat format, QString& out);

} // namespace yb::quick
