#pragma once

#include <QString>
#include <QStringView>

#include "random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numerelle {

// A random expression: operators signs from "+", "-", "*", "/" (each 1/4),
// operators + 1 operands uniform over 1 .. largest, and pairs parenthesis
// pairs whose "(" and ")" are put in front of and behind operands chosen at
// random. An attempt in which one operand carries both a "(" and a ")" is
// drawn again in full; nothing else is checked, so ")" may come before its
// "(". Draw order per attempt: the operators, then the operands slot by slot
// (a 0 is drawn again), then pair by pair the "(" and the ")" position.
//
// Preconditions: operators >= 0, pairs >= 0, pairs == 0 when operators == 0,
// 1 <= largest <= kMaxLargestOperand. Other arguments throw
// std::invalid_argument, as no attempt could ever be accepted.
QString BuildRandomExpression(int operators, int pairs, int largest, RandomSource &random);

// A draw from largest + 1 must stay within int.
constexpr int kMaxLargestOperand = 2147483646;

// The exact chance that one attempt is accepted, that is that the "(" and
// ")" positions of all pairs fall on disjoint operands.
double AttemptAcceptanceChance(int operators, int pairs);

// The random numbers one expression costs on average: the draws of an
// attempt (operand redraws left out) divided by the chance of acceptance.
double ExpectedDrawsPerExpression(int operators, int pairs);

// The same builder for many calls with one set of arguments, reusing its
// buffers; build() draws exactly as BuildRandomExpression does.
class ExpressionBuilder
{
public:
    ExpressionBuilder(int operators, int pairs, int largest);

    // Valid until the next build() or next().
    QStringView build(RandomSource &random);

    // build() in two steps, for a caller that can skip some texts: next()
    // draws the expression and tells whether every ")" closes an earlier "("
    // (without that the text can only be a syntax error); text() writes it.
    bool next(RandomSource &random);
    QStringView text();

    // For the batch, instead of text(): the question of the expression (its
    // text with kTimesSign and kDivideSign for "*" and "/", and a closing
    // "=") written into out, which has room for questionCapacity() units,
    // and in the same pass its value as EvaluateExpressionValue computes it
    // from the text. Returns the length. The value is NaN where the text is
    // no expression (next() said false).
    std::size_t writeQuestion(char16_t *out, double &value);
    std::size_t questionCapacity() const { return m_text.size() + 1; }

    // Attempts made by all build() calls so far, rejected ones included, and
    // the random numbers they drew: the measure of the work done.
    long long attempts() const { return m_attempts; }
    long long draws() const { return m_draws; }

private:
    bool drawAttempt(RandomSource &random);
    void writeText();

    // What a "(" sets aside until its ")": the sum and term of the level
    // around it and the operators that apply to them.
    struct Level
    {
        double sum;
        double term;
        bool negate;
        bool divide;
    };

    int m_operators;
    int m_pairs;
    int m_largest;
    long long m_attempts = 0;
    long long m_draws = 0;
    // The signs and operands are only counted while drawing, and drawn
    // again from the attempt's first state when the text is written: most
    // attempts never get that far.
    RandomJump m_signsJump;           // over the operators' draws
    std::uint64_t m_zeroBelow = 0;    // states whose operand draw gives 0
    std::uint32_t m_start = 0;        // state before the last attempt
    std::vector<int> m_opens;         // "(" in front of each operand slot
    std::vector<int> m_closes;        // ")" behind each operand slot
    std::vector<int> m_pairSlots;     // "(" and ")" slot of each pair, last attempt
    // Up to 64 operands the slots with a "(" or a ")" are also kept as bit
    // sets: an attempt is then tested without touching the counts, which
    // are filled for accepted attempts only.
    bool m_useMasks = false;
    std::uint64_t m_openMask = 0;
    std::uint64_t m_closeMask = 0;
    std::uint64_t m_countedMask = 0;  // slots whose counts are not 0
    std::vector<char16_t> m_text;     // room for the longest text
    std::vector<Level> m_levels;      // one for each pair at most
    std::size_t m_length = 0;         // of the text written last
};

} // namespace numerelle
