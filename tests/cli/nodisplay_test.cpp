// Without arguments numerelle opens its window; where no display can be
// reached it says so in its own words and exits, instead of Qt's abort.
#include "cli_support.h"

#include <gtest/gtest.h>

namespace numerelle::clitest {
namespace {

TEST(NoDisplay, TheWindowCommandExplainsAndShowsTheCommandLine)
{
    struct Case
    {
        const char *what;
        const char *display; // nullptr: not set at all
    };
    // :77 names a display that no X server serves here.
    for (const Case &c : {Case{"no display named", nullptr}, Case{"a display that cannot be reached", ":77"}}) {
        QProcessEnvironment environment = WithoutDisplay();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        const ProcessResult run = Numerelle({}, environment);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_TRUE(err.startsWith(QStringLiteral("numerelle: 没有可用的图形显示"))) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("numerelle --simple"))) << c.what;
        EXPECT_EQ(run.err.count('\n'), 2) << c.what << ": " << err.toStdString();
    }
}

} // namespace
} // namespace numerelle::clitest
