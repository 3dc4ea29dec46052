#include "sheetrecipe.h"

#include "combinedbatch.h"
#include "customdraw.h"
#include "customrule.h"
#include "error.h"
#include "integertext.h"
#include "questionlist.h"
#include "random.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace numerelle {

namespace {

constexpr int kCheckBits = 27;
constexpr std::uint32_t kCheckMask = (1u << kCheckBits) - 1;
constexpr std::uint64_t kCodeRadix = sizeof(kSheetCodeAlphabet) - 1;

void AppendNumber(QByteArray &text, const QString &count)
{
    text += QByteArray::number(IntegerFromText(count.isEmpty() ? QStringLiteral("0") : count));
}

// Up to the first comma or tab; a field in double quotes may hold either,
// and "" stands for one quote.
QString FirstField(QStringView line)
{
    if (!line.startsWith(u'"')) {
        qsizetype end = 0;
        while (end < line.size() && line[end] != u',' && line[end] != u'\t')
            ++end;
        return line.first(end).toString();
    }
    QString field;
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] == u'"') {
            if (i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
                continue;
            }
            break;
        }
        field += line[i];
    }
    return field;
}

// A rule by its meaning: every spelling of it reads back as the canonical
// one. A rule that does not read is kept as typed; no sheet comes of it.
QString RuleMeaning(const QString &rule)
{
    try {
        return CustomRuleText(ParseCustomRule(rule));
    } catch (const UserError &) {
        return rule.trimmed();
    }
}

enum class RuleSpelling { Meaning, AsTyped };

QByteArray RecipeText(const SheetRecipe &recipe, RuleSpelling spelling)
{
    QByteArray text;
    const auto appendSimple = [&] {
        text += "simple";
        for (const QString &count : recipe.simple.countTexts) {
            text += ',';
            AppendNumber(text, count);
        }
        text += ';';
    };
    switch (recipe.mode) {
    case SheetRecipe::Mode::Simple:
        appendSimple();
        break;
    case SheetRecipe::Mode::Custom:
        appendSimple();
        for (const QString &rule : recipe.customRules)
            text += "rule:" + (spelling == RuleSpelling::Meaning ? RuleMeaning(rule) : rule.trimmed()).toUtf8() + '\n';
        break;
    case SheetRecipe::Mode::Advanced: {
        const AdvancedBatchSettings &a = recipe.advanced;
        text += "advanced,";
        AppendNumber(text, a.countText);
        text += ',' + QByteArray::number(a.operators) + ',' + QByteArray::number(a.pairs) + ',';
        AppendNumber(text, a.largestText);
        text += ',' + QByteArray::number(int(a.atLeastZero)) + QByteArray::number(int(a.atLeastOne))
            + QByteArray::number(int(a.integerOnly)) + ';';
        break;
    }
    }
    text += "repeats=" + QByteArray::number(int(!recipe.avoidDuplicates));
    text += ";shuffle=" + QByteArray::number(int(recipe.shuffle));
    return text;
}

} // namespace

QByteArray SheetRecipeText(const SheetRecipe &recipe)
{
    return RecipeText(recipe, RuleSpelling::Meaning);
}

BatchOutcome RunSheetRecipe(QuestionList &list, const SheetRecipe &recipe, std::uint32_t seed,
                            const BatchProgress &progress, AdvancedBatchStatistics *statistics)
{
    RandomSource random(seed);
    switch (recipe.mode) {
    case SheetRecipe::Mode::Simple: {
        SimpleBatchSettings simple = recipe.simple;
        simple.avoidDuplicates = recipe.avoidDuplicates;
        simple.shuffle = recipe.shuffle;
        return RunSimpleBatch(list, simple, random, progress);
    }
    case SheetRecipe::Mode::Custom: {
        SimpleBatchSettings simple = recipe.simple;
        simple.avoidDuplicates = recipe.avoidDuplicates;
        return RunCombinedBatch(list, simple, {recipe.customRules, !recipe.avoidDuplicates, recipe.shuffle}, random,
                                progress);
    }
    case SheetRecipe::Mode::Advanced: {
        AdvancedBatchSettings advanced = recipe.advanced;
        advanced.avoidDuplicates = recipe.avoidDuplicates;
        advanced.shuffle = recipe.shuffle;
        return RunAdvancedBatch(list, advanced, random, progress, statistics);
    }
    }
    return {};
}

