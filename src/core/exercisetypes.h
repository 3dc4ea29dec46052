#pragma once

#include <QString>

namespace numerelle {

constexpr int kExerciseTypeCount = 16;

struct ExerciseType
{
    int number;             // 1 .. 16
    const char *caption;    // UTF-8, shown in the question-type dialog
    const char *label;      // the bank label beside the count box
    int bankSize;
    int duplicateThreshold; // smaller of the bank size and the distinct questions
};

// The type with that number, or nullptr outside 1 .. 16.
const ExerciseType *FindExerciseType(int number);

} // namespace numerelle
