// The font list: which installed families it offers, and under which names.
#include "../common/qstring_printing.h"

#include "ui/fontfamilybox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using numerelle::ui::FontChoice;
using numerelle::ui::SheetFontChoices;

bool Installed(const QString &family)
{
    for (QString listed : QFontDatabase::families())
        if (listed.section(QStringLiteral(" ["), 0, 0) == family)
            return true;
    return false;
}

// Whether the face draws a sheet's question: a few digits and signs and a
// Chinese character, looked up in the face itself.
bool DrawsAQuestion(const QString &family)
{
    const QRawFont face = QRawFont::fromFont(QFont(family));
    for (const QChar ch : QStringLiteral("47+-=×÷□题"))
        if (!face.supportsCharacter(ch))
            return false;
    return true;
}

TEST(SheetFontChoices, OneEntryPerFamilyAndNoFaceThatCannotPrintASheet)
{
    for (const char *needed : {"D050000L", "DejaVu Sans", "Noto Sans CJK SC", "WenQuanYi Zen Hei"})
        if (!Installed(QString::fromLatin1(needed)))
            GTEST_SKIP() << needed << " is not installed";

    // Two foundries of a dingbat face, a Latin face, a Chinese face twice.
    const QStringList listed = {QStringLiteral("D050000L [urw]"), QStringLiteral("D050000L [URW ]"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC [GOOG]"),
                                QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    const std::vector<FontChoice> latin = {{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK SC")},
                                           {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Zen Hei")}};
    EXPECT_EQ(SheetFontChoices(listed, false), latin);
    // The Chinese name the face carries, the family as it is installed.
    const std::vector<FontChoice> chinese = {{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK SC")},
                                             {QStringLiteral("文泉驿正黑"), QStringLiteral("WenQuanYi Zen Hei")}};
    EXPECT_EQ(SheetFontChoices(listed, true), chinese);
}

// Over everything installed: each family once, without its foundry, and
// exactly those that draw a question.
TEST(SheetFontChoices, TheInstalledFamiliesThatDrawAQuestion)
{
    QStringList expected;
    for (const QString &listed : QFontDatabase::families()) {
        const QString family = listed.section(QStringLiteral(" ["), 0, 0);
        if (!expected.contains(family, Qt::CaseInsensitive) && !QFontDatabase::isPrivateFamily(listed)
            && DrawsAQuestion(family))
            expected << family;
    }
    QStringList offered;
    for (const FontChoice &choice : SheetFontChoices(QFontDatabase::families(), false)) {
        EXPECT_EQ(choice.shown, choice.family);
        offered << choice.family;
    }
    EXPECT_EQ(offered, expected);
    EXPECT_FALSE(offered.isEmpty());
}

} // namespace