std::uint32_t SheetCheck(const QByteArray &recipeText, std::uint32_t seed)
{
    // FNV-1a over the recipe, then the seed's bytes, folded to the check's bits.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : recipeText)
        add(static_cast<unsigned char>(c));
    for (int shift = 0; shift < 32; shift += 8)
        add(static_cast<unsigned char>(seed >> shift));
    return std::uint32_t(hash ^ (hash >> kCheckBits) ^ (hash >> (2 * kCheckBits))) & kCheckMask;
}

// Spreads the check over the seed's digits, so that the codes of small
// seeds do not all begin alike.
constexpr std::uint32_t Spread(std::uint32_t check)
{
    return check * 0x9E3779B1u;
}

QString EncodeSheetCode(std::uint32_t seed, std::uint32_t check)
{
    check &= kCheckMask;
    std::uint64_t value = (std::uint64_t(seed ^ Spread(check)) << kCheckBits) | check;
    QString code(kSheetCodeLength, QLatin1Char(kSheetCodeAlphabet[0]));
    for (int i = kSheetCodeLength - 1; i >= 0; --i) {
        code[i] = QLatin1Char(kSheetCodeAlphabet[value % kCodeRadix]);
        value /= kCodeRadix;
    }
    return code;
}

QString SheetCode(const SheetRecipe &recipe, std::uint32_t seed)
{
    return EncodeSheetCode(seed, SheetCheck(SheetRecipeText(recipe), seed));
}

namespace {

// A code as DecodeSheetCode reads it: the value of its digits, or where it
// breaks the rules of the alphabet.
struct ReadSheetCode
{
    std::uint64_t value = 0;
    int digits = 0;
    QString stranger; // the first character outside the alphabet
};

ReadSheetCode ReadCodeDigits(const QString &text)
{
    ReadSheetCode read;
    // A Chinese input method may type the code in full width: those forms
    // are the plain letters, digits, blanks and hyphens they look like.
    QString folded = text;
    for (QChar &c : folded) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() == 0x3000)
            c = u' ';
    }
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded[i];
        if (c == u' ' || c == u'-')
            continue;
        const char upper = c.unicode() < 128 ? char(QChar::toUpper(c.unicode())) : '\0';
        const char *found = upper ? std::char_traits<char>::find(kSheetCodeAlphabet, kCodeRadix, upper) : nullptr;
        if (!found) {
            read.stranger = c.isHighSurrogate() && i + 1 < folded.size() ? folded.mid(i, 2) : QString(c);
            return read;
        }
        if (++read.digits <= kSheetCodeLength)
            read.value = read.value * kCodeRadix + std::uint64_t(found - kSheetCodeAlphabet);
    }
    return read;
}

bool InRange(const ReadSheetCode &read)
{
    return read.stranger.isEmpty() && read.digits == kSheetCodeLength && !(read.value >> (32 + kCheckBits));
}

} // namespace

std::optional<DecodedSheetCode> DecodeSheetCode(const QString &text)
{
    const ReadSheetCode read = ReadCodeDigits(text);
    if (!InRange(read))
        return std::nullopt;
    const std::uint32_t check = std::uint32_t(read.value) & kCheckMask;
    return DecodedSheetCode{std::uint32_t(read.value >> kCheckBits) ^ Spread(check), check};
}

std::uint32_t SeedOfSheetCode(const QString &code, const SheetRecipe &recipe)
{
    const std::optional<DecodedSheetCode> decoded = DecodeSheetCode(code);
    if (!decoded) {
        const ReadSheetCode read = ReadCodeDigits(code);
        // 0 and O, 1, I and L are left out because they look alike: which
        // one a pupil saw is anyone's guess, so none is read for another.
        if (!read.stranger.isEmpty())
            throw UserError(QCoreApplication::translate("ClassSet", "卷号 \"%1\" 无效: 不能有 “%2”, 卷号只用数字 2–9 和字母 A–Z (不含 I、L、O)")
                                .arg(code, read.stranger));
        if (read.digits != kSheetCodeLength)
            throw UserError(QCoreApplication::translate("ClassSet", "卷号 \"%1\" 无效: 应为 %2 个字母或数字")
                                .arg(code)
                                .arg(kSheetCodeLength));
        // Twelve digits of the alphabet beyond any code printed: a slip in copying.
        throw UserError(QCoreApplication::translate("ClassSet", "卷号与题目设置不符"));
    }
    // Codes printed before rules were read for their meaning hash the rules
    // as they were typed; those sheets are still brought back.
    if (SheetCheck(SheetRecipeText(recipe), decoded->seed) != decoded->check
        && SheetCheck(RecipeText(recipe, RuleSpelling::AsTyped), decoded->seed) != decoded->check)
        throw UserError(QCoreApplication::translate("ClassSet", "卷号与题目设置不符"));
    return decoded->seed;
}

