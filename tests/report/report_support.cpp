/*
 * Gives the report tests an offscreen application, simple question data and ways to look into
 * prepared pages. EnsureGuiApplication has to run before anything that touches fonts,
 * GlyphFamilies included. The finders return pointers into the page they are given, so that page
 * must outlive the result and stay unchanged.
 */
#include "report_support.h"

#include "report/fontsetup.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>

namespace numerelle::report::fixture {

void EnsureGuiApplication()
{
    // Any application already there is kept, so each suite can call this; the fonts are set up
    // once, with the first one.
    if (QCoreApplication::instance())
        return;
    // Has to be set before the application is constructed, which is when Qt reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so neither
    // may be a plain local. The object is never deleted.
    static int argc = 1;
    static char name[] = "report_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    SetUpFonts();
}

QStringList NumberedQuestions(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("q%1=").arg(i);
    return lines;
}

QuestionList ListOf(const QStringList &lines)
{
    QuestionList list;
    for (const QString &line : lines)
        list.append(line);
    return list;
}

GetValueHandler AnswerFrom(const QStringList &lines)
{
    // Holds its own copy of the lines, so the handler may outlive the caller's list. Any other
    // name leaves value untouched; recNo counts from 0 and must be within the list.
    return [lines](const QString &name, int recNo, QVariant &value) {
        if (name.compare(QLatin1String("daga"), Qt::CaseInsensitive) == 0)
            value = lines.at(recNo);
    };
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
    layout.createLine();
    layout.endLayout();
    QStringList families;
    // Text that needs fallback fonts is split into several runs, one or more per face. A face
    // whose table matches no known family keeps the name the run reports.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QByteArray table = run.rawFont().fontTable("name");
        QString face = run.rawFont().familyName();
        for (const QString &candidate : known)
            if (NamingTable(candidate) == table) {
                face = candidate;
                break;
            }
        // Keeps each face once, in the order of its first run.
        if (!families.contains(face))
            families << face;
    }
    return families;
}

std::vector<const TextItem *> TextsOf(const PreparedPage &page, const QString &objectName)
{
    std::vector<const TextItem *> items;
    for (const TextItem &item : page.texts)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

std::vector<const LineItem *> LinesOf(const PreparedPage &page, const QString &objectName)
{
    std::vector<const LineItem *> items;
    for (const LineItem &item : page.lines)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

} // namespace numerelle::report::fixture
