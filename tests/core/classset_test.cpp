/*
 * Checks how a sheet recipe and a 32-bit seed become a sheet and a short code, how the code leads
 * back to the seed, and how class rosters are read. SheetCode joins the seed with a check on the
 * recipe, SeedOfSheetCode returns the seed only if the recipe at hand fits that check, and
 * RunSheetRecipe then draws the same sheet again. The roster tests feed bytes to ParseRoster and
 * compare the names, the encoding found or the error. Refusals go through ErrorOf, so a test can
 * compare the whole message the user sees.
 */
#include "core/sheetrecipe.h"

#include "core/error.h"
#include "core/questionlist.h"

#include <gtest/gtest.h>

#include <set>

using namespace numerelle;

namespace {

// Index 0 is type 1 and index 4 is type 5. The counts stay texts, so a test can write the same
// number in two ways, such as "20" and "020".
SheetRecipe SimpleRecipe(const QString &countOfType1, const QString &countOfType5 = QStringLiteral("0"))
{
    SheetRecipe recipe;
    recipe.simple.countTexts[0] = countOfType1;
    recipe.simple.countTexts[4] = countOfType5;
    return recipe;
}

// Keeps padding and order, so comparing two results compares the sheets exactly as they are laid
// out.
QStringList Lines(const QuestionList &list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.get(i);
    return lines;
}

// Returns the message, or "no error" if the action returns normally, so one comparison covers both
// a missing refusal and a wrong one. Exceptions other than UserError pass through and fail the
// test.
std::string ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const UserError &error) {
        return error.message().toStdString();
    }
    return "no error";
}

} // namespace

TEST(ClassSet, VariantSeedsOfASetDifferAndTheFirstIsTheMaster)
{
    // The largest master makes the addition wrap round, which must not make two variants equal.
    for (std::uint32_t master : {0u, 7u, 0xFFFFFFFFu}) {
        std::set<std::uint32_t> seeds;
        for (int k = 0; k < kMaxSetVariants; ++k)
            seeds.insert(VariantSeed(master, k));
        EXPECT_EQ(seeds.size(), std::size_t(kMaxSetVariants));
        EXPECT_EQ(VariantSeed(master, 0), master);
    }
    // Pins the formula: master plus k times an odd constant, modulo 2^32. An odd factor gives
    // different seeds for different k. Here the sum wraps to 0x3C6EF373. Another formula would
    // draw other sheets for the variants of a set.
    EXPECT_EQ(VariantSeed(1, 2), 1u + 2u * 0x9E3779B9u);
}

TEST(ClassSet, CodesRoundTripInTwelveCharactersWithoutLookAlikes)
{
    // A code stands for seed * 2^27 + check, which is below 2^59, about 5.8e17. The alphabet has
    // 31 characters, and twelve of them can express about 7.9e17 numbers, while eleven would be
    // too few. The last check tried here is the largest that fits in 27 bits.
    for (std::uint32_t seed : {0u, 1u, 123456789u, 0x80000000u, 0xFFFFFFFFu})
        for (std::uint32_t check : {0u, 1u, 0x5A5A5Au, (1u << 27) - 1}) {
            const QString code = EncodeSheetCode(seed, check);
            ASSERT_EQ(code.size(), 12);
            for (QChar c : QStringLiteral("01OIL"))
                EXPECT_FALSE(code.contains(c)) << code.toStdString();
            const auto decoded = DecodeSheetCode(code);
            ASSERT_TRUE(decoded) << code.toStdString();
            EXPECT_EQ(decoded->seed, seed);
            EXPECT_EQ(decoded->check, check);
            // As a pupil may copy it: lower case, in groups.
            const QString typed = code.toLower().insert(8, u'-').insert(4, u' ');
            ASSERT_TRUE(DecodeSheetCode(typed)) << typed.toStdString();
            EXPECT_EQ(DecodeSheetCode(typed)->seed, seed);
        }
}

TEST(ClassSet, TextsThatAreNoCodeAreNotRead)
{
    const QString good = EncodeSheetCode(42, 42);
    // The texts fail by length (0, 11 or 13 characters) or by a last character outside the
    // alphabet. The twelve Z's satisfy both rules and fail only because the number is too large.
    for (const QString &text : {QString(), good.left(11), good + QLatin1Char('2'), good.left(11) + QLatin1Char('0'),
                                good.left(11) + QLatin1Char('O'), good.left(11) + QLatin1Char('l'),
                                good.left(11) + QStringLiteral("卷"),
                                // beyond seed * 2^27 + check of the largest seed
                                QStringLiteral("ZZZZZZZZZZZZ")})
        EXPECT_FALSE(DecodeSheetCode(text)) << text.toStdString();
}