QStringList ParseRosterText(const QString &text)
{
    QStringList names;
    qsizetype start = 0;
    bool first = true;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        QStringView line = QStringView(text).sliced(start, end - start);
        if (first && line.startsWith(QChar(0xFEFF)))
            line = line.sliced(1);
        const QString name = FirstField(line.trimmed()).trimmed();
        if (!name.isEmpty()) {
            const bool header = first
                && (name == QStringLiteral("姓名") || name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0);
            if (!header)
                names << name;
            first = false;
        }
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return names;
}

QString RosterText(const QStringList &names)
{
    QStringList lines;
    lines.reserve(names.size());
    for (const QString &name : names) {
        if (name.contains(u',') || name.contains(u'\t') || name.startsWith(u'"'))
            lines << u'"' + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
        else
            lines << name;
    }
    return lines.join(u'\n');
}

namespace {

[[noreturn]] void RefuseRosterLine(int lineNumber)
{
    throw UserError(QCoreApplication::translate("ClassSet", "名单第 %1 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)")
                        .arg(lineNumber));
}

bool DecodesAsUtf8(QByteArrayView bytes, QString *text = nullptr)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Only the string made of it decodes.
    const QString decoded = decoder.decode(bytes);
    if (text)
        *text = decoded;
    return !decoder.hasError();
}

bool DecodesAsGb18030(QByteArrayView bytes, QString *text = nullptr)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    // Only the string made of it decodes.
    const QString decoded = decoder.decode(bytes);
    if (text)
        *text = decoded;
    return decoder.isValid() && !decoder.hasError();
}

} // namespace

QStringList ParseRoster(const QByteArray &bytes, RosterEncoding *encoding)
{
    if (bytes.size() > kMaxRosterBytes)
        throw UserError(QCoreApplication::translate("ClassSet", "名单文件大于 %1 MB, 不像是一个班的名单").arg(kMaxRosterBytes >> 20));
    QString text;
    RosterEncoding used = RosterEncoding::Utf8;
    if (!DecodesAsUtf8(bytes, &text)) {
        // Line by line, so that the message can point at the line to mend.
        std::vector<QByteArrayView> lines;
        for (qsizetype start = 0;;) {
            const qsizetype end = bytes.indexOf('\n', start);
            lines.push_back(QByteArrayView(bytes).sliced(start, (end < 0 ? bytes.size() : end) - start));
            if (end < 0)
                break;
            start = end + 1;
        }
        int firstBroken = 0;
        int broken = 0;
        int wide = 0; // UTF-8 lines that GB 18030 would hardly make by chance
        std::vector<bool> utf8(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QString line;
            utf8[i] = DecodesAsUtf8(lines[i], &line);
            if (!utf8[i]) {
                ++broken;
                if (firstBroken == 0)
                    firstBroken = int(i) + 1;
            } else if (std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x800; })) {
                ++wide;
            }
        }
        // A byte order mark, or Chinese in UTF-8 on as many lines, says
        // UTF-8: a line that is not is a fault of the file, not another
        // encoding.
        if (bytes.startsWith("\xEF\xBB\xBF") || wide >= broken)
            RefuseRosterLine(firstBroken);
        if (!DecodesAsGb18030(bytes, &text)) {
            // The line that neither reads, else the first that GB 18030 does not.
            int lineNumber = 0;
            for (std::size_t i = 0; i < lines.size() && lineNumber == 0; ++i)
                if (!utf8[i] && !DecodesAsGb18030(lines[i]))
                    lineNumber = int(i) + 1;
            for (std::size_t i = 0; i < lines.size() && lineNumber == 0; ++i)
                if (!DecodesAsGb18030(lines[i]))
                    lineNumber = int(i) + 1;
            RefuseRosterLine(std::max(lineNumber, 1));
        }
        used = RosterEncoding::Gb18030;
    }
    // U+FFFD stands where some program before could not read a character.
    if (const qsizetype at = text.indexOf(QChar(QChar::ReplacementCharacter)); at >= 0)
        throw UserError(QCoreApplication::translate("ClassSet", "名单第 %1 行有乱码 “\uFFFD”, 请先在名单里改正这个名字")
                            .arg(QStringView(text).first(at).count(u'\n') + 1));
    if (encoding)
        *encoding = used;
    QStringList names = ParseRosterText(text);
    if (names.size() > kMaxRosterNames)
        throw UserError(QCoreApplication::translate("ClassSet", "名单里的名字多于 %1 个, 不像是一个班的名单").arg(kMaxRosterNames));
    return names;
}

} // namespace numerelle
