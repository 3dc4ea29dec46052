#include "../common/page_items.h"

#include <QFont>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace numerelle::report::fixture;

namespace {

// Under a Chinese locale the fallback would be Noto CJK, whose PDF text
// turns 口, 日 and 页 into radicals; the substitutes must win there too.
TEST(FontSetupChineseLocale, SubstitutesWinOverTheLocalesFallback)
{
    setenv("LANG", "zh_CN.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    EnsureGuiApplication();
    EXPECT_EQ(GlyphFamilies(QFont(QStringLiteral("黑体")), QStringLiteral("数学口算 12+3=")),
              QStringList{QStringLiteral("WenQuanYi Zen Hei Mono")});
    EXPECT_EQ(GlyphFamilies(QFont(QStringLiteral("宋体")), QStringLiteral("日期")),
              QStringList{QStringLiteral("AR PL UMing CN")});
    EXPECT_TRUE(GlyphFamilies(QFont(QStringLiteral("Arial")), QStringLiteral("本页题量"))
                    .contains(QStringLiteral("WenQuanYi Zen Hei Mono")));
    EXPECT_EQ(GlyphFamilies(QGuiApplication::font(), QStringLiteral("请先出题")),
              QStringList{QStringLiteral("WenQuanYi Zen Hei")});
}

} // namespace
