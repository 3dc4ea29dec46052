#pragma once

#include "batch.h"

#include <QString>

namespace numerelle {

class QuestionList;
class RandomSource;

struct AdvancedBatchSettings
{
    QString countText = QStringLiteral("0");
    int operators = 4;                 // kMinOperators .. kMaxOperators
    int pairs = 1;                     // 0 .. kMaxPairs
    QString largestText = QStringLiteral("10");
    bool atLeastZero = true;
    bool atLeastOne = false;
    bool integerOnly = false;
    bool avoidDuplicates = true;
    bool shuffle = true;
    QString decimalSeparator;          // of the answer texts; empty: the system locale's
};

constexpr int kMinOperators = 3;
constexpr int kMaxOperators = 100;
constexpr int kMaxPairs = 100;

// Settings whose builder needs more random numbers than this, on average,
// for one expression are refused (some hundredths of a second of work each).
// The chance of an accepted attempt falls so steeply with the pairs that two
// more pairs than the largest allowed count cost a hundred times as much.
constexpr double kMaxExpectedDraws = 1e7;

// The batch gives up, with the questions found so far, once this many
// candidates in a row, or the builder's work of this many random numbers,
// have added none (about a second of work either way).
constexpr long long kStallCandidates = 200000;
constexpr long long kStallDraws = 1000000000;

// The most pairs that the refusal rule lets through with this operator count.
int MaxPairsFor(int operators);

// The checks RunAdvancedBatch makes before it starts, for a caller that
// wants to refuse settings before it shows any progress: conversion errors,
// settings out of range and settings the random source cannot serve raise
// UserError.
void CheckAdvancedBatchSettings(const AdvancedBatchSettings &settings);

// Work done by one batch, for measurements.
struct AdvancedBatchStatistics
{
    long long candidates = 0; // expressions built and tested
    long long attempts = 0;   // builder attempts, rejected ones included
    long long draws = 0;      // random numbers the builder drew
};

// Fills the list with random four-operation questions, drawn from random, whose
// answers pass the chosen tests. Conversion errors and refused settings raise
// UserError before the list or random is touched; a cancelled batch leaves the
// list as it was; a shortfall (fewer different questions than wanted) finishes
// with those found and shows in the outcome.
BatchOutcome RunAdvancedBatch(QuestionList &list, const AdvancedBatchSettings &settings, RandomSource &random,
                              const BatchProgress &progress = {},
                              AdvancedBatchStatistics *statistics = nullptr);

} // namespace numerelle
