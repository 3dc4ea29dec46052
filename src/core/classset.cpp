/*
 * Makes a sheet reproducible from its settings and a seed, and reads the class roster. A recipe is
 * written as a canonical text, which is hashed together with the seed into a check; seed and check
 * are packed into the sheet code. Going back, the code yields the seed, and the check is computed
 * again to prove that the current recipe is the one the code was made for. Roster bytes are
 * decoded to text first and then split into names.
 */
#include "classset.h"

#include "combinedbatch.h"
#include "customdraw.h"
#include "customrule.h"
#include "error.h"
#include "integertext.h"
#include "questionlist.h"
#include "random.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace numerelle {

namespace {

constexpr int kCheckBits = 27;
constexpr std::uint32_t kCheckMask = (1u << kCheckBits) - 1;
// Leaves out the terminating NUL that sizeof counts.
constexpr std::uint64_t kCodeRadix = sizeof(kSheetCodeAlphabet) - 1;

// Writes the parsed number instead of the typed text, with an empty count as 0, so that a blank
// field and a typed 0 give the same recipe text.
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

// This text is what the check hashes, so any change to its order, labels or punctuation makes
// existing codes stop matching their recipes. Fields the chosen mode does not use are left out,
// and so cannot affect the code.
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
    // The fixed types' counts come first, then one line for each rule in order. Without rules the
    // text equals that of the simple mode, and so does the code.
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
    // Stored inverted: avoidDuplicates set gives repeats=0.
    text += "repeats=" + QByteArray::number(int(!recipe.avoidDuplicates));
    text += ";shuffle=" + QByteArray::number(int(recipe.shuffle));
    return text;
}

} // namespace

QByteArray SheetRecipeText(const SheetRecipe &recipe)
{
    return RecipeText(recipe, RuleSpelling::Meaning);
}

// Starts a fresh generator from the seed, so the draws do not depend on sheets made before. The
// recipe's own repeat and shuffle settings replace those inside the simple and advanced settings.
// Statistics are passed on in advanced mode only.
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
        // The shuffle setting goes into the custom settings alone, because the combined batch does
        // not read simple.shuffle.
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
    // Takes the low byte first by shifting, so the check is the same whatever the machine's byte
    // order.
    for (int shift = 0; shift < 32; shift += 8)
        add(static_cast<unsigned char>(seed >> shift));
    // Folds bits 0-26, 27-53 and 54-63 onto each other, so that the whole 64-bit hash counts in
    // the 27 bits kept.
    return std::uint32_t(hash ^ (hash >> kCheckBits) ^ (hash >> (2 * kCheckBits))) & kCheckMask;
}

// Spreads the check over the seed's digits, so that the codes of small
// seeds do not all begin alike.
constexpr std::uint32_t Spread(std::uint32_t check)
{
    return check * 0x9E3779B1u;
}

// Packs the mixed seed into the upper 32 bits and the check into the lower 27, then writes the
// value in the alphabet's radix from the last digit forward. Small values are padded on the left
// with the alphabet's first character.
QString EncodeSheetCode(std::uint32_t seed, std::uint32_t check)
{
    // Masked before Spread uses it, since decoding recovers only these bits and must compute the
    // same Spread.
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

// Reverses EncodeSheetCode, ignoring blanks and hyphens and accepting small letters. It judges the
// form only; whether the check fits a recipe is for SeedOfSheetCode to decide.
std::optional<DecodedSheetCode> DecodeSheetCode(const QString &text)
{
    std::uint64_t value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u' ' || c == u'-')
            continue;
        // Characters outside ASCII become NUL and are refused, so the narrowing to char cannot
        // turn one into a valid digit.
        const char upper = c.unicode() < 128 ? char(QChar::toUpper(c.unicode())) : '\0';
        const char *found = upper ? std::char_traits<char>::find(kSheetCodeAlphabet, kCodeRadix, upper) : nullptr;
        if (!found || ++digits > kSheetCodeLength)
            return std::nullopt;
        value = value * kCodeRadix + std::uint64_t(found - kSheetCodeAlphabet);
    }
    // Seed and check fill 32 + 27 = 59 bits; a larger value is nothing the encoder writes.
    if (digits != kSheetCodeLength || value >> (32 + kCheckBits))
        return std::nullopt;
    const std::uint32_t check = std::uint32_t(value) & kCheckMask;
    // The same XOR a second time cancels the mixing and gives the seed back.
    return DecodedSheetCode{std::uint32_t(value >> kCheckBits) ^ Spread(check), check};
}

std::uint32_t SeedOfSheetCode(const QString &code, const SheetRecipe &recipe)
{
    const std::optional<DecodedSheetCode> decoded = DecodeSheetCode(code);
    if (!decoded)
        throw UserError(QCoreApplication::translate("ClassSet", "卷号 \"%1\" 无效: 应为 %2 个字母或数字")
                            .arg(code)
                            .arg(kSheetCodeLength));
    // Codes printed before rules were read for their meaning hash the rules
    // as they were typed; those sheets are still brought back.
    if (SheetCheck(SheetRecipeText(recipe), decoded->seed) != decoded->check
        && SheetCheck(RecipeText(recipe, RuleSpelling::AsTyped), decoded->seed) != decoded->check)
        throw UserError(QCoreApplication::translate("ClassSet", "卷号与题目设置不符"));
    return decoded->seed;
}

// Takes the first field of each line as a name and skips blank ones. Line ends may be LF, CR or CR
// LF.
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
            // A heading counts only on the first line that yields a name; further down the same
            // word is kept as a name.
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

// Quotes just the names FirstField would otherwise cut or misread: Li, Ming becomes "Li, Ming". A
// quote in the middle of a name needs no care, as only a leading one is special.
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

// Tries UTF-8 first and falls back to GB18030 only when that fails. The optional encoding is set
// on success alone, as a failure throws before it.
QStringList ParseRoster(const QByteArray &bytes, RosterEncoding *encoding)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    RosterEncoding used = RosterEncoding::Utf8;
    if (utf8.hasError()) {
        // A byte order mark says UTF-8: a line that is not is a fault of the
        // file, not another encoding.
        QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            text = gb18030.decode(bytes);
        if (bytes.startsWith("\xEF\xBB\xBF") || gb18030.hasError()) {
            // Line by line, so that the message can point at the line to mend.
            qsizetype start = 0;
            int lineNumber = 1;
            for (;; ++lineNumber) {
                qsizetype end = bytes.indexOf('\n', start);
                if (end < 0)
                    end = bytes.size();
                QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                // Only the string made of it decodes.
                const QString decoded = line.decode(QByteArrayView(bytes).sliced(start, end - start));
                // Stops at the first faulty line, or at the last one, which keeps start within the
                // bytes.
                if (line.hasError() || end == bytes.size())
                    break;
                start = end + 1;
            }
            throw UserError(
                QCoreApplication::translate("ClassSet", "名单第 %1 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)")
                    .arg(lineNumber));
        }
        used = RosterEncoding::Gb18030;
    }
    if (encoding)
        *encoding = used;
    return ParseRosterText(text);
}

} // namespace numerelle
