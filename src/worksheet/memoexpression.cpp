/*
 * Splits the text of a text object into an ordered list of literal, count and variable parts.
 * Nothing is evaluated here: ParseMemoText reads bracketed expressions, while ParseCountedText
 * gives only "%1" a meaning and leaves brackets as plain text.
 */
#include "worksheet/memoexpression.h"

#include <QStringList>

namespace numerelle::report {

namespace {

MemoPart parseExpression(const QString &expression)
{
    const QString trimmed = expression.trimmed();
    static const QString countCall = QStringLiteral("Count(");
    // "Count(questionBand)" has 19 characters; dropping the 6 of the prefix and the closing
    // parenthesis leaves the 12 of the name.
    if (trimmed.startsWith(countCall, Qt::CaseInsensitive) && trimmed.endsWith(QLatin1Char(')')))
        return {MemoPart::Kind::Count,
                trimmed.mid(countCall.size(), trimmed.size() - countCall.size() - 1).trimmed()};
    return {MemoPart::Kind::Variable, trimmed};
}

} // namespace

std::vector<MemoPart> ParseMemoText(const QString &text)
{
    std::vector<MemoPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        // An unclosed bracket ends the scan, and the remaining text, bracket included, joins the
        // literal.
        if (open < 0 || close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty()) {
            parts.push_back({MemoPart::Kind::Literal, literal});
            literal.clear();
        }
        parts.push_back(parseExpression(text.mid(open + 1, close - open - 1)));
        i = close + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({MemoPart::Kind::Literal, literal});
    return parts;
}

std::vector<MemoPart> ParseCountedText(const QString &text, const QString &band)
{
    std::vector<MemoPart> parts;
    const QStringList pieces = text.split(QStringLiteral("%1"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Splitting yields one piece more than there are marks, so a count precedes each piece but
        // the first: "%1 of %1" gives count, " of ", count.
        if (i > 0)
            parts.push_back({MemoPart::Kind::Count, band});
        if (!pieces[i].isEmpty())
            parts.push_back({MemoPart::Kind::Literal, pieces[i]});
    }
    return parts;
}

} // namespace numerelle::report