TEST(ClassSet, ACodeBringsBackItsSeedOnlyWithItsOwnSettings)
{
    const SheetRecipe recipe = SimpleRecipe(QStringLiteral("20"));
    const QString code = SheetCode(recipe, 987654321u);
    EXPECT_EQ(SeedOfSheetCode(code, recipe), 987654321u);
    // The same counts written otherwise are the same settings.
    EXPECT_EQ(SeedOfSheetCode(code, SimpleRecipe(QStringLiteral("020"))), 987654321u);

    SheetRecipe noShuffle = recipe;
    noShuffle.shuffle = false;
    SheetRecipe custom = recipe;
    custom.mode = SheetRecipe::Mode::Custom;
    custom.customRules = {QStringLiteral("a+b=? a,b:1..9")};
    SheetRecipe advanced;
    advanced.mode = SheetRecipe::Mode::Advanced;
    advanced.advanced.countText = QStringLiteral("20");
    // These differ from the recipe in one count, in the count of another type, in shuffling or in
    // the mode; the check must notice each difference although the code itself is valid.
    for (const SheetRecipe &other : {SimpleRecipe(QStringLiteral("21")), SimpleRecipe(QStringLiteral("20"),
                                                                                      QStringLiteral("1")),
                                     noShuffle, custom, advanced})
        EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(code, other); }), "卷号与题目设置不符");

    // One character mistyped anywhere is caught: by the check, or as a
    // number no code stands for.
    for (int i = 0; i < code.size(); ++i) {
        QString typo = code;
        // X is put in, or Y where an X already stands, so the text differs from the code at each
        // position.
        typo[i] = typo[i] == u'X' ? u'Y' : u'X';
        // Which message appears depends on the typo, so the test asks only that there is one.
        EXPECT_NE(ErrorOf([&] { SeedOfSheetCode(typo, recipe); }), "no error") << typo.toStdString();
    }
    EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(QStringLiteral("ABC"), recipe); }), "卷号 \"ABC\" 无效: 应为 12 个字母或数字");
}

// As a pupil may type a code: in full width it is read as the code it looks
// like; a character the alphabet leaves out is refused with the alphabet's
// rule, as is a code too short or too long.
TEST(ClassSet, CodesTypedInFullWidthAreReadAndLookAlikesAreRefusedByTheRule)
{
    const SheetRecipe recipe = SimpleRecipe(QStringLiteral("20"));
    const QString code = SheetCode(recipe, 4242u);
    QString wide;
    // Full-width forms lie 0xFEE0 above their ASCII characters: "A" is 0x41 and becomes 0xFF21.
    // The dash between the groups is widened too.
    for (const QChar c : code.left(6) + QLatin1Char('-') + code.mid(6))
        wide += QChar(char16_t(c.unicode() + 0xFEE0));
    EXPECT_EQ(SeedOfSheetCode(wide, recipe), 4242u) << wide.toStdString();
    // The first seven characters are six of the code and the dash. They are put in lower case and
    // followed by U+3000, the full-width blank, so case, width and grouping are tried together.
    EXPECT_EQ(SeedOfSheetCode(wide.left(7).toLower() + QChar(0x3000) + wide.mid(7), recipe), 4242u);

    const std::string rule = "卷号只用数字 2–9 和字母 A–Z (不含 I、L、O)";
    for (const char16_t lookAlike : {u'0', u'O', u'o', u'1', u'I', u'l', u'\uFF2F' /* full-width O */}) {
        // The look-alike replaces the sixth character, so the length stays twelve and cannot be
        // the reason for the refusal.
        const QString typed = code.left(5) + QChar(lookAlike) + code.mid(6);
        // The message quotes the code as it was typed but names the offending character in normal
        // width, so a full-width O is shown as "O". Lower case stays as typed.
        const QChar shown = lookAlike == u'\uFF2F' ? QChar(u'O') : QChar(lookAlike);
        EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(typed, recipe); }),
                  "卷号 \"" + typed.toStdString() + "\" 无效: 不能有 “" + QString(shown).toStdString() + "”, " + rule);
    }
    // This text is both too long and contains a foreign character. The character is what gets
    // reported, so that check has to come before the length check.
    EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(code + QStringLiteral("卷"), recipe); }),
              "卷号 \"" + code.toStdString() + "卷\" 无效: 不能有 “卷”, " + rule);
    EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(code + QLatin1Char('2'), recipe); }),
              "卷号 \"" + code.toStdString() + "2\" 无效: 应为 12 个字母或数字");
}

