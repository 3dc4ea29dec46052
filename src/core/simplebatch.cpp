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

BatchOutcome RunSimpleBatch(QuestionList &list, const SimpleBatchSettings &settings,
                            const BatchProgress &progress)
{
    // Every box is read before anything is generated, so a bad box or an
    // oversized request leaves the list and the random source as they were.
    std::array<int, kExerciseTypeCount> counts{};
    long long total = 0;
    for (int i = 0; i < kExerciseTypeCount; ++i) {
        const QString &text = settings.countTexts[i];
        counts[i] = IntegerFromText(text.isEmpty() ? QStringLiteral("0") : text);
        if (counts[i] > 0)
            total += counts[i];
    }
    if (total > kMaxBatchQuestions) {
        throw UserError(QCoreApplication::translate("SimpleBatch", "题目总数超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));
    }

    BatchOutcome outcome;
    outcome.wanted = int(total);
    auto cancelled = [&outcome] {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    };
    if (progress && !progress(0, total))
        return cancelled();

    long long doneBefore = 0; // questions of the blocks already finished
    GenerationCheck check;
    if (progress)
        check = [&](int made) { return progress(doneBefore + made, total); };

    // The blocks follow one another; a negative count gives an empty block
    // and so an empty line between two non-empty ones, while empty blocks
    // before the first and after the last question leave nothing.
    QuestionList fresh;
    fresh.reserve(int(total), 8);
    int emptyLinesDue = 0;
    for (int i = 0; i < kExerciseTypeCount; ++i) {
        if (counts[i] == 0)
            continue;
        const auto block = GenerateSimpleQuestions(counts[i], i + 1, settings.avoidDuplicates, check);
        if (!block)
            return cancelled();
        if (block->isEmpty()) {
            if (!fresh.isEmpty())
                ++emptyLinesDue;
            continue;
        }
        for (; emptyLinesDue > 0; --emptyLinesDue)
            fresh.append(QStringView());
        AppendBlock(fresh, *block, AnswerKindOf(i + 1));
        doneBefore += counts[i];
    }

    FinishBatch(list, fresh, settings.shuffle);
    outcome.produced = int(total);
    return outcome;
}

} // namespace numerelle
