#include "exercisetypes.h"

namespace numerelle {

namespace {

// Type 10 accepts only final answers in 0 .. 20 (as type 5 keeps its answers
// in 0 .. 10), which leaves 5130 distinct questions: fewer than its bank.
const ExerciseType kTypes[kExerciseTypeCount] = {
    {1, "★10以内的加法", "题(45)", 45, 45},
    {2, "★10以内的减法", "题(45)", 45, 45},
    {3, "★10以内连加(3个数字)", "题(120)", 120, 120},
    {4, "★10以内连减(3个数字)", "题(120)", 120, 120},
    {5, "★10以内加减混合(3个数字)", "题(615)", 615, 615},
    {6, "★10- 20之间的加法(20内的进位加法)", "题(36)", 36, 36},
    {7, "★10-20以内的减法(20内的退位减法)", "题(36)", 36, 36},
    {8, "★20内连加(排除0,3个数字)", "题(525)", 525, 525},
    {9, "★20 内连减(排除0,3个数字)", "题(726)", 726, 726},
    {10, "★20内加减混合运算(3个数字)", "题(7588)", 7588, 5130},
    {11, "★20-100加法(数字在10以上)", "题(2628)", 2628, 2628},
    {12, "★20-100减法(数字在10以上)", "题(1953)", 1953, 1953},
    {13, "★九九乘法表", "题(45)", 45, 45},
    {14, "★ 1位数 和 2位数乘法", "题(162)", 162, 162},
    {15, "★ 整除(答案为整数 最大数891)", "题(3493)", 3493, 2506},
    {16, "★ 除法(答案有余数 最大数891)", "题", 5000, 5000},
};

} // namespace

const ExerciseType *FindExerciseType(int number)
{
    if (number < 1 || number > kExerciseTypeCount)
        return nullptr;
    return &kTypes[number - 1];
}

} // namespace numerelle