// The recipes made here differ in their rule alone. The simple counts are fixed as well, because
// the codes written out in CodesPrintedBeforeStillBringTheirSheetsBack belong to this very recipe
// and a changed field could change them.
SheetRecipe CustomRecipe(const QString &rule)
{
    SheetRecipe recipe;
    recipe.mode = SheetRecipe::Mode::Custom;
    recipe.simple.countTexts[0] = QStringLiteral("20");
    recipe.simple.countTexts[12] = QStringLiteral("30");
    recipe.simple.countTexts[14] = QStringLiteral("10");
    recipe.customRules = {rule};
    return recipe;
}

TEST(ClassSet, EverySpellingOfARuleIsOneSheetWithOneCode)
{
    // The spellings vary the multiplication sign, the blanks, the order of the parts and whether
    // defaults such as a step of 1 are written out. None of this changes the meaning of the rule.
    const struct {
        const char *canonical;
        std::vector<const char *> spellings;
    } cases[] = {
        {"n=20 form=a*b a=2..9 b=2..9",
         {"n=20 form=a×b a=2..9 b=2..9", "n=20  form=a*b   a=2..9 b=2..9 ", "b=2..9 a=2..9 n=20 form=a*b",
          "n=20 form=a*b a=2..9 b=2..9 trivial=yes blank=answer answer=0..", "n=20 form=a*b a=2..9/1 b=2..9/1"}},
        {"n=20 form=a-b a=10..99 b=1..9 borrow=must",
         {"b=1..9 form=a-b  a=10..99 borrow=must n=20", "n=20 form=a-b a=10..99 b=1..9 borrow=must carry=any remainder=never"}},
    };
    for (const auto &c : cases) {
        const SheetRecipe canonical = CustomRecipe(QString::fromUtf8(c.canonical));
        QuestionList canonicalSheet;
        RunSheetRecipe(canonicalSheet, canonical, 77);
        const QString code = SheetCode(canonical, 77);
        for (const char *spelling : c.spellings) {
            const SheetRecipe recipe = CustomRecipe(QString::fromUtf8(spelling));
            QuestionList sheet;
            RunSheetRecipe(sheet, recipe, 77);
            // The sheets are compared before the codes, because two spellings may share a code
            // only if they draw the same lines from the same seed.
            ASSERT_EQ(Lines(sheet), Lines(canonicalSheet)) << spelling;
            EXPECT_EQ(SheetCode(recipe, 77), code) << spelling;
            EXPECT_EQ(SeedOfSheetCode(code, recipe), 77u) << spelling;
        }
    }
    // Another rule is another sheet.
    EXPECT_EQ(ErrorOf([] {
                  // The rules differ only in the upper end of b, 9 against 8, and that must be
                  // enough for a refusal.
                  SeedOfSheetCode(SheetCode(CustomRecipe(QStringLiteral("n=20 form=a*b a=2..9 b=2..9")), 77),
                                  CustomRecipe(QStringLiteral("n=20 form=a*b a=2..9 b=2..8")));
              }),
              "卷号与题目设置不符");
}

TEST(ClassSet, CodesPrintedBeforeStillBringTheirSheetsBack)
{
    // Printed by the program before rules were read for their meaning:
    // the codes of a canonical spelling and of a simple sheet are still
    // printed, and a code of another spelling is still read with it.
    SheetRecipe simple;
    simple.simple.countTexts[0] = QStringLiteral("20");
    simple.simple.countTexts[12] = QStringLiteral("30");
    simple.simple.countTexts[14] = QStringLiteral("10");
    // These codes are written out and not computed, so a change to the check or to the alphabet
    // shows here even if encoding and decoding still agree with each other.
    EXPECT_EQ(SheetCode(simple, 42), QStringLiteral("4S9CD2RC2H5F"));
    EXPECT_EQ(SheetCode(CustomRecipe(QStringLiteral("n=20 form=a-b a=10..99 b=1..9 borrow=must")), 77),
              QStringLiteral("3QMSS66UNWN2"));
    const SheetRecipe reordered = CustomRecipe(QStringLiteral("b=1..9 form=a-b  a=10..99 borrow=must n=20"));
    // The test above shows that SheetCode now gives this spelling the canonical code. This older
    // code has to lead to seed 77 as well, so the reader must accept both for the same recipe.
    EXPECT_EQ(SeedOfSheetCode(QStringLiteral("82QUG6BFGQ4T"), reordered), 77u);
    // Accepting older codes must not loosen the check: without borrow=must the rule means
    // something else.
    EXPECT_EQ(ErrorOf([&] { SeedOfSheetCode(QStringLiteral("82QUG6BFGQ4T"), CustomRecipe(QStringLiteral("n=20 form=a-b a=10..99 b=1..9"))); }),
              "卷号与题目设置不符");
}

