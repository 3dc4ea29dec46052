#include "simplegenerator.h"

#include "exercisetypes.h"
#include "random.h"

#include <QSet>

#include <algorithm>
#include <cstdint>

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

// The type's acceptance rule; operands are already known to be non-zero.
template <int Type>
inline Form Accept(int x, int y, int z, int p)
{
    const bool odd = (p & 1) != 0;
    if constexpr (Type == 1)
        return x + y <= 10 ? Form::Add2 : Form::None;
    else if constexpr (Type == 2)
        return x - y >= 1 && x - y <= 10 ? Form::Sub2 : Form::None;
    else if constexpr (Type == 3)
        return x + y + z <= 10 ? Form::Add3 : Form::None;
    else if constexpr (Type == 4)
        return x - y >= 1 && x - y - z >= 0 ? Form::Sub3 : Form::None;
    else if constexpr (Type == 5 || Type == 10) {
        constexpr int top = Type == 5 ? 10 : 20;
        if (odd) {
            const int r = x - y + z;
            return x - y >= 1 && r >= 0 && r <= top ? Form::SubAdd : Form::None;
        }
        const int r = x + y - z;
        return x + y <= top && r >= 0 && r <= top ? Form::AddSub : Form::None;
    } else if constexpr (Type == 6)
        return x <= 9 && y <= 9 && x + y >= 11 && x + y <= 20 ? Form::Add2 : Form::None;
    else if constexpr (Type == 7)
        return x >= 11 && y <= 9 && y > x - 10 ? Form::Sub2 : Form::None;
    else if constexpr (Type == 8)
        return x <= 9 && y <= 9 && z <= 9 && x + y + z >= 11 && x + y + z <= 20 ? Form::Add3
                                                                                 : Form::None;
    else if constexpr (Type == 9)
        return x >= 11 && y <= 9 && z <= 9 && x - y - z >= 0 ? Form::Sub3 : Form::None;
    else if constexpr (Type == 11)
        return x % 10 != 0 && y % 10 != 0 && x + y <= 100 && x >= 11 && y >= 11 ? Form::Add2
                                                                                : Form::None;
    else if constexpr (Type == 12)
        return x % 10 != 0 && y % 10 != 0 && x >= 11 && y >= 11 && x - y >= 21 ? Form::Sub2
                                                                               : Form::None;
    else if constexpr (Type == 13)
        return x <= y && y <= 9 ? Form::Mul : Form::None;
    else if constexpr (Type == 14)
        return DecimalDigits(x) + DecimalDigits(y) == 3 && x % 10 != 0 && y % 10 != 0 ? Form::Mul
                                                                                       : Form::None;
    else if constexpr (Type == 15)
        return y < x && x <= 891 && y != 1 && y <= 99 && y % 10 != 0 && x % y == 0 && x < 100 * y
                   ? Form::Div
                   : Form::None;
    else if constexpr (Type == 16)
        return y < x && x <= 891 && y <= 99 && x % y != 0 && x < 100 * y ? Form::Div : Form::None;
    else
        static_assert(Type >= 1 && Type <= 16, "no such exercise type");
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
    case Form::Mul: first = u'\u00D7'; break;
    case Form::Div: first = u'\u00F7'; break;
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
// the text and are decided by it, so this key stands for text equality.
std::uint64_t QuestionKey(Form form, int x, int y, int z)
{
    return (std::uint64_t(form) << 32) | (std::uint64_t(x) << 20) | (std::uint64_t(y) << 10)
         | std::uint64_t(UsesZ(form) ? z : 0);
}

template <int Type>
std::optional<QString> Generate(int count, bool avoidDuplicates, const GenerationCheck *check)
{
    constexpr int range = OperandRange(Type);
    constexpr bool drawsParity = Type <= 14;
    const int threshold = FindExerciseType(Type)->duplicateThreshold;

    QSet<std::uint64_t> made;
    if (avoidDuplicates)
        made.reserve(std::min(count, threshold));
    QString text;
    // Enough room for most questions; huge requests grow as they go.
    text.reserve(qsizetype(std::min(count, 1 << 20)) * 10);

    int produced = 0;
    std::uint32_t attempts = 0;
    while (produced < count) {
        if (check && (++attempts & 0xFFFFu) == 0 && !(*check)(produced))
            return std::nullopt;
        // Every attempt makes all its draws, in this order, whatever fails.
        const int x = Random(range);
        const int y = Random(range);
        const int z = Random(range);
        const int p = drawsParity ? Random(10) : 0;
        if (x == 0 || y == 0 || z == 0)
            continue;
        const Form form = Accept<Type>(x, y, z, p);
        if (form == Form::None)
            continue;
        if (avoidDuplicates && produced < threshold) {
            const auto key = QuestionKey(form, x, y, z);
            if (made.contains(key))
                continue;
            made.insert(key);
        }
        AppendQuestion(text, form, x, y, z);
        ++produced;
    }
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
