#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace numerelle {

// The text form of an answer: "INF", "-INF", "NAN", "0", otherwise at most 15
// significant digits (the value to 18 digits, then rounded half away from
// zero), fixed notation for 0.0001 <= |v| < 1e15 and scientific ("1.5E-7",
// "1E15") outside.

// Longest text WriteGeneralNumber can produce, given a separator of at most
// kMaxDecimalSeparatorLength units.
constexpr int kMaxDecimalSeparatorLength = 8;
constexpr int kGeneralNumberCapacity = 32 + kMaxDecimalSeparatorLength;

// Writes the text of v into out (room for kGeneralNumberCapacity units) and
// returns its length. A separator longer than kMaxDecimalSeparatorLength is cut.
int WriteGeneralNumber(double v, QStringView decimalSeparator, char16_t *out);

QString FormatGeneralNumber(double v, QStringView decimalSeparator);
QString FormatGeneralNumber(double v); // with the system locale's separator

// Reads a text of the general number format back (the three non-finite texts
// excepted). Nothing else is accepted: no blanks, no "+", no grouping.
std::optional<double> ReadGeneralNumber(QStringView text, QStringView decimalSeparator);

// The decimal separator of the user's locale, looked up once per process.
const QString &SystemDecimalSeparator();

} // namespace numerelle
