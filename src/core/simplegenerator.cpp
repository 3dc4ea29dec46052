#include "simplegenerator.h"

#include "exercisetypes.h"
#include "questionsigns.h"
#include "random.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace numerelle {

namespace {

// The text forms of the simple questions.
enum class Form { Add2, Sub2, Add3, Sub3, SubAdd, AddSub, Mul, Div, None };

constexpr bool UsesZ(Form form)
{
    return form == Form::Add3 || form == Form::Sub3 || form == Form::SubAdd || form == Form::AddSub;
}

// Exclusive upper bound of the operand draws.
constexpr int OperandRange(int type)
{
    if (type >= 15)
        return 900;
    if (type == 11 || type == 12)
        return 101;
    if ((type >= 7 && type <= 10) || type == 14)
        return 21;
    return 11;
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

// The zero test and the type's acceptance rule. Rejection is the common case
// and its outcome is random, so every condition is evaluated and combined
// with & (even the division of types 15 and 16) instead of a chain of
// unpredictable branches.
template <int Type>
inline Form Accept(int x, int y, int z, int p)
{
    const bool nonZero = (x != 0) & (y != 0) & (z != 0);
    bool ok = false;
    Form form = Form::None;
    if constexpr (Type == 1) {
        ok = x + y <= 10;
        form = Form::Add2;
    } else if constexpr (Type == 2) {
        ok = (x - y >= 1) & (x - y <= 10);
        form = Form::Sub2;
    } else if constexpr (Type == 3) {
        ok = x + y + z <= 10;
        form = Form::Add3;
    } else if constexpr (Type == 4) {
        ok = (x - y >= 1) & (x - y - z >= 0);
        form = Form::Sub3;
    } else if constexpr (Type == 5 || Type == 10) {
        // An odd p subtracts first, an even p adds first.
        constexpr int top = Type == 5 ? 10 : 20;
        const bool odd = (p & 1) != 0;
        const int subAdd = x - y + z;
        const int addSub = x + y - z;
        const bool subAddOk = (x - y >= 1) & (subAdd >= 0) & (subAdd <= top);
        const bool addSubOk = (x + y <= top) & (addSub >= 0) & (addSub <= top);
        ok = (odd & subAddOk) | (!odd & addSubOk);
        form = odd ? Form::SubAdd : Form::AddSub;
    } else if constexpr (Type == 6) {
        ok = (x <= 9) & (y <= 9) & (x + y >= 11) & (x + y <= 20);
        form = Form::Add2;
    } else if constexpr (Type == 7) {
        ok = (x >= 11) & (y <= 9) & (y > x - 10);
        form = Form::Sub2;
    } else if constexpr (Type == 8) {
        ok = (x <= 9) & (y <= 9) & (z <= 9) & (x + y + z >= 11) & (x + y + z <= 20);
        form = Form::Add3;
    } else if constexpr (Type == 9) {
        ok = (x >= 11) & (y <= 9) & (z <= 9) & (x - y - z >= 0);
        form = Form::Sub3;
    } else if constexpr (Type == 11) {
        ok = (x % 10 != 0) & (y % 10 != 0) & (x + y <= 100) & (x >= 11) & (y >= 11);
        form = Form::Add2;
    } else if constexpr (Type == 12) {
        ok = (x % 10 != 0) & (y % 10 != 0) & (x >= 11) & (y >= 11) & (x - y >= 21);
        form = Form::Sub2;
    } else if constexpr (Type == 13) {
        ok = (x <= y) & (y <= 9);
        form = Form::Mul;
    } else if constexpr (Type == 14) {
        ok = (DecimalDigits(x) + DecimalDigits(y) == 3) & (x % 10 != 0) & (y % 10 != 0);
        form = Form::Mul;
    } else if constexpr (Type == 15 || Type == 16) {
        ok = DivisionAccepted<Type>(x, y);
        form = Form::Div;
    } else {
        static_assert(Type >= 1 && Type <= 16, "no such exercise type");
    }
    return nonZero & ok ? form : Form::None;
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

void AppendQuestion(QString &text, Form form, int x, int y, int z)
{
    char16_t first = u'+';
    char16_t second = u'+';
    switch (form) {
    case Form::Add2: case Form::Add3: first = second = u'+'; break;
    case Form::Sub2: case Form::Sub3: first = second = u'-'; break;
    case Form::SubAdd: first = u'-'; second = u'+'; break;
    case Form::AddSub: first = u'+'; second = u'-'; break;
    case Form::Mul: first = kTimesSign; break;
    case Form::Div: first = kDivideSign; break;
    case Form::None: break;
    }
    char16_t buffer[32];
    char16_t *out = buffer;
    AppendNumber(out, x);
    *out++ = first;
    AppendNumber(out, y);
    if (UsesZ(form)) {
        *out++ = second;
        AppendNumber(out, z);
    }
    *out++ = u'=';
    *out++ = u'\r';
    *out++ = u'\n';
    text.append(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

// Within one type, the form and the operands that appear in the text decide
// the text and are decided by it, so this key stands for text equality. The
// two forms of a type differ in their second sign only.
constexpr bool ThreeOperands(int type)
{
    return type == 3 || type == 4 || type == 5 || type == 8 || type == 9 || type == 10;
}

template <int Type>
constexpr std::size_t QuestionKey(Form form, int x, int y, int z)
{
    constexpr std::size_t range = std::size_t(OperandRange(Type));
    if constexpr (ThreeOperands(Type)) {
        const std::size_t second = form == Form::AddSub ? 1 : 0;
        return ((second * range + std::size_t(x)) * range + std::size_t(y)) * range + std::size_t(z);
    } else {
        (void)form;
        (void)z;
        return std::size_t(x) * range + std::size_t(y);
    }
}

template <int Type>
constexpr std::size_t QuestionKeyCount()
{
    constexpr std::size_t range = std::size_t(OperandRange(Type));
    return ThreeOperands(Type) ? 2 * range * range * range : range * range;
}

template <int Type>
std::optional<QString> Generate(int count, bool avoidDuplicates, const GenerationCheck *check)
{
    constexpr int range = OperandRange(Type);
    constexpr bool drawsParity = Type <= 14;
    const int threshold = FindExerciseType(Type)->duplicateThreshold;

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
    std::uint32_t state = RandomState();

    int produced = 0;
    std::uint32_t attempts = 0;
    while (produced < count) {
        if (check && (++attempts & 0xFFFFu) == 0) {
            SeedRandom(state);
            if (!(*check)(produced))
                return std::nullopt;
        }
        // Every attempt makes all its draws, in this order, whatever fails.
        const int x = RandomFromState(range, first.apply(state));
        const int y = RandomFromState(range, second.apply(state));
        const int z = RandomFromState(range, third.apply(state));
        int p = 0;
        if constexpr (drawsParity) {
            p = RandomFromState(10, fourth.apply(state));
            state = fourth.apply(state);
        } else {
            state = third.apply(state);
        }
        const Form form = Accept<Type>(x, y, z, p);
        if (form == Form::None)
            continue;
        if (avoidDuplicates && produced < threshold) {
            const std::size_t key = QuestionKey<Type>(form, x, y, z);
            if (made[key])
                continue;
            made[key] = true;
        }
        AppendQuestion(text, form, x, y, z);
        ++produced;
    }
    SeedRandom(state);
    text.chop(2); // the last CR LF
    return text;
}

std::optional<QString> GenerateChecked(int count, int type, bool avoidDuplicates,
                                       const GenerationCheck *check)
{
    if (count <= 0)
        return QString();
    switch (type) {
    case 1: return Generate<1>(count, avoidDuplicates, check);
    case 2: return Generate<2>(count, avoidDuplicates, check);
    case 3: return Generate<3>(count, avoidDuplicates, check);
    case 4: return Generate<4>(count, avoidDuplicates, check);
    case 5: return Generate<5>(count, avoidDuplicates, check);
    case 6: return Generate<6>(count, avoidDuplicates, check);
    case 7: return Generate<7>(count, avoidDuplicates, check);
    case 8: return Generate<8>(count, avoidDuplicates, check);
    case 9: return Generate<9>(count, avoidDuplicates, check);
    case 10: return Generate<10>(count, avoidDuplicates, check);
    case 11: return Generate<11>(count, avoidDuplicates, check);
    case 12: return Generate<12>(count, avoidDuplicates, check);
    case 13: return Generate<13>(count, avoidDuplicates, check);
    case 14: return Generate<14>(count, avoidDuplicates, check);
    case 15: return Generate<15>(count, avoidDuplicates, check);
    case 16: return Generate<16>(count, avoidDuplicates, check);
    default: return QString();
    }
}

} // namespace

QString GenerateSimpleQuestions(int count, int type, bool avoidDuplicates)
{
    return *GenerateChecked(count, type, avoidDuplicates, nullptr);
}

std::optional<QString> GenerateSimpleQuestions(int count, int type, bool avoidDuplicates,
                                               const GenerationCheck &check)
{
    return GenerateChecked(count, type, avoidDuplicates, check ? &check : nullptr);
}

} // namespace numerelle
