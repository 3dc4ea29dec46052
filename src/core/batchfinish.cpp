/*
 * Applies the closing steps of a batch, with alignment following the shuffle and the swap last.
 */
#include "batchfinish.h"

#include "questionlist.h"

namespace numerelle {

void FinishBatch(QuestionList &list, QuestionList &fresh, bool shuffle, RandomSource &random)
{
    if (shuffle)
        ShuffleQuestionList(fresh, random);
    RightAlignQuestionList(fresh);
    list.swap(fresh);
}

} // namespace numerelle
