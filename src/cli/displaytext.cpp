/*
 * Makes text typed by the user fit for a one-line message: control characters and line separators
 * become visible escapes, and a long argument is cut before it is escaped, so no escape is split.
 */
#include "displaytext.h"

namespace numerelle::cli {

namespace {

constexpr qsizetype kShownArgumentLength = 40;

bool IsLineBreaking(char32_t c)
{
    // The C0 controls, DEL with the C1 controls, and the Unicode line and paragraph separators.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString EscapedForLine(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!IsLineBreaking(u)) {
            shown += c;
        } else if (u == u'\n') {
            shown += QLatin1String("\\n");
        } else if (u == u'\r') {
            shown += QLatin1String("\\r");
        } else if (u == u'\t') {
            shown += QLatin1String("\\t");
        } else if (u <= 0xFF) {
            shown += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        } else {
            shown += QStringLiteral("\\u{%1}").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

QString QuotedArgument(const QString &text)
{
    if (text.size() <= kShownArgumentLength)
        return EscapedForLine(text);
    // Counted in UTF-16 units before escaping, so the text shown can be longer than 40.
    qsizetype cut = kShownArgumentLength;
    // Never half a surrogate pair.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return EscapedForLine(text.left(cut)) + QStringLiteral("…");
}

} // namespace numerelle::cli
