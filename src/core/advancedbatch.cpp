#include "advancedbatch.h"

#include "advancedbatchwork.h"
#include "batchfinish.h"
#include "error.h"
#include "evaluator.h"
#include "expressionbuilder.h"
#include "integertext.h"
#include "numberformat.h"
#include "questionlist.h"
#include "questionsigns.h"

#include <QSet>

#include <cmath>

namespace numerelle {

namespace {

struct CheckedSettings
{
    int wanted = 0;
    int largest = 0;
};

bool AcceptableWork(int operators, int pairs)
{
    return ExpectedDrawsPerExpression(operators, pairs) <= kMaxExpectedDraws;
}

// Everything is read and checked before the list is touched. The largest
// number and the other settings matter only when questions are wanted.
CheckedSettings CheckSettings(const AdvancedBatchSettings &settings)
{
    CheckedSettings checked;
    checked.wanted = IntegerFromText(settings.countText);
    if (checked.wanted <= 0)
        return checked;
    if (checked.wanted > kMaxBatchQuestions)
        throw UserError(QStringLiteral("题量超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));

    checked.largest = IntegerFromText(settings.largestText);
    if (checked.largest < 1)
        throw UserError(QStringLiteral("最大数限制至少为 1，请调大最大数限制"));
    if (checked.largest > kMaxLargestOperand)
        throw UserError(QStringLiteral("最大数限制不能超过 %1，请调小最大数限制").arg(kMaxLargestOperand));
    if (settings.operators < kMinOperators || settings.operators > kMaxOperators)
        throw UserError(QStringLiteral("运算符数量必须在 %1 到 %2 之间").arg(kMinOperators).arg(kMaxOperators));
    if (settings.pairs < 0 || settings.pairs > kMaxPairs)
        throw UserError(QStringLiteral("括号数量必须在 0 到 %1 之间").arg(kMaxPairs));
    if (!AcceptableWork(settings.operators, settings.pairs)) {
        throw UserError(QStringLiteral("括号数量太多，几乎无法生成算式：%1 个运算符时括号最多 %2 对，请减少括号数量")
                            .arg(settings.operators)
                            .arg(MaxPairsFor(settings.operators)));
    }
    CheckAdvancedBatchWork(settings, checked.wanted, checked.largest,
                           settings.decimalSeparator.isEmpty() ? SystemDecimalSeparator()
                                                               : settings.decimalSeparator);
    return checked;
}

// "*" becomes "×", "/" becomes "÷", and "=" closes the question.
QString QuestionText(QStringView expression)
{
    QString question(expression.size() + 1, Qt::Uninitialized);
    QChar *out = question.data();
    for (const QChar c : expression) {
        if (c == u'*')
            *out++ = QChar(kTimesSign);
        else if (c == u'/')
            *out++ = QChar(kDivideSign);
        else
            *out++ = c;
    }
    *out = u'=';
    return question;
}

} // namespace

void CheckAdvancedBatchSettings(const AdvancedBatchSettings &settings)
{
    CheckSettings(settings);
}

int MaxPairsFor(int operators)
{
    int pairs = 0;
    while (pairs < kMaxPairs && AcceptableWork(operators, pairs + 1))
        ++pairs;
    return pairs;
}

BatchOutcome RunAdvancedBatch(QuestionList &list, const AdvancedBatchSettings &settings,
                              const BatchProgress &progress, AdvancedBatchStatistics *statistics)
{
    const CheckedSettings checked = CheckSettings(settings);
    const long long wanted = qMax(checked.wanted, 0);

    BatchOutcome outcome;
    outcome.wanted = int(wanted);
    if (progress && !progress(0, wanted)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }

    QuestionList fresh;
    if (wanted == 0) {
        FinishBatch(list, fresh, settings.shuffle);
        return outcome;
    }

    const QString &separator =
        settings.decimalSeparator.isEmpty() ? SystemDecimalSeparator() : settings.decimalSeparator;
    ExpressionBuilder builder(settings.operators, settings.pairs, checked.largest);
    QSet<QString> seen;
    if (settings.avoidDuplicates)
        seen.reserve(qsizetype(wanted));

    // Progress is asked about every so many candidates or random numbers,
    // whichever comes first, so that slow settings stay responsive too.
    constexpr long long kCandidatesPerCheck = 1024;
    constexpr long long kDrawsPerCheck = 1 << 22;
    long long candidates = 0;
    long long nextCheckCandidates = kCandidatesPerCheck;
    long long nextCheckDraws = kDrawsPerCheck;
    long long lastNewCandidates = 0;
    long long lastNewDraws = 0;
    const auto record = [&] {
        if (statistics)
            *statistics = {candidates, builder.attempts(), builder.draws()};
    };
    long long accepted = 0;
    char16_t answer[kGeneralNumberCapacity];

    while (accepted < wanted) {
        if (progress && (candidates >= nextCheckCandidates || builder.draws() >= nextCheckDraws)) {
            nextCheckCandidates = candidates + kCandidatesPerCheck;
            nextCheckDraws = builder.draws() + kDrawsPerCheck;
            if (!progress(accepted, wanted)) {
                outcome.status = BatchOutcome::Status::Cancelled;
                record();
                return outcome;
            }
        }
        if (candidates - lastNewCandidates >= kStallCandidates
            || builder.draws() - lastNewDraws >= kStallDraws)
            break;

        const QStringView expression = builder.build();
        ++candidates;
        double value;
        if (!EvaluateExpressionValue(expression, value) || !std::isfinite(value))
            continue;
        // The tests look at the answer as its text reads, 15 digits and all.
        const int length = WriteGeneralNumber(value, separator, answer);
        const QStringView answerText(answer, length);
        const std::optional<double> reading = ReadGeneralNumber(answerText, separator);
        if (!reading)
            continue;
        if (settings.atLeastZero && *reading < 0)
            continue;
        if (settings.atLeastOne && *reading < 1)
            continue;
        if (settings.integerOnly
            && !IsIntegerText(QString::fromRawData(reinterpret_cast<const QChar *>(answer), length)))
            continue;

        QString question = QuestionText(expression);
        // Question texts hold no letters: plain equality is the list's own comparison.
        if (settings.avoidDuplicates) {
            if (seen.contains(question))
                continue;
            seen.insert(question);
        }
        fresh.append(question, answerText.toString());
        ++accepted;
        lastNewCandidates = candidates;
        lastNewDraws = builder.draws();
    }

    record();
    FinishBatch(list, fresh, settings.shuffle);
    outcome.produced = int(accepted);
    return outcome;
}

} // namespace numerelle
