/*
 * Tests the --custom mode by running the binary and reading what it prints or writes. The printed
 * questions are parsed with regular expressions and their arithmetic is worked out again here, so
 * a rule is checked against the numbers themselves and not against the program's own list.
 * Expected counts are small enough to work out by hand. Refusals go through ExpectUsageError,
 * which compares the whole message, so a change of wording in the program has to be made here too.
 */
#include "cli_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace numerelle;
using namespace numerelle::clitest;

namespace {

// The bounds here are repeated in IsCarryingSumToHundred, and the 30 in the tests that count
// lines; change them together. 47+38=85 keeps the rule, while 41+38=79 has no carry and 67+38=105
// is over 100.
const QString kCarryRule = QStringLiteral("n=30 form=a+b a=10..99 b=10..99 answer=..100 carry=must");

// Trimming drops the padding that aligns the questions, so lines compare by their text alone. Use
// the raw output where the width matters.
QStringList Lines(const QByteArray &out)
{
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    // The newline that ends the output leaves one empty piece after the split. Only that one goes:
    // a blank line elsewhere stays and upsets the line counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// Some column's two digits and the carry coming in make 10 or more.
bool Carries(int x, int y)
{
    // Goes from the units upwards and stops at the first column that reaches 10. For 47+38 that is
    // 7+8=15 at once; for 41+38 the columns give 9 and 7, so the answer is false. The loop runs
    // until both numbers are used up, so they may differ in length.
    for (int carry = 0; x > 0 || y > 0; x /= 10, y /= 10) {
        carry = x % 10 + y % 10 + carry >= 10 ? 1 : 0;
        if (carry)
            return true;
    }
    return false;
}

// Two two-digit numbers with a sum up to 100 that carries.
bool IsCarryingSumToHundred(const QString &line)
{
    // Anchored at both ends with nothing after the equals sign, so a line with its answer filled
    // in, or with a third term, does not match.
    static const QRegularExpression sum(QStringLiteral("^(\\d+)\\+(\\d+)=$"));
    const QRegularExpressionMatch match = sum.match(line);
    if (!match.hasMatch())
        return false;
    const int a = match.captured(1).toInt();
    const int b = match.captured(2).toInt();
    return a >= 10 && a <= 99 && b >= 10 && b <= 99 && a + b <= 100 && Carries(a, b);
}

} // namespace

TEST(CommandLineCustom, DrawsDifferentQuestionsThatKeepTheRule)
{
    const ProcessResult run = Numerelle({"--custom", kCarryRule, "--seed", "11"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QStringList lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 30);
    for (const QString &line : lines)
        EXPECT_TRUE(IsCarryingSumToHundred(line)) << line.toStdString();
    // A set keeps equal lines once, so 30 entries from 30 lines means no question came twice.
    EXPECT_EQ(std::set<QString>(lines.begin(), lines.end()).size(), 30u);

    // One seed, one sheet; another seed, another sheet.
    EXPECT_EQ(Numerelle({"--custom", kCarryRule, "--seed", "11"}).out, run.out);
    EXPECT_NE(Numerelle({"--custom", kCarryRule, "--seed", "12"}).out, run.out);

    // As many as the rule has: every one of them once.
    const ProcessResult all = Numerelle({"--custom", "n=45 form=a+b a=1..9 b=1..5", "--seed", "2"});
    // 9 values of a times 5 of b make 45. 1+2 and 2+1 count as two questions, since the set
    // compares the text.
    const QStringList allLines = Lines(all.out);
    EXPECT_EQ(std::set<QString>(allLines.begin(), allLines.end()).size(), 45u);
    // More than it has, with repeats allowed.
    const ProcessResult repeats = Numerelle({"--custom", "n=100 form=a+b a=1..2 b=1..2", "--allow-repeats"});
    // The rule has only 2×2=4 different questions, so 100 lines need repeats. No seed is given, so
    // only the number of lines can be checked.
    EXPECT_EQ(repeats.exitCode, 0) << repeats.err.toStdString();
    EXPECT_EQ(Lines(repeats.out).size(), 100);
}

TEST(CommandLineCustom, SimpleTypesFirstThenTheRulesInOrderThenTheShuffle)
{
    // 10 simple questions, 30 sums and 5 differences make the 45 lines. The slices below rely on
    // these counts and on this order.
    const QStringList arguments{"--simple", "13=10", "--custom", kCarryRule, "--custom",
                                "n=5 form=a-b a=0..20 b=0..20 borrow=never", "--seed", "8"};
    const ProcessResult ordered = Numerelle(arguments + QStringList{"--no-shuffle"});
    ASSERT_EQ(ordered.exitCode, 0) << ordered.err.toStdString();
    const QStringList lines = Lines(ordered.out);
    ASSERT_EQ(lines.size(), 45);
    // The simple batch draws first, as it would alone.
    EXPECT_EQ(lines.mid(0, 10), Lines(Printed(SimpleList({{13, "10"}}, 8, true, false))));
    for (const QString &line : lines.mid(10, 30))
        EXPECT_TRUE(IsCarryingSumToHundred(line)) << line.toStdString();
    // Within 0..20, a >= b already settles the tens, so comparing the units is enough to rule out
    // a borrow: 17-5 passes, 20-13 fails because 0 is less than 3.
    static const QRegularExpression difference(QStringLiteral("^(\\d+)-(\\d+)=$"));
    for (const QString &line : lines.mid(40)) {
        const QRegularExpressionMatch match = difference.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int a = match.captured(1).toInt(), b = match.captured(2).toInt();
        EXPECT_TRUE(a >= b && a % 10 >= b % 10) << line.toStdString();
    }
    // Aligned as one list: every line as long as the longest.
    const QStringList raw = QString::fromUtf8(ordered.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : raw)
        EXPECT_EQ(line.size(), raw.first().size()) << line.toStdString();

    // The shuffle comes after every draw: the same questions in another order.
    const ProcessResult shuffled = Numerelle(arguments);
    QStringList shuffledLines = Lines(shuffled.out);
    // Must come before the sorting below, which takes the order away. Comparing sorted lists
    // rather than sets also notices a question that is lost or doubled.
    EXPECT_NE(shuffledLines, lines);
    QStringList sorted = lines;
    sorted.sort();
    shuffledLines.sort();
    EXPECT_EQ(shuffledLines, sorted);
}

TEST(CommandLineCustom, CountOnlyPrintsEachRulesCount)
{
    // The third rule has no n, and its smallest sum, 5+5=10, already carries: a count of 0 is a
    // result here and the exit code stays 0. The second gives 64×11-1=703, since 4-5 would be -1.
    // The fourth has about 8×10^13 combinations of operands, and its count is marked as
    // approximate.
    const ProcessResult run = Numerelle({"--custom", "n=5 form=a+b a=1..9 b=1..5", "--custom",
                                         "n=1 form=a*b a=2..9 b=2..9 blank=compare", "--custom",
                                         "form=a+b a=5..9 b=5..9 carry=never", "--custom",
                                         "n=5 form=a*b*c*d a=0..99999 b=0..99999 c=1..999 d=2..9", "--count-only"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // Empty pieces are kept in this split, so the fifth proves that the output ends with a
    // newline.
    ASSERT_EQ(lines.size(), 5); // four lines and the end
    EXPECT_EQ(lines[0], QStringLiteral("45\tn=5 form=a+b a=1..9 b=1..5"));
    // 64 products, each beside value + d for d in -5 .. 5, but 2×2 never beside -1.
    EXPECT_EQ(lines[1], QStringLiteral("703\tn=1 form=a*b a=2..9 b=2..9 blank=compare"));
    EXPECT_EQ(lines[2], QStringLiteral("0\tform=a+b a=5..9 b=5..9 carry=never"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("约 "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].isEmpty());
}

TEST(CommandLineCustom, AnswerKeyFillsTheBlanks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    // With one column a line of the file holds a single question, which the anchored patterns
    // below need.
    const ProcessResult run = Numerelle({"--custom", "n=4 form=a/b a=10..99 b=2..9 remainder=must", "--custom",
                                         "n=4 form=a+b a=1..9 b=1..9 blank=operand", "--seed", "3", "-o", path,
                                         "--answers-only", "--columns", "1"},
                                        WithoutDisplay());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    static const QRegularExpression quotient(QStringLiteral("^(\\d+)÷(\\d+)=(\\d+)……(\\d+)$"));
    static const QRegularExpression sum(QStringLiteral("^(\\d+)\\+(\\d+)=(\\d+)$"));
    int divisions = 0, sums = 0;
    for (const QString &text : QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"))) {
        // A line that fits neither pattern is passed over, so the two totals at the end are what
        // catches a missing or badly formed answer. 17÷5=3……2 would pass: 17/5 is 3 and 17%5 is 2.
        const QString line = text.trimmed();
        if (const QRegularExpressionMatch m = quotient.match(line); m.hasMatch()) {
            const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
            EXPECT_EQ(m.captured(3).toInt(), a / b) << line.toStdString();
            EXPECT_EQ(m.captured(4).toInt(), a % b) << line.toStdString();
            EXPECT_NE(a % b, 0);
            ++divisions;
        } else if (const QRegularExpressionMatch n = sum.match(line); n.hasMatch()) {
            EXPECT_EQ(n.captured(1).toInt() + n.captured(2).toInt(), n.captured(3).toInt()) << line.toStdString();
            ++sums;
        }
    }
    EXPECT_EQ(divisions, 4);
    EXPECT_EQ(sums, 4);
}

TEST(CommandLineCustom, RefusalsAndBadUsageExitWithTwo)
{
    // 36 is the number of pairs in 1..9 with a greater than b: 8+7+...+1. That case also shows
    // that rules are numbered among the --custom options alone, as the --simple before them does
    // not count. 999999+5 is just over the limit of 1000000 questions.
    const struct
    {
        QStringList arguments;
        const char *message; // after "numerelle: "
    } cases[] = {
        {{"--custom", "n=60 form=a+b a=1..9 b=1..5"}, "只有 45 道不同的题, 要求 60 道: 请放宽范围或允许重复"},
        {{"--custom", "n=5 form=a+b a=5..9 b=5..9 carry=never"}, "没有符合规则的题: 请放宽范围"},
        {{"--simple", "1=5", "--custom", "n=5 form=a+b", "--custom", "n=99 form=a-b a=1..9 b=1..9 trivial=no"},
         "第 2 条规则: 只有 36 道不同的题, 要求 99 道: 请放宽范围或允许重复"},
        {{"--custom", "n=5 form=a+b", "--custom", "n=1 form=a+q"},
         "第 2 条规则: 规则项 “form=a+q” 有误: 字母须为 a、b、c、d, 依次各用一次 (用 --help 查看用法)"},
        {{"--simple", "1=999999", "--allow-repeats", "--custom", "n=5 form=a+b"},
         "题目总数超过上限(一次最多出 1000000 道题)"},
        {{"--custom", "n=5 form=a+b", "--advanced", "5"}, "只能选择一种出题模式 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--count-only"}, "选项 --count-only 只用于 --custom (用 --help 查看用法)"},
        {{"--custom", "n=5 form=a+b", "--count-only", "--seed", "1"},
         "选项 --seed 不能与 --count-only 一起使用 (用 --help 查看用法)"},
        {{"--custom", "n=5 form=a+b", "--count-only", "-o", "x.pdf"},
         "选项 -o/--output 不能与 --count-only 一起使用 (用 --help 查看用法)"},
        // An option of another mode's runs is named before one a count cannot use,
        // and one that needs -o before those too.
        {{"--custom", "n=5 form=a+b", "--count-only", "--seed", "1", "--max", "3"},
         "选项 --max 只用于 --advanced (用 --help 查看用法)"},
        {{"--simple", "1=5", "--count-only", "--max", "3"}, "选项 --max 只用于 --advanced (用 --help 查看用法)"},
        {{"--custom", "n=5 form=a+b", "--count-only", "--seed", "1", "--columns", "3"},
         "选项 --columns 只用于 -o/--output (用 --help 查看用法)"},
        {{"--custom"}, "“--custom”之后缺少值。 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--lang", "fr"}, "--lang 的参数应为 zh 或 en, 而不是 \"fr\" (用 --help 查看用法)"},
    };
    for (const auto &c : cases)
        ExpectUsageError(Numerelle(c.arguments, WithoutDisplay()), c.arguments.join(' ').toStdString(),
                         QString::fromUtf8(c.message));
    // The path is relative, so an x.pdf already lying in the working folder fails this as well.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x.pdf")));
}

// A form nested far deeper than any teacher writes is refused with the limit,
// not followed until the stack runs out: typed, or from a preset file.
TEST(CommandLineCustom, DeepNestingIsRefusedFromTheCommandLineAndFromAPresetFile)
{
    const QString form = QString(25000, u'(') + QStringLiteral("a+b") + QString(25000, u')');
    // The message quotes only the start of the item: "form=" and 35 brackets, 40 characters in
    // all, then an ellipsis.
    const QString refusal =
        QStringLiteral("规则项 “form=") + QString(35, u'(') + QStringLiteral("…” 有误: 括号嵌套太深 (最多 100 层) (用 --help 查看用法)");
    ExpectUsageError(Numerelle({"--custom", QStringLiteral("n=1 form=") + form}), "typed", refusal);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString preset = dir.filePath(QStringLiteral("deep.json"));
    // The form holds only brackets, letters and a plus sign, so it can go into the JSON string
    // without escaping.
    WriteAll(preset, "{\"format\": \"numerelle-preset\", \"version\": 1, \"page\": \"custom\", \"custom\": {\"rules\": [\"n=1 form="
                         + form.toUtf8() + "\"]}}");
    ExpectUsageError(Numerelle({"--preset", preset}), "preset", QStringLiteral("--preset: ") + refusal);
    // JSON nested as deep is the JSON reader's to refuse.
    WriteAll(preset, QByteArray(25000, '[') + QByteArray(25000, ']'));
    // Only the prefix is compared, since the rest of the message is not the rule parser's.
    const ProcessResult json = Numerelle({"--preset", preset});
    EXPECT_EQ(json.exitCode, 2) << json.err.toStdString();
    EXPECT_TRUE(json.err.startsWith("numerelle: --preset: ")) << json.err.toStdString();
}

// A rule with n=0 adds nothing, even one that could give no question at all.
TEST(CommandLineCustom, RuleAskingForNothingHoldsUpNothing)
{
    const ProcessResult alone = Numerelle({"--simple", "1=3", "--seed", "5"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    for (const char *rule : {"n=0 form=a-b a=1..5 b=6..9", "n=0 form=a*b a=2..9 b=2..9"}) {
        // The simple questions are shuffled, so the output matches byte for byte only if the empty
        // rule leaves the random draws as they were. It comes first on the command line to show
        // that its place does not matter either.
        const ProcessResult run = Numerelle({"--custom", rule, "--simple", "1=3", "--seed", "5"});
        EXPECT_EQ(run.exitCode, 0) << rule << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, alone.out) << rule;
    }
}

TEST(CommandLineCustom, HelpAndManualPageExplainEveryOptionAndTheirExampleRulesWork)
{
    const QString help = QString::fromUtf8(Numerelle({"--help"}).out);
    const QString manual = ManualPage();
    // The manual page writes hyphens as "\-", so they are turned back before the search. The
    // replacement works on a copy because replace() changes the string it is called on.
    for (const char *option : {"--custom", "--count-only", "--allow-repeats", "--lang", "carry=must|some|never|any",
                               "borrow=must|some|never|any", "remainder=must|never|any", "trivial=yes|no",
                               "blank=answer|operand|mixed|compare"}) {
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
        EXPECT_TRUE(QString(manual).replace(QStringLiteral("\\-"), QStringLiteral("-")).contains(QLatin1String(option)))
            << option;
    }
    // Every rule shown as an example can give the questions it asks for.
    static const QRegularExpression example(QStringLiteral("--custom '([^']+)'"));
    for (const QString &text : {help, QString(manual).replace(QStringLiteral("\\-"), QStringLiteral("-"))}) {
        int examples = 0;
        for (const QRegularExpressionMatch &match : example.globalMatch(text)) {
            const QString rule = match.captured(1);
            const ProcessResult run = Numerelle({"--custom", rule, "--seed", "1"});
            EXPECT_EQ(run.exitCode, 0) << rule.toStdString() << ": " << run.err.toStdString();
            ++examples;
        }
        // Without a minimum, a text whose examples no longer fit the pattern would pass with
        // nothing run.
        EXPECT_GE(examples, 5);
    }
}
