#include "cli_support.h"
#include "version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using namespace numerelle;
using namespace numerelle::clitest;

TEST(CommandLineSimple, PrintsTheFinishedListForTheSeed)
{
    const struct
    {
        QStringList arguments;
        std::map<int, QString> counts;
        std::uint32_t seed;
        bool avoidDuplicates, shuffle;
    } cases[] = {
        {{"--simple", "1=20,13=30,15=5", "--seed", "42"}, {{1, "20"}, {13, "30"}, {15, "5"}}, 42, true, true},
        {{"--seed=4294967295", "--no-shuffle", "--simple", "16=3,2=007"}, {{16, "3"}, {2, "7"}}, 4294967295u, true, false},
        {{"--allow-repeats", "--simple=1=45", "--seed", "0"}, {{1, "45"}}, 0, false, true},
        {{"--simple", "11=0,4=2,12=2", "--seed", "9", "--no-shuffle"}, {{11, "0"}, {4, "2"}, {12, "2"}}, 9, true, false},
    };
    for (const auto &c : cases) {
        const ProcessResult run = Numerelle(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
        EXPECT_EQ(run.out, Printed(SimpleList(c.counts, c.seed, c.avoidDuplicates, c.shuffle))) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.out.contains('\r'));
    }
    // Without a seed the clock seeds the source: the output still has the
    // requested size.
    const ProcessResult run = Numerelle({"--simple", "13=45"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.count('\n'), 45);
}

TEST(CommandLineSimple, BadUsageExitsWithTwoAndOneLineOnStandardError)
{
    const struct
    {
        QStringList arguments;
        const char *mentions; // expected within the message
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--simple"}, "--simple"},
        {{"--simple", "0=5"}, "0"},
        {{"--simple", "17=5"}, "17"},
        {{"--simple", "x=5"}, "x"},
        {{"--simple", "%1=5"}, "\"%1\" 无效, 应为 1 到 16"},
        {{"--simple", "5"}, "5"},
        {{"--simple", "1=5,,2=3"}, "题型"},
        {{"--simple", "1=5,1=6"}, "1"},
        // Counts are plain decimal numbers in range, nothing the count boxes would also take.
        {{"--simple", "1=3,2=-5,3=3"}, "--simple 题型 2 的题数应为 0 到 1000000 的整数, 而不是 \"-5\""},
        {{"--simple", "1=abc"}, "题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"abc\""},
        {{"--simple", "12=5 "}, "而不是 \"5 \""},
        {{"--simple", "12= 5"}, "而不是 \" 5\""},
        {{"--simple", "1=0x10"}, "而不是 \"0x10\""},
        {{"--simple", "1=$10"}, "而不是 \"$10\""},
        {{"--simple", "1=+5"}, "而不是 \"+5\""},
        {{"--simple", "1="}, "而不是 \"\""},
        {{"--simple", "1=1000001"}, "而不是 \"1000001\""},
        {{"--simple", "1=99999999999999999999999"}, "而不是 \"99999999999999999999999\""},
        // A long value is cut, a control character escaped, full-width forms explained.
        {{"--simple", "1=" + QString(50, u'7')}, "而不是 \"7777777777777777777777777777777777777777…\""},
        {{"--simple", "1=5\n6"}, "而不是 \"5\\n6\""},
        {{"--simple", "1=5\x1b" "x"}, "而不是 \"5\\x1bx\""},
        {{"--simple", "1=5\uFF0C2=3"}, "不要用全角逗号"},
        {{"--simple", "1=\uFF15"}, "不要用全角数字"},
        {{"--simple", "\uFF11=5"}, "不要用全角数字"},
        {{"--simple", "1\n=5"}, "题型 \"1\\n\" 无效"},
        {{"--simple", "1=5", "--seed", "4294967296"}, "4294967296"},
        {{"--simple", "1=5", "--seed", "-1"}, "-1"},
        {{"--simple", "1=5", "--seed", "abc"}, "abc"},
        {{"--simple", "1=5", "--seed"}, "--seed"},
        {{"--simple", "1=5", "--seed", "1", "--seed", "2"}, "--seed"},
        {{"--simple", "1=5", "--simple", "2=5"}, "--simple"},
        {{"--simple", "1=5", "--no-shuffle=yes"}, "--no-shuffle"},
        {{"--seed", "5"}, "--simple"},
    };
    for (const auto &c : cases) {
        const ProcessResult run = Numerelle(c.arguments);
        const std::string where = c.arguments.join(' ').toStdString();
        ExpectUsageError(run, where, c.mentions);
        EXPECT_TRUE(run.err.endsWith('\n')) << where;
    }
}

TEST(CommandLineSimple, HelpAndVersion)
{
    const ProcessResult help = Numerelle({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty());
    EXPECT_TRUE(help.out.startsWith(QByteArray("用法: numerelle --simple")));
    EXPECT_TRUE(help.out.contains("★ 整除(答案为整数 最大数891)"));

    const ProcessResult version = Numerelle({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("numerelle " NUMERELLE_VERSION "\n"));
}
