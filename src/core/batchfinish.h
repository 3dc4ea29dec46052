#pragma once

namespace numerelle {

class QuestionList;
class RandomSource;

// The finishing steps every batch shares: shuffles the new lines if asked,
// right-aligns them and only then puts them in place of the list's content,
// so that a batch which stops before this point leaves the list untouched.
// fresh is left holding the list's previous lines.
void FinishBatch(QuestionList &list, QuestionList &fresh, bool shuffle, RandomSource &random);

} // namespace numerelle
