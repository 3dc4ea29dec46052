#include "combinedbatch.h"

#include "batchfinish.h"
#include "error.h"
#include "questionlist.h"
#include <QCoreApplication>

namespace numerelle {

BatchOutcome RunCombinedBatch(QuestionList &list, const SimpleBatchSettings &simple,
                              const CustomBatchSettings &custom, RandomSource &random,
                              const BatchProgress &progress)
{
    const SimpleBatchPlan simplePlan = PlanSimpleBatch(simple);
    const CustomBatchPlan customPlan = PlanCustomBatch(custom);
    const long long total = simplePlan.total + customPlan.total;
    if (total > kMaxBatchQuestions)
        throw UserError(QCoreApplication::translate("CustomQuestions", "题目总数超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));

    BatchOutcome outcome;
    outcome.wanted = int(total);
    if (progress && !progress(0, total)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }
    long long before = 0; // questions of the part already made
    BatchPartCheck check;
    if (progress)
        check = [&](long long made) { return progress(before + made, total); };

    QuestionList fresh;
    fresh.reserve(int(total), 8);
    if (!AppendSimpleQuestions(fresh, simplePlan, simple.avoidDuplicates, random, check)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }
    before = simplePlan.total;
    const int simpleLines = fresh.count(); // with the empty lines of negative counts
    // Without repeats the rules keep clear of every question before them.
    // The fixed types keep their own rule: their repeats, past a type's bank
    // or across two types, are announced by the check box itself.
    CustomTakenTexts taken;
    if (!custom.allowRepeats && !customPlan.spaces.empty()) {
        taken.reserve(int(total));
        for (int i = 0; i < simpleLines; ++i)
            if (const QString text = fresh.get(i); !text.isEmpty())
                taken.insert(text);
    }
    if (!AppendCustomQuestions(fresh, customPlan, custom.allowRepeats, random, check, &taken)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }
    // Only a rule too large to count exactly can draw fewer than asked for.
    outcome.produced = int(simplePlan.total) + (fresh.count() - simpleLines);
    FinishBatch(list, fresh, custom.shuffle, random);
    return outcome;
}

BatchOutcome RunCustomBatch(QuestionList &list, const CustomBatchSettings &settings, RandomSource &random,
                            const BatchProgress &progress)
{
    // Without fixed types the combined batch draws nothing for them.
    return RunCombinedBatch(list, SimpleBatchSettings(), settings, random, progress);
}

} // namespace numerelle
