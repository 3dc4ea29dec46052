#pragma once

#include <QString>
#include <optional>

namespace numerelle {

// Reads a signed 32-bit integer the way the count boxes convert their text:
// leading U+0020 blanks, one optional sign, then decimal digits within the
// signed 32-bit range, or a hexadecimal form ("$", "x", "X", "0x", "0X")
// taken as a 32-bit pattern. Nothing may follow.
std::optional<int> ReadInt32(const QString &text);

// True when ReadInt32 succeeds.
bool IsIntegerText(const QString &text);

// ReadInt32, raising UserError "''%s'' is not a valid integer value" on failure.
int IntegerFromText(const QString &text);

} // namespace numerelle
