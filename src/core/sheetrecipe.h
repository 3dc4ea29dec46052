#pragma once

#include "advancedbatch.h"
#include "batch.h"
#include "simplebatch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace numerelle {

class QuestionList;

// A class set is 1 .. kMaxSetVariants sheets of one recipe, each drawn from
// a seed of its own.
constexpr int kMaxSetVariants = 200;

// The seed of variant `index` (from 0) of a set whose master seed is
// `master`: master + index * 0x9E3779B9 (mod 2^32). Variant 0 is therefore
// the single sheet of the master seed, and the seeds of a set's variants
// differ, since the step is odd.
constexpr std::uint32_t VariantSeed(std::uint32_t master, int index)
{
    return master + std::uint32_t(index) * 0x9E3779B9u;
}

// What decides the questions of a sheet, apart from its seed: the way the
// questions are made and the settings of that way. Layout and answer pages
// are not part of it, so a sheet can be brought back in another size.
struct SheetRecipe
{
    enum class Mode { Simple, Custom, Advanced };
    Mode mode = Mode::Simple;
    SimpleBatchSettings simple;    // Simple; Custom: the fixed types drawn before the rules
    QStringList customRules;       // Custom
    AdvancedBatchSettings advanced; // Advanced
    bool avoidDuplicates = true;
    bool shuffle = true;
};

// The recipe as one canonical text: counts as numbers, so that "07" and "7"
// are the same sheet, and rules in their canonical spelling, so that every
// way of writing a rule is the same sheet. Raises UserError for a count
// that is no number.
QByteArray SheetRecipeText(const SheetRecipe &recipe);

// Fills `list` from the recipe, drawing from a random source of its own
// that starts at `seed`; the process-wide state is not touched.
BatchOutcome RunSheetRecipe(QuestionList &list, const SheetRecipe &recipe, std::uint32_t seed,
                            const BatchProgress &progress = {},
                            AdvancedBatchStatistics *statistics = nullptr);

// The sheet code: 12 characters of kSheetCodeAlphabet, the base-31 digits
// (most significant first) of (seed ^ check * 0x9E3779B1) * 2^27 + check,
// where check is 27 bits of a hash of the recipe's text and the seed. A code read
// with another recipe, or mistyped, fails the check but for one time in
// 2^27.
inline constexpr char kSheetCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ"; // no 0 O 1 I L
constexpr int kSheetCodeLength = 12;

std::uint32_t SheetCheck(const QByteArray &recipeText, std::uint32_t seed);
QString EncodeSheetCode(std::uint32_t seed, std::uint32_t check);
QString SheetCode(const SheetRecipe &recipe, std::uint32_t seed);

struct DecodedSheetCode
{
    std::uint32_t seed = 0;
    std::uint32_t check = 0;
};

// Reads a code in either case, in full-width characters too (as a Chinese
// input method types them), blanks and hyphens left out; nothing for a text
// that is no code (wrong length, a character outside the alphabet).
std::optional<DecodedSheetCode> DecodeSheetCode(const QString &text);

// The seed of `code` when it was made with `recipe`; a code whose check
// hashed the rules as they were typed, as older codes did, is read too.
// Raises UserError
// "卷号 ... 无效" for a text that is no code, naming the character outside
// the alphabet or the length it should have, and "卷号与题目设置不符" for a
// code of other settings.
std::uint32_t SeedOfSheetCode(const QString &code, const SheetRecipe &recipe);

// The names of a class list: one a line (LF, CR LF or CR), blanks around a
// name dropped, blank lines skipped, and of a line with a comma or a tab
// only its first field (double quotes as in CSV), so that a spreadsheet's
// CSV or a pasted column serves. A first line that reads "姓名" or "name"
// is taken for a header.
QStringList ParseRosterText(const QString &text);

// The text of a list that ParseRosterText reads back as `names`: one a
// line, in double quotes where a comma, a tab or a leading quote would cut
// the name short.
QString RosterText(const QStringList &names);

enum class RosterEncoding { Utf8, Gb18030 };

// Far beyond any class: a list larger is not one, and is refused before it
// is read on (a device that never ends is as large).
constexpr qsizetype kMaxRosterBytes = 1024 * 1024;
constexpr int kMaxRosterNames = 10000;

// A class list file: UTF-8 (with or without a byte order mark) when its
// bytes are, else GB 18030, as Excel saves a list on Chinese Windows; the
// one used is put in `encoding`. A file that is UTF-8 on more lines with
// Chinese (or other letters beyond the first 2048 of Unicode) than it is not,
// is a UTF-8 file with broken lines, not GB 18030. Raises UserError naming
// the line when the bytes are neither, or begin with UTF-8's byte order mark
// or are UTF-8 by that count and are not UTF-8 throughout, or hold U+FFFD
// (what a broken text shows in place of a character); and when they are
// more than kMaxRosterBytes or give more than kMaxRosterNames names.
QStringList ParseRoster(const QByteArray &bytes, RosterEncoding *encoding = nullptr);

} // namespace numerelle
