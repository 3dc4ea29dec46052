/*
 * Drives the simple mode of the binary from outside, through its arguments, exit status and two
 * output streams. Valid command lines sit in a table beside the values they stand for, and the
 * output must equal a list computed in the test from those values. Wrong command lines sit in a
 * second table beside the exact message expected for each. Help and version are checked on their
 * own, as they make no sheet.
 */
#include "cli_support.h"
#include "version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using namespace numerelle;
using namespace numerelle::clitest;

TEST(CommandLineSimple, PrintsTheFinishedListForTheSeed)
{
    // The rows vary spelling as well as values: "--seed=N" and "--seed N", options in different
    // orders, "007" read as 7, and a count of 0, which is accepted. The seeds include both ends of
    // the 32-bit range, 0 and 4294967295. `counts` is a map sorted by type, so the expected list
    // cannot depend on the order in which the types were typed.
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
        // Lines must end in a bare newline, without a carriage return.
        EXPECT_FALSE(run.out.contains('\r'));
    }
    // Without a seed the clock seeds the source: the output still has the
    // requested size.
    const ProcessResult run = Numerelle({"--simple", "13=45"});
    EXPECT_EQ(run.exitCode, 0);
    // The text cannot be predicted without a seed, so only its size is checked: one newline for
    // each of the 45 exercises.
    EXPECT_EQ(run.out.count('\n'), 45);
}

TEST(CommandLineSimple, BadUsageExitsWithTwoAndOneLineOnStandardError)
{
    // Limits are tried one step outside: types 0 and 17, count 1000001, and seed 4294967296, which
    // would wrap to 0 if cut to 32 bits. Repeated types and options are refused; the last one does
    // not win. "1=5,,2=3" has an empty middle item, hence the empty quotes in its message. With a
    // full-width comma nothing is split, so the whole of "5，2=3" is reported as the count of type
    // 1.
    const struct
    {
        // The row with "%1" as its type guards the message building: QString::arg() would replace
        // such a marker if the user's text were inserted before a later argument.
        QStringList arguments;
        const char *message; // after "numerelle: "
    } cases[] = {
        {{"--bogus"}, "未知选项“bogus”。 (用 --help 查看用法)"},
        {{"stray"}, "多余的参数 \"stray\" (用 --help 查看用法)"},
        {{"--simple"}, "“--simple”之后缺少值。 (用 --help 查看用法)"},
        {{"--simple", "0=5"}, "题型 \"0\" 无效, 应为 1 到 16 (用 --help 查看用法)"},
        {{"--simple", "17=5"}, "题型 \"17\" 无效, 应为 1 到 16 (用 --help 查看用法)"},
        {{"--simple", "x=5"}, "题型 \"x\" 无效, 应为 1 到 16 (用 --help 查看用法)"},
        {{"--simple", "%1=5"}, "题型 \"%1\" 无效, 应为 1 到 16 (用 --help 查看用法)"},
        {{"--simple", "5"}, "--simple 的参数 \"5\" 应为 题型=题数 (用 --help 查看用法)"},
        {{"--simple", "1=5,,2=3"}, "--simple 的参数 \"\" 应为 题型=题数 (用 --help 查看用法)"},
        {{"--simple", "1=5,1=6"}, "题型 1 重复出现 (用 --help 查看用法)"},
        // Counts are plain decimal numbers in range, nothing the count boxes would also take.
        {{"--simple", "1=3,2=-5,3=3"}, "--simple 题型 2 的题数应为 0 到 1000000 的整数, 而不是 \"-5\" (用 --help 查看用法)"},
        {{"--simple", "1=abc"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"abc\" (用 --help 查看用法)"},
        {{"--simple", "12=5 "}, "--simple 题型 12 的题数应为 0 到 1000000 的整数, 而不是 \"5 \" (用 --help 查看用法)"},
        {{"--simple", "12= 5"}, "--simple 题型 12 的题数应为 0 到 1000000 的整数, 而不是 \" 5\" (用 --help 查看用法)"},
        {{"--simple", "1=0x10"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"0x10\" (用 --help 查看用法)"},
        {{"--simple", "1=$10"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"$10\" (用 --help 查看用法)"},
        {{"--simple", "1=+5"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"+5\" (用 --help 查看用法)"},
        {{"--simple", "1="}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"\" (用 --help 查看用法)"},
        {{"--simple", "1=1000001"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"1000001\" (用 --help 查看用法)"},
        {{"--simple", "1=99999999999999999999999"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"99999999999999999999999\" (用 --help 查看用法)"},
        // A long value is cut, a control character escaped, full-width forms explained.
        {{"--simple", "1=" + QString(50, u'7')}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"7777777777777777777777777777777777777777…\" (用 --help 查看用法)"},
        {{"--simple", "1=5\n6"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"5\\n6\" (用 --help 查看用法)"},
        {{"--simple", "1=5\x1b" "x"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"5\\x1bx\" (用 --help 查看用法)"},
        {{"--simple", "1=5\uFF0C2=3"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"5，2=3\" (请用半角逗号 \",\" 分隔, 不要用全角逗号) (用 --help 查看用法)"},
        {{"--simple", "1=\uFF15"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"５\" (请用半角数字 0-9, 不要用全角数字) (用 --help 查看用法)"},
        {{"--simple", "\uFF11=5"}, "题型 \"１\" 无效, 应为 1 到 16 (请用半角数字 0-9, 不要用全角数字) (用 --help 查看用法)"},
        {{"--simple", "1\n=5"}, "题型 \"1\\n\" 无效, 应为 1 到 16 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--seed", "4294967296"}, "种子 \"4294967296\" 无效, 应为 0 到 4294967295 的整数 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--seed", "-1"}, "种子 \"-1\" 无效, 应为 0 到 4294967295 的整数 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--seed", "abc"}, "种子 \"abc\" 无效, 应为 0 到 4294967295 的整数 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--seed"}, "“--seed”之后缺少值。 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--seed", "1", "--seed", "2"}, "选项 --seed 重复出现 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--simple", "2=5"}, "选项 --simple 重复出现 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--no-shuffle=yes"}, "选项 --no-shuffle 不带参数 (用 --help 查看用法)"},
        {{"--seed", "5"}, "缺少出题模式 --simple, --custom 或 --advanced (用 --help 查看用法)"},
    };
    for (const auto &c : cases) {
        const ProcessResult run = Numerelle(c.arguments);
        // The rows share one check, so the joined arguments tell which of them failed.
        const std::string where = c.arguments.join(' ').toStdString();
        ExpectUsageError(run, where, QString::fromUtf8(c.message));
    }
}

TEST(CommandLineSimple, HelpAndVersion)
{
    // Help that was asked for is a normal result: status 0, text on standard output, nothing on
    // standard error.
    const ProcessResult help = Numerelle({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty());
    EXPECT_TRUE(help.out.startsWith(QByteArray("用法: numerelle --simple")));
    // Only the opening and one entry from the body are compared, so the rest of the help can be
    // reworded without touching this test.
    EXPECT_TRUE(help.out.contains("★ 整除(答案为整数 最大数891)"));

    const ProcessResult version = Numerelle({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The macro is joined to its neighbours as adjacent string literals, so it must itself be a
    // string literal. A new version number needs no change here.
    EXPECT_EQ(version.out, QByteArray("numerelle " NUMERELLE_VERSION "\n"));
}
