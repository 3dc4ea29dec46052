#include "batchfinish.h"

#include "questionlist.h"

namespace numerelle {

void FinishBatch(QuestionList &list, QuestionList &fresh, bool shuffle)
{
    if (shuffle)
        ShuffleQuestionList(fresh);
    RightAlignQuestionList(fresh);
    list.swap(fresh);
}

} // namespace numerelle
