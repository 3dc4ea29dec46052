#include "simplegenerator.h"

#include "exercisetypes.h"
#include "questionsigns.h"
#include "random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace numerelle {

namespace {

constexpr const ExerciseType &TypeOf(int number)
{
    return kExerciseTypes[std::size_t(number - 1)];
}

constexpr int DecimalDigits(int v)
{
    return v < 10 ? 1 : v < 100 ? 2 : 3;
}

// The rules of the two division types depend on x and y alone, and only
// divisors below 100 pass: a table of those answers them without dividing.
constexpr int kDividends = 900;
constexpr int kDivisors = 100;

template <int Type>
bool DivisionRule(int x, int y)
{
    if (!((y < x) & (x <= 891) & (y >= 1) & (y <= 99) & (x < 100 * y)))
        return false;
    if constexpr (Type == 15)
        return y != 1 && y % 10 != 0 && x % y == 0;
    else
        return x % y != 0;
}

template <int Type>
const std::uint64_t *DivisionTable()
{
    static const std::vector<std::uint64_t> table = [] {
        std::vector<std::uint64_t> bits((kDividends * kDivisors + 63) / 64);
        for (int x = 0; x < kDividends; ++x)
            for (int y = 0; y < kDivisors; ++y)
                if (DivisionRule<Type>(x, y)) {
                    const int i = x * kDivisors + y;
                    bits[std::size_t(i / 64)] |= std::uint64_t(1) << (i % 64);
                }
        return bits;
    }();
    return table.data();
}

template <int Type>
inline bool DivisionAccepted(int x, int y)
{
    static const std::uint64_t *const bits = DivisionTable<Type>();
    const int i = y < kDivisors ? x * kDivisors + y : 0; // x = y = 0 is never accepted
    return (bits[i >> 6] >> (i & 63)) & 1;
}

// The acceptance rules, one per type. Rejection is the common case and its
// outcome is random, so every condition is evaluated and combined with &
// (even the division of types 15 and 16) instead of a chain of unpredictable
// branches. The zero test is not part of a rule: every type applies it.
template <int Type>
bool Rule(int x, int y, int z, int p); // a type without a rule does not link

// An odd parity value subtracts first, an even one adds first.
template <int Top>
inline bool ByParityRule(int x, int y, int z, int p)
{
    const bool odd = (p & 1) != 0;
    const int subAdd = x - y + z;
    const int addSub = x + y - z;
    const bool subAddOk = (x - y >= 1) & (subAdd >= 0) & (subAdd <= Top);
    const bool addSubOk = (x + y <= Top) & (addSub >= 0) & (addSub <= Top);
    return (odd & subAddOk) | (!odd & addSubOk);
}

template <> inline bool Rule<1>(int x, int y, int, int) { return x + y <= 10; }
template <> inline bool Rule<2>(int x, int y, int, int) { return (x - y >= 1) & (x - y <= 10); }
template <> inline bool Rule<3>(int x, int y, int z, int) { return x + y + z <= 10; }
template <> inline bool Rule<4>(int x, int y, int z, int) { return (x - y >= 1) & (x - y - z >= 0); }
template <> inline bool Rule<5>(int x, int y, int z, int p) { return ByParityRule<10>(x, y, z, p); }
template <> inline bool Rule<6>(int x, int y, int, int)
{
    return (x <= 9) & (y <= 9) & (x + y >= 11) & (x + y <= 20);
}
template <> inline bool Rule<7>(int x, int y, int, int) { return (x >= 11) & (y <= 9) & (y > x - 10); }
template <> inline bool Rule<8>(int x, int y, int z, int)
{
    return (x <= 9) & (y <= 9) & (z <= 9) & (x + y + z >= 11) & (x + y + z <= 20);
}
template <> inline bool Rule<9>(int x, int y, int z, int)
{
    return (x >= 11) & (y <= 9) & (z <= 9) & (x - y - z >= 0);
}
template <> inline bool Rule<10>(int x, int y, int z, int p) { return ByParityRule<20>(x, y, z, p); }
template <> inline bool Rule<11>(int x, int y, int, int)
{
    return (x % 10 != 0) & (y % 10 != 0) & (x + y <= 100) & (x >= 11) & (y >= 11);
}
template <> inline bool Rule<12>(int x, int y, int, int)
{
    return (x % 10 != 0) & (y % 10 != 0) & (x >= 11) & (y >= 11) & (x - y >= 21);
}
template <> inline bool Rule<13>(int x, int y, int, int) { return (x <= y) & (y <= 9); }
template <> inline bool Rule<14>(int x, int y, int, int)
{
    return (DecimalDigits(x) + DecimalDigits(y) == 3) & (x % 10 != 0) & (y % 10 != 0);
}
template <> inline bool Rule<15>(int x, int y, int, int) { return DivisionAccepted<15>(x, y); }
template <> inline bool Rule<16>(int x, int y, int, int) { return DivisionAccepted<16>(x, y); }

template <int Type>
inline bool Accept(int x, int y, int z, int p)
{
    const bool nonZero = (x != 0) & (y != 0) & (z != 0);
    return nonZero & Rule<Type>(x, y, z, p);
}

void AppendNumber(char16_t *&out, int value)
{
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
}

// Whether a ByParity question subtracts first.
constexpr bool SubtractsFirst(int p)
{
    return (p & 1) != 0;
}

void AppendQuestion(QString &text, QuestionShape shape, int x, int y, int z, int p)
{
    char16_t first = u'+';
    char16_t second = u'+';
    switch (shape) {
    case QuestionShape::Add: case QuestionShape::AddAdd: first = second = u'+'; break;
    case QuestionShape::Subtract: case QuestionShape::SubtractTwice: first = second = u'-'; break;
    case QuestionShape::ByParity:
        first = SubtractsFirst(p) ? u'-' : u'+';
        second = SubtractsFirst(p) ? u'+' : u'-';
        break;
    case QuestionShape::Multiply: first = kTimesSign; break;
    case QuestionShape::Divide: first = kDivideSign; break;
    }
    char16_t buffer[32];
    char16_t *out = buffer;
    AppendNumber(out, x);
    *out++ = first;
    AppendNumber(out, y);
    if (UsesThirdOperand(shape)) {
        *out++ = second;
        AppendNumber(out, z);
    }
    *out++ = u'=';
    *out++ = u'\r';
    *out++ = u'\n';
    text.append(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

// Within one type, the operands that appear in the text (and for ByParity
// the parity's form) decide the text and are decided by it, so this key
// stands for text equality.
template <int Type>
constexpr std::size_t QuestionKey(int x, int y, int z, int p)
{
    constexpr ExerciseType type = TypeOf(Type);
    constexpr std::size_t range = std::size_t(type.operandRange);
    if constexpr (UsesThirdOperand(type.shape)) {
        const std::size_t form = type.shape == QuestionShape::ByParity && !SubtractsFirst(p) ? 1 : 0;
        return ((form * range + std::size_t(x)) * range + std::size_t(y)) * range + std::size_t(z);
    } else {
        (void)z;
        (void)p;
        return std::size_t(x) * range + std::size_t(y);
    }
}

template <int Type>
constexpr std::size_t QuestionKeyCount()
{
    constexpr ExerciseType type = TypeOf(Type);
    constexpr std::size_t range = std::size_t(type.operandRange);
    return UsesThirdOperand(type.shape) ? 2 * range * range * range : range * range;
}

template <int Type>
std::optional<QString> Generate(int count, bool avoidDuplicates, RandomSource &random, const GenerationCheck *check)
{
    constexpr ExerciseType type = TypeOf(Type);
    constexpr int range = type.operandRange;
    constexpr int threshold = type.duplicateThreshold;

    std::vector<bool> made(avoidDuplicates ? QuestionKeyCount<Type>() : 0);
    QString text;
    // Enough room for most questions; huge requests grow as they go.
    text.reserve(qsizetype(std::min(count, 1 << 20)) * 10);

    // Each attempt's states follow from the one before it in one step each,
    // so that the draws of an attempt do not wait for one another.
    constexpr RandomJump first = RandomJumpOf(1);
    constexpr RandomJump second = RandomJumpOf(2);
    constexpr RandomJump third = RandomJumpOf(3);
    constexpr RandomJump fourth = RandomJumpOf(4);
    std::uint32_t state = random.state();

    int produced = 0;
    std::uint32_t attempts = 0;
    while (produced < count) {
        if (check && (++attempts & 0xFFFFu) == 0) {
            random.setState(state);
            if (!(*check)(produced))
                return std::nullopt;
        }
        // Every attempt makes all its draws, in this order, whatever fails.
        const int x = RandomFromState(range, first.apply(state));
        const int y = RandomFromState(range, second.apply(state));
        const int z = RandomFromState(range, third.apply(state));
        int p = 0;
        if constexpr (type.drawsParity) {
            p = RandomFromState(10, fourth.apply(state));
            state = fourth.apply(state);
        } else {
            state = third.apply(state);
        }
        if (!Accept<Type>(x, y, z, p))
            continue;
        if (avoidDuplicates && produced < threshold) {
            const std::size_t key = QuestionKey<Type>(x, y, z, p);
            if (made[key])
                continue;
            made[key] = true;
        }
        AppendQuestion(text, type.shape, x, y, z, p);
        ++produced;
    }
    random.setState(state);
    text.chop(2); // the last CR LF
    return text;
}

using Generator = std::optional<QString> (*)(int, bool, RandomSource &, const GenerationCheck *);

template <std::size_t... Index>
constexpr std::array<Generator, sizeof...(Index)> Generators(std::index_sequence<Index...>)
{
    return {&Generate<int(Index) + 1>...};
}

// One generator per row of the table of types.
constexpr auto kGenerators = Generators(std::make_index_sequence<kExerciseTypes.size()>());

std::optional<QString> GenerateChecked(int count, int type, bool avoidDuplicates, RandomSource &random,
                                       const GenerationCheck *check)
{
    if (count <= 0 || !FindExerciseType(type))
        return QString();
    return kGenerators[std::size_t(type - 1)](count, avoidDuplicates, random, check);
}

} // namespace

QString GenerateSimpleQuestions(int count, int type, bool avoidDuplicates, RandomSource &random)
{
    return *GenerateChecked(count, type, avoidDuplicates, random, nullptr);
}

std::optional<QString> GenerateSimpleQuestions(int count, int type, bool avoidDuplicates, RandomSource &random,
                                               const GenerationCheck &check)
{
    return GenerateChecked(count, type, avoidDuplicates, random, check ? &check : nullptr);
}

} // namespace numerelle
