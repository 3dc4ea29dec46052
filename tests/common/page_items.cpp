/*
 * Makes numbered question lines, finds the faces that draw a text, and picks a prepared page's
 * text and line items by object name.
 */
#include "page_items.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace numerelle::report::fixture {

QStringList NumberedQuestions(int count)
{
    QStringList lines;
    lines.reserve(count);
    // Numbering starts at zero: a count of 3 gives q0=, q1= and q2=, and a count of 0 an empty
    // list.
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("q%1=").arg(i);
    return lines;
}

namespace {

// Glyph runs name their face after the request, in any case or localized,
// so faces are told apart by their naming table instead.
QByteArray NamingTable(const QString &family)
{
    QFont font(family);
    font.setPixelSize(21);
    return QRawFont::fromFont(font).fontTable("name");
}

} // namespace

QStringList GlyphFamilies(QFont font, const QString &text)
{
    static const QStringList known{
        QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("AR PL UMing CN"),         QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Sans Mono CJK SC"),  QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans CJK JP"),       QStringLiteral("Nimbus Sans"),
        QStringLiteral("DejaVu Sans"),            QStringLiteral("Droid Sans Fallback")};
    font.setPixelSize(21);
    QTextLayout layout(text, font);
    layout.beginLayout();
    // glyphRuns() reads from laid-out lines, so without this line there would be no runs to
    // inspect.
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QByteArray table = run.rawFont().fontTable("name");
        // Kept when no known family has the same naming table, so an unlisted face is still
        // reported.
        QString face = run.rawFont().familyName();
        for (const QString &candidate : known)
            if (NamingTable(candidate) == table) {
                face = candidate;
                break;
            }
        // Font fallback can switch back and forth: runs in faces A, B, A give A, B.
        if (!families.contains(face))
            families << face;
    }
    return families;
}

std::vector<const TextItem *> TextsOf(const PreparedPage &page, const QString &objectName)
{
    // The pointers refer into page.texts, so the page must outlive them and its texts stay
    // unchanged; no match gives an empty vector.
    std::vector<const TextItem *> items;
    for (const TextItem &item : page.texts)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

std::vector<const LineItem *> LinesOf(const PreparedPage &page, const QString &objectName)
{
    // As in TextsOf, these point into the page itself, here page.lines, in its order.
    std::vector<const LineItem *> items;
    for (const LineItem &item : page.lines)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

} // namespace numerelle::report::fixture
