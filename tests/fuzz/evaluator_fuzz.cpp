// Arbitrary bytes into the evaluator, the integer reading and the advanced
// batch's conversions: each must return normally and agree with itself.
#include "core/advancedbatch.h"
#include "core/error.h"
#include "core/evaluator.h"
#include "core/integertext.h"
#include "core/numberformat.h"
#include "core/questionlist.h"
#include "core/random.h"

#include "../common/answer_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

bool IsNonFiniteText(const QString &text)
{
    return text == QLatin1String("INF") || text == QLatin1String("-INF") || text == QLatin1String("NAN");
}

void CheckEvaluation(const QString &text)
{
    const QString first = numerelle::testcommon::AnswerText(text, u".");
    if (numerelle::testcommon::AnswerText(text, u".") != first)
        Fail("two evaluations differ", text);
    if (numerelle::testcommon::AnswerText(text, u",") != QString(first).replace(u'.', u','))
        Fail("the separator changes more than itself", text);
    double value = 0;
    if (numerelle::EvaluateExpressionValue(text, value) == first.isEmpty())
        Fail("value and text disagree on failure", text);
    if (first.isEmpty() || IsNonFiniteText(first))
        return;
    // An answer text reads back as a number that writes as the same text.
    const std::optional<double> reading = numerelle::ReadGeneralNumber(first, u".");
    if (!reading)
        Fail("answer text does not read back", first);
    if (!(std::abs(*reading) > 1.7976931348623157e308) && numerelle::FormatGeneralNumber(*reading, u".") != first)
        Fail("answer text does not survive a reading", first);
}

void CheckIntegerText(const QString &text)
{
    const std::optional<int> reading = numerelle::ReadInt32(text);
    if (numerelle::IsIntegerText(text) != reading.has_value())
        Fail("IsIntegerText disagrees with ReadInt32", text);
    try {
        const int value = numerelle::IntegerFromText(text);
        if (!reading || *reading != value)
            Fail("IntegerFromText accepted what ReadInt32 refused", text);
    } catch (const numerelle::UserError &) {
        if (reading)
            Fail("IntegerFromText refused what ReadInt32 accepted", text);
    }
}

// The text as question count and largest number; only small counts are run.
void CheckBatchConversions(const QString &text)
{
    const std::optional<int> count = numerelle::ReadInt32(text);
    if (count && *count > 3)
        return;
    numerelle::AdvancedBatchSettings settings;
    settings.countText = text;
    settings.largestText = text;
    settings.operators = 3;
    settings.pairs = 0;
    settings.decimalSeparator = QStringLiteral(".");
    numerelle::QuestionList list;
    list.append(QStringLiteral("1+2="));
    numerelle::RandomSource random(1);
    try {
        const numerelle::BatchOutcome outcome = numerelle::RunAdvancedBatch(list, settings, random);
        if (!count || outcome.produced > qMax(*count, 0) || list.count() != outcome.produced)
            Fail("batch ran with a bad count", text);
    } catch (const numerelle::UserError &) {
        if (list.count() != 1 || list.get(0) != QLatin1String("1+2="))
            Fail("failed batch touched the list", text);
    }
}

void CheckAll(const QString &text)
{
    CheckEvaluation(text);
    CheckIntegerText(text);
    CheckBatchConversions(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Each byte as one character, so that every byte value reaches the parsers,
    // and, for an even size, the bytes as UTF-16 code units.
    CheckAll(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (size % 2 == 0 && size > 0) {
        std::vector<char16_t> units(size / 2);
        std::memcpy(units.data(), data, size);
        CheckAll(QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size())));
    }
    return 0;
}
