#include "simplebatch.h"

#include "answers.h"
#include "batchfinish.h"
#include "error.h"
#include "integertext.h"
#include "questionlist.h"
#include "numberformat.h"
#include "simplegenerator.h"

#include <QCoreApplication>

namespace numerelle {

namespace {

// Appends the CR LF separated lines of one block, each with its answer.
void AppendBlock(QuestionList &list, QStringView block, AnswerKind kind)
{
    const QString &separator = SystemDecimalSeparator();
    qsizetype start = 0;
    while (start <= block.size()) {
        qsizetype end = block.indexOf(u'\r', start);
        if (end < 0)
            end = block.size();
        const QStringView line = block.sliced(start, end - start);
        list.append(line, AnswerOf(line, kind, separator));
        start = end + 2;
    }
}

} // namespace

SimpleBatchPlan PlanSimpleBatch(const SimpleBatchSettings &settings)
{
    SimpleBatchPlan plan;
    for (int i = 0; i < kExerciseTypeCount; ++i) {
        const QString &text = settings.countTexts[std::size_t(i)];
        const int count = IntegerFromText(text.isEmpty() ? QStringLiteral("0") : text);
        plan.counts[std::size_t(i)] = count;
        if (count > 0)
            plan.total += count;
    }
    return plan;
}

bool AppendSimpleQuestions(QuestionList &fresh, const SimpleBatchPlan &plan, bool avoidDuplicates,
                           RandomSource &random, const BatchPartCheck &check)
{
    long long doneBefore = 0; // questions of the blocks already finished
    GenerationCheck generationCheck;
    if (check)
        generationCheck = [&](int made) { return check(doneBefore + made); };

    // The blocks follow one another; a negative count gives an empty block
    // and so an empty line between two non-empty ones, while empty blocks
    // before the first and after the last question leave nothing.
    int emptyLinesDue = 0;
    for (const ExerciseType &type : kExerciseTypes) {
        const int count = plan.counts[std::size_t(type.number - 1)];
        if (count == 0)
            continue;
        const auto block = GenerateSimpleQuestions(count, type.number, avoidDuplicates, random, generationCheck);
        if (!block)
            return false;
        if (block->isEmpty()) {
            if (!fresh.isEmpty())
                ++emptyLinesDue;
            continue;
        }
        for (; emptyLinesDue > 0; --emptyLinesDue)
            fresh.append(QStringView());
        AppendBlock(fresh, *block, type.answerKind);
        doneBefore += count;
    }
    return true;
}

BatchOutcome RunSimpleBatch(QuestionList &list, const SimpleBatchSettings &settings, RandomSource &random,
                            const BatchProgress &progress)
{
    // Every box is read before anything is generated, so a bad box or an
    // oversized request leaves the list and the random source as they were.
    const SimpleBatchPlan plan = PlanSimpleBatch(settings);
    const long long total = plan.total;
    if (total > kMaxBatchQuestions) {
        throw UserError(QStringLiteral("题目总数超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));
    }

    BatchOutcome outcome;
    outcome.wanted = int(total);
    if (progress && !progress(0, total)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }
    BatchPartCheck check;
    if (progress)
        check = [&](long long made) { return progress(made, total); };

    QuestionList fresh;
    fresh.reserve(int(total), 8);
    if (!AppendSimpleQuestions(fresh, plan, settings.avoidDuplicates, random, check)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }
    FinishBatch(list, fresh, settings.shuffle, random);
    outcome.produced = int(total);
    return outcome;
}

} // namespace numerelle
