#pragma once

#include "batch.h"
#include "customdraw.h"
#include "simplebatch.h"

namespace numerelle {

class QuestionList;
class RandomSource;

// One sheet of fixed types and custom rules: the fixed types' questions come
// first, in type order, then each rule's in the order given, then the whole
// list is shuffled (if custom.shuffle) and right-aligned. Each part keeps its
// own repeat setting; without repeats a rule gives no question already on the
// sheet, of the fixed types or of a rule before it. simple.shuffle is not
// read. Every count and rule is read and checked before anything is drawn
// from random, but for a rule left too few questions by the parts before
// it; a refused or cancelled batch leaves the list as it was.
BatchOutcome RunCombinedBatch(QuestionList &list, const SimpleBatchSettings &simple,
                              const CustomBatchSettings &custom, RandomSource &random,
                              const BatchProgress &progress = {});

} // namespace numerelle
