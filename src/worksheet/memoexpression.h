#pragma once

#include <QString>
#include <vector>

namespace numerelle::report {

// A text object's text split into literal parts and bracketed expressions.
struct MemoPart
{
    enum class Kind { Literal, Count, Variable };
    Kind kind = Kind::Literal;
    QString text;      // the literal, the counted band's name, or the variable's name
};

// "[Count(<band>)]" (function name in any case) counts a band's cells; any
// other bracketed text is a variable name, blanks around it dropped. A "["
// without a closing "]" is literal.
std::vector<MemoPart> ParseMemoText(const QString &text);

// A text whose every "%1" counts `band`'s cells; all else in it is literal.
std::vector<MemoPart> ParseCountedText(const QString &text, const QString &band);

} // namespace numerelle::report
