#pragma once

#include "customrule.h"

namespace numerelle {

class CustomSpace;

// Rules whose operand ranges allow at most this many tuples are counted by
// going through all of them (about a second at the top). Larger ones are
// counted so too when the answer range and the steps leave so few tuples
// that going through them takes at most kCustomExactBudget steps (see
// CustomSpace::forEachValid: about a second at most); only the rest are
// estimated from a sample, and drawn by random tries over the whole product
// of the ranges.
constexpr double kMaxExactCustomTuples = 1e8;
constexpr long long kCustomExactBudget = 100000000;
constexpr int kCustomEstimateSamples = 1 << 20;

// The number of different question texts a rule can produce (see
// CustomSpace for how texts are told apart). An estimate is rounded to three
// significant digits; an exact count is a whole number below 2^31.
// (10^8 tuples with up to 11 texts each, or the budget's with as many.)
struct CustomCount
{
    double value = 0;
    bool estimate = false;
};

// Uses no draws of the process-wide random source: the sample of an estimate
// comes from a fixed private sequence, so one rule always shows one count.
CustomCount CountCustomQuestions(const CustomRule &rule);
CustomCount CountCustomQuestions(const CustomSpace &space);

// CountCustomQuestions worked out once per process for each rule, whatever
// its n, and kept: the sheets of a class set, the rows of the window and the
// batches they start, and a rule given twice ask for the same count again
// and again, and one count can take a second. Safe from any thread; a rule
// being counted in one is waited for in another rather than counted twice.
CustomCount SharedCustomCount(const CustomSpace &space);

// How many counts SharedCustomCount has worked out so far rather than found
// kept, and a way to forget those kept, so that a count can be timed again.
long long SharedCustomCountsWorkedOut();
void ForgetSharedCustomCounts();

} // namespace numerelle