TEST(ClassSet, ARecipeDrawsTheSameSheetFromTheSameSeed)
{
    const SheetRecipe recipe = SimpleRecipe(QStringLiteral("15"), QStringLiteral("15"));
    QuestionList first, again, other;
    // The seeds come from VariantSeed, as for two variants of one set: equal seeds must repeat the
    // sheet line by line, and another variant must differ.
    RunSheetRecipe(first, recipe, VariantSeed(5, 1));
    RunSheetRecipe(again, recipe, VariantSeed(5, 1));
    RunSheetRecipe(other, recipe, VariantSeed(5, 2));
    EXPECT_EQ(first.count(), 30);
    EXPECT_EQ(Lines(first), Lines(again));
    EXPECT_NE(Lines(first), Lines(other));
}

TEST(ClassSet, RosterTakesOneNameALineAndACsvsFirstColumn)
{
    struct Case
    {
        const char *text;
        QStringList names;
    };
    // Blank lines are skipped, names are trimmed and a leading byte order mark is dropped. A
    // quoted field may contain the comma, and a doubled quote in it stands for one. A heading is
    // left out only as the first line with text, so a later "姓名" is taken as a name.
    const Case cases[] = {
        {"张三\n李四\n", {QStringLiteral("张三"), QStringLiteral("李四")}},
        {"\xEF\xBB\xBF" "张三\r\n\r\n  \r\n 李四 \r\n王五", {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}},
        {"姓名,学号\n张三,01\n\"李, 四\",02\n\"Anne \"\"Annie\"\" Li\",03\n", {QStringLiteral("张三"), QStringLiteral("李, 四"), QStringLiteral("Anne \"Annie\" Li")}},
        {"Name\tClass\nAmy\t3\n", {QStringLiteral("Amy")}},
        {"\n\n张三\n姓名\n", {QStringLiteral("张三"), QStringLiteral("姓名")}}, // a header only comes first
        {"\n  \n", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseRoster(QByteArray(c.text)), c.names) << c.text;
}

TEST(ClassSet, RosterIsReadAsUtf8ElseAsGbk)
{
    const struct {
        QByteArray bytes;
        RosterEncoding encoding;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBF") + QStringLiteral("姓名\n张三\n李四\n").toUtf8(), RosterEncoding::Utf8},
        {QStringLiteral("张三\r\n李四\r\n").toUtf8(), RosterEncoding::Utf8},
        // As Excel saves it on Chinese Windows: "姓名,学号", "张三,1", "李四,2".
        {QByteArray("\xD0\xD5\xC3\xFB,\xD1\xA7\xBA\xC5\r\n\xD5\xC5\xC8\xFD,1\r\n\xC0\xEE\xCB\xC4,2\r\n"),
         RosterEncoding::Gb18030},
    };
    for (const auto &c : cases) {
        // Starts at the wrong value, so the comparison below passes only if ParseRoster has
        // written the encoding it found.
        RosterEncoding encoding = c.encoding == RosterEncoding::Utf8 ? RosterEncoding::Gb18030 : RosterEncoding::Utf8;
        EXPECT_EQ(ParseRoster(c.bytes, &encoding), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
        EXPECT_EQ(encoding, c.encoding);
    }
    // Beyond GBK: the euro sign and a CJK extension A character in four bytes.
    RosterEncoding encoding = RosterEncoding::Utf8;
    EXPECT_EQ(ParseRoster(QByteArray("\xA2\xE3\n\x82\x35\x87\x38\n"), &encoding),
              (QStringList{QStringLiteral("€"), QString(QChar(0x4DB5))}));
    EXPECT_EQ(encoding, RosterEncoding::Gb18030);
}

TEST(ClassSet, RosterThatIsNeitherIsRefusedAtItsLine)
{
    // A lone 0x80 ends no character in either.
    const QByteArray bytes("张三\n\n\xC0\xEE\x80\n王五\n");
    // The blank second line is counted, so the number is the one a text editor shows for the
    // broken line and not its place among the names.
    EXPECT_EQ(ErrorOf([&] { ParseRoster(bytes); }), "名单第 3 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)");
    // "李四" in GBK would read, but not in a file marked as UTF-8.
    EXPECT_EQ(ErrorOf([] { ParseRoster(QByteArray("\xEF\xBB\xBF" "Amy\n\xC0\xEE\xCB\xC4\n")); }),
              "名单第 2 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)");
}

// A line that is broken, in a file that is otherwise UTF-8 or GBK, is named;
// a name is never taken with "\uFFFD" in it nor read in the wrong encoding.
TEST(ClassSet, RosterWithABrokenLineIsRefusedAtThatLine)
{
    const std::string neither = "既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)";
    // Two kinds of refusal are told apart. Bytes that form no character make the line unreadable
    // in either encoding, while U+FFFD is a valid character that stands for damage done earlier,
    // so the message asks for the name to be corrected.
    const struct {
        QByteArray bytes;
        std::string message;
    } cases[] = {
        // Latin-1 "José" cut short by the line's end.
        {QByteArray("Amy\nJos\xE9\nBen\n"), "名单第 2 行" + neither},
        {QByteArray("Amy\r\nJos\xE9"), "名单第 2 行" + neither},
        // UTF-8 but for one Latin-1 line: read as GB 18030 all of it would
        // be other characters.
        {QStringLiteral("张三\n李四\n").toUtf8() + "Jos\xE9s\n", "名单第 3 行" + neither},
        // GBK "张三", "李四", then the broken line.
        {QByteArray("\xD5\xC5\xC8\xFD\n\xC0\xEE\xCB\xC4\nJos\xE9\n"), "名单第 3 行" + neither},
        // U+FFFD in UTF-8 and in GB 18030.
        {QStringLiteral("张三\nJos\uFFFD\n").toUtf8(), "名单第 2 行有乱码 “\uFFFD”, 请先在名单里改正这个名字"},
        {QByteArray("\xD5\xC5\xC8\xFD\n\n\x84\x31\xA4\x37\n"), "名单第 3 行有乱码 “\uFFFD”, 请先在名单里改正这个名字"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf([&] { ParseRoster(c.bytes); }), c.message) << c.bytes.toStdString();
}

TEST(ClassSet, RosterLargerThanAnyClassIsRefused)
{
    // One byte over the limit. The zero bytes would make no sensible names, but the message must
    // be about the size.
    EXPECT_EQ(ErrorOf([] { ParseRoster(QByteArray(kMaxRosterBytes + 1, '\0')); }), "名单文件大于 1 MB, 不像是一个班的名单");
    QByteArray names;
    // The names N0 to N9999 take 58890 bytes with their line ends, far below the size limit, so it
    // is the number of names that is tested. Exactly the limit is accepted, and one more is
    // refused.
    for (int i = 0; i < kMaxRosterNames; ++i)
        names += "N" + QByteArray::number(i) + '\n';
    EXPECT_EQ(ParseRoster(names).size(), kMaxRosterNames);
    EXPECT_EQ(ErrorOf([&] { ParseRoster(names + "one more\n"); }), "名单里的名字多于 10000 个, 不像是一个班的名单");
}

TEST(ClassSet, RosterTextReadsBackAsTheNames)
{
    // A comma, a tab or a leading quote would be misread if written bare, so these names come back
    // whole only if RosterText quotes what ParseRosterText would split or strip.
    const QStringList names = {QStringLiteral("赵,六"), QStringLiteral("Tab\tName"), QStringLiteral("\"Q\" Li"),
                               QStringLiteral("王五"), QStringLiteral("Anne \"Annie\" Li")};
    EXPECT_EQ(ParseRosterText(RosterText(names)), names);
    // A plain name stays unquoted, and no line end follows the last one.
    EXPECT_EQ(RosterText({QStringLiteral("王五"), QStringLiteral("赵,六")}), QStringLiteral("王五\n\"赵,六\""));
}
