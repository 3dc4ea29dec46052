#include "simplebatch.h"

#include "answers.h"
#include "batchfinish.h"
#include "error.h"
#include "integertext.h"
#include "questionlist.h"
#include "simplegenerator.h"

#include <vector>

namespace numerelle {

namespace {

// Drops every character at or below U+0020 from both ends.
QString TrimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// The questions of one exercise type, in the order they were generated.
struct Block
{
    AnswerKind kind;
    int count;
};

// Question lines are never blank and the blocks' lines keep their order, so
// the n-th non-blank line is the n-th question of the blocks; blank lines
// (from negative counts) keep the empty answer.
void FillAnswers(QuestionList &list, const std::vector<Block> &blocks)
{
    auto block = blocks.begin();
    int left = block == blocks.end() ? 0 : block->count;
    for (int i = 0; i < list.count(); ++i) {
        const QString &line = list.get(i);
        if (line.isEmpty())
            continue;
        while (left == 0 && block != blocks.end()) {
            ++block;
            left = block == blocks.end() ? 0 : block->count;
        }
        if (block == blocks.end())
            break;
        list.setAnswer(i, AnswerOf(line, block->kind));
        --left;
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
        throw UserError(QStringLiteral("题目总数超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));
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

    QString accumulated;
    std::vector<Block> blocks;
    for (int i = 0; i < kExerciseTypeCount; ++i) {
        if (counts[i] == 0)
            continue;
        const auto block = GenerateSimpleQuestions(counts[i], i + 1, settings.avoidDuplicates, check);
        if (!block)
            return cancelled();
        // A negative count gives an empty block, and so an empty line between
        // two non-empty ones.
        accumulated += QLatin1String("\r\n");
        accumulated += *block;
        if (counts[i] > 0) {
            doneBefore += counts[i];
            blocks.push_back({AnswerKindOf(i + 1), counts[i]});
        }
    }

    QuestionList fresh;
    fresh.setText(TrimBlanksAndControls(accumulated));
    FillAnswers(fresh, blocks);
    FinishBatch(list, fresh, settings.shuffle);
    outcome.produced = int(total);
    return outcome;
}

} // namespace numerelle
