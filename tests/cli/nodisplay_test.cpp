// Without arguments numerelle opens its window; where no display can be
// reached it says so in its own words, in the interface language, and exits,
// instead of Qt's abort.
#include "cli_support.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace numerelle::clitest {
namespace {

// A display number that no local X server listens on: none has a socket for
// it in the X server socket folder.
QString UnservedDisplay()
{
    int number = 77;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

TEST(NoDisplay, TheWindowCommandExplainsAndShowsTheCommandLine)
{
    struct Case
    {
        const char *what;
        QString display; // empty: not set at all
        const char *lang;
        QString start;
    };
    const QString unserved = UnservedDisplay();
    const QString chinese = QStringLiteral("numerelle: 没有可用的图形显示 (");
    const QString english = QStringLiteral("numerelle: no graphical display (");
    for (const Case &c : {Case{"no display named", QString(), "zh_CN.UTF-8", chinese + "DISPLAY 和 WAYLAND_DISPLAY 均未设置)"},
                          Case{"a display that cannot be reached", unserved, "zh_CN.UTF-8", chinese + "无法连接到显示)"},
                          Case{"no display named, in English", QString(), "en_US.UTF-8",
                               english + "neither DISPLAY nor WAYLAND_DISPLAY is set)"},
                          Case{"a display that cannot be reached, in English", unserved, "en_US.UTF-8",
                               english + "the display cannot be reached)"}}) {
        QProcessEnvironment environment = WithoutDisplay();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        if (!c.display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), c.display);
        const ProcessResult run = Numerelle({}, environment);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_TRUE(err.startsWith(c.start)) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("numerelle --simple"))) << c.what;
        EXPECT_EQ(run.err.count('\n'), 2) << c.what << ": " << err.toStdString();
    }
}

} // namespace
} // namespace numerelle::clitest
