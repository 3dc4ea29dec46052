#pragma once

#include "batch.h"
#include "customcount.h"
#include "customspace.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace numerelle {

class QuestionList;
class RandomSource;

// Above this many expected tries, drawing from an estimated rule is refused
// rather than left to run for minutes; a draw that runs into four times as
// many tries stops with what it has.
constexpr double kMaxCustomDrawAttempts = 3e8;

// Why a rule cannot give the questions asked of it, or the empty text when
// it can: a count of 0, fewer texts than wanted while repeats are not
// allowed ("只有 45 道不同的题, 要求 60 道: 请放宽范围或允许重复"), or, for
// an estimated count, texts so sparse among the operands' values that
// finding them would take longer than kMaxCustomDrawAttempts tries.
QString CustomRefusal(const CustomSpace &space, const CustomCount &count, int wanted, bool allowRepeats);

// The most questions an estimated rule can be asked for before drawing them
// would need more than kMaxCustomDrawAttempts tries (at most
// kMaxCustomCount).
int MaxEstimatedCustomDraw(const CustomSpace &space, const CustomCount &count, bool allowRepeats);

// For an estimated count, what it is and what it allows, to show beside it:
// a sample, because the operands' values are too many to go through, and
// the most questions that can be drawn without repeats. Empty for an exact
// count.
QString CustomEstimateNote(const CustomSpace &space, const CustomCount &count);

// Asked now and then with the number of questions drawn so far (0 while the
// texts are being gone through); answering false abandons the draw.
using CustomDrawCheck = std::function<bool(int made)>;

struct CustomDraw
{
    std::vector<CustomQuestion> questions; // in the order drawn
    bool cancelled = false;
};

// The question texts already on a sheet, which a rule drawn after them
// leaves out.
using CustomTakenTexts = QSet<QString>;

// Draws the rule's n questions from random: without
// repeats uniformly without replacement from its texts (n = count gives every
// text once) that are not in `taken`, otherwise uniformly with replacement.
// A rule of n = 0 draws nothing. Raises UserError with the refusal before
// anything is drawn; when the texts left free by `taken` are too few, with
// their number ("与卷上其他题不重复的只有 30 道, 要求 40 道: ..."), which may
// come after random has been drawn from. Only a rule too large to count
// exactly can come back with fewer questions than asked for.
CustomDraw DrawCustomQuestions(const CustomSpace &space, const CustomCount &count, bool allowRepeats,
                               RandomSource &random, const CustomDrawCheck &check = {},
                               const CustomTakenTexts *taken = nullptr);
CustomDraw DrawCustomQuestions(const CustomRule &rule, bool allowRepeats, RandomSource &random,
                               const CustomDrawCheck &check = {});

struct CustomBatchSettings
{
    QStringList rules; // rule texts, drawn in this order
    bool allowRepeats = false;
    bool shuffle = true;
};

// Replaces the list's content with the questions of every rule, each with the
// answer that fills its blank, shuffled if asked and right-aligned, drawing
// from random. Malformed rules and refusals raise UserError before the list or
// random is touched; a cancelled batch leaves the list as it was. It is the
// combined batch without fixed types (combinedbatch.cpp).
BatchOutcome RunCustomBatch(QuestionList &list, const CustomBatchSettings &settings, RandomSource &random,
                            const BatchProgress &progress = {});

// The two halves of a custom batch, for batches that put more on the sheet.
struct CustomBatchPlan
{
    std::vector<CustomSpace> spaces;
    std::vector<CustomCount> counts;
    long long total = 0;
};

// Reads, counts and checks every rule; raises UserError for a malformed or
// refused one, naming it when there are several. The counts are the shared
// ones (SharedCustomCount), so a rule counted before is not counted again. A rule with n=0 is only
// read: it has no place in the plan, so one without any texts refuses nothing.
CustomBatchPlan PlanCustomBatch(const CustomBatchSettings &settings);

// Appends the questions of every rule in order, each with the answer that
// fills its blank; false when check (asked with the questions drawn so far)
// stopped it. Without repeats, each rule leaves out the texts in `taken` (the
// sheet's earlier parts) and those of the rules before it, and `taken` may
// gain them; a rule left too few raises UserError.
bool AppendCustomQuestions(QuestionList &fresh, const CustomBatchPlan &plan, bool allowRepeats,
                           RandomSource &random, const std::function<bool(long long made)> &check,
                           CustomTakenTexts *taken);

} // namespace numerelle
