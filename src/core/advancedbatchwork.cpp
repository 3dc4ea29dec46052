#include "advancedbatchwork.h"

#include "advancedbatch.h"
#include "error.h"
#include "evaluator.h"
#include "expressionbuilder.h"
#include "integertext.h"
#include "numberformat.h"
#include "random.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace numerelle {

namespace {

// A value uniform in [0, 1): the next state as a fraction of 2^32.
double UnitDraw(RandomSource &random)
{
    random.draw(0); // steps the state
    return random.state() / 4294967296.0;
}

// Draws expressions as the builder returns them, without its rejected
// attempts. An attempt is accepted when no ")" lands on an operand that has
// a "(", so given the "(" positions the ")" are uniform over the other
// operands, and the "(" positions are weighted by the chance that all ")"
// miss them, which depends only on how many operands they occupy. That
// weight is spread over the "(" draws one by one: completions[r][j] is the
// chance of acceptance still to come with r "(" left to draw and j operands
// taken, each term scaled by the draws' own probabilities.
class AcceptedExpressionSampler
{
public:
    AcceptedExpressionSampler(int operators, int pairs, int largest)
        : m_pairs(pairs), m_largest(largest), m_slots(operators + 1),
          m_opens(std::size_t(m_slots)), m_closes(std::size_t(m_slots)), m_signs(std::size_t(operators)),
          m_operands(std::size_t(m_slots))
    {
        const int most = std::min(pairs, m_slots);
        m_completions.assign(std::size_t(pairs) + 1, std::vector<double>(std::size_t(most) + 2, 0.0));
        for (int j = 0; j <= most; ++j)
            m_completions[0][std::size_t(j)] = std::pow(double(m_slots - j) / m_slots, pairs);
        for (int r = 1; r <= pairs; ++r)
            for (int j = 0; j <= most; ++j)
                m_completions[std::size_t(r)][std::size_t(j)] =
                    double(j) / m_slots * m_completions[std::size_t(r - 1)][std::size_t(j)]
                    + double(m_slots - j) / m_slots * m_completions[std::size_t(r - 1)][std::size_t(j + 1)];
    }

    // Valid until the next draw.
    QStringView draw(RandomSource &random)
    {
        static constexpr char16_t kSigns[4] = {u'+', u'-', u'*', u'/'};
        for (char16_t &sign : m_signs)
            sign = kSigns[random.draw(4)];
        for (int &operand : m_operands)
            operand = 1 + random.draw(m_largest);

        std::fill(m_opens.begin(), m_opens.end(), 0);
        std::fill(m_closes.begin(), m_closes.end(), 0);
        m_taken.clear();
        m_free.resize(std::size_t(m_slots));
        for (int i = 0; i < m_slots; ++i)
            m_free[std::size_t(i)] = i;
        for (int r = m_pairs; r >= 1; --r) {
            const std::size_t j = m_taken.size();
            const double here = m_completions[std::size_t(r)][j];
            const double fresh = double(m_slots - int(j)) / m_slots * m_completions[std::size_t(r - 1)][j + 1];
            if (UnitDraw(random) * here < fresh) {
                const std::size_t pick = std::size_t(random.draw(int(m_free.size())));
                m_taken.push_back(m_free[pick]);
                m_free[pick] = m_free.back();
                m_free.pop_back();
                ++m_opens[std::size_t(m_taken.back())];
            } else {
                ++m_opens[std::size_t(m_taken[std::size_t(random.draw(int(m_taken.size())))])];
            }
        }
        for (int i = 0; i < m_pairs; ++i)
            ++m_closes[std::size_t(m_free[std::size_t(random.draw(int(m_free.size())))])];

        m_text.clear();
        for (int i = 0; i < m_slots; ++i) {
            if (i > 0)
                m_text.push_back(m_signs[std::size_t(i - 1)]);
            m_text.insert(m_text.end(), std::size_t(m_opens[std::size_t(i)]), u'(');
            char digits[16];
            const auto written = std::to_chars(digits, digits + sizeof digits, m_operands[std::size_t(i)]);
            m_text.insert(m_text.end(), digits, written.ptr);
            m_text.insert(m_text.end(), std::size_t(m_closes[std::size_t(i)]), u')');
        }
        return QStringView(m_text.data(), qsizetype(m_text.size()));
    }

private:
    int m_pairs;
    int m_largest;
    int m_slots;
    std::vector<std::vector<double>> m_completions;
    std::vector<int> m_opens;
    std::vector<int> m_closes;
    std::vector<char16_t> m_signs;
    std::vector<int> m_operands;
    std::vector<int> m_taken;
    std::vector<int> m_free;
    std::vector<char16_t> m_text;
};

// True when every answer text written with this separator reads back, with
// the sign of its value: nothing in it can pass for a digit, an exponent or
// a sign, and it is not cut.
bool ReadsBackWithItsSign(QStringView separator)
{
    if (separator.isEmpty() || separator.size() > kMaxDecimalSeparatorLength)
        return false;
    for (const QChar c : separator) {
        if (unsigned(c.unicode()) - u'0' <= 9u || c == u'E' || c == u'-')
            return false;
    }
    return true;
}

// A count of random numbers as a reader takes it in: 3500 个, 240 万个, 10.7 亿个.
QString DrawCount(double draws)
{
    if (draws >= 1e8)
        return QCoreApplication::translate("AdvancedBatch", "%1 亿个").arg(draws / 1e8, 0, 'f', 1);
    if (draws >= 1e4)
        return QCoreApplication::translate("AdvancedBatch", "%1 万个").arg(std::round(draws / 1e4), 0, 'f', 0);
    return QCoreApplication::translate("AdvancedBatch", "%1 个").arg(std::llround(draws));
}

} // namespace

int WritePassingAnswer(double value, const AdvancedBatchSettings &settings, QStringView decimalSeparator,
                       char16_t *answer)
{
    // The text's 15 digits keep a value's sign, so that only the test
    // against 1 needs the reading itself, unless the separator confuses it.
    const bool signKept = ReadsBackWithItsSign(decimalSeparator);
    if (signKept && settings.atLeastZero && value < 0)
        return 0;
    const int length = WriteGeneralNumber(value, decimalSeparator, answer);
    if (!signKept || settings.atLeastOne) {
        // A whole number below 1e15 is written digit for digit.
        const bool exact = std::abs(value) < 1e15 && value == std::floor(value);
        const std::optional<double> reading =
            exact ? std::optional<double>(value) : ReadGeneralNumber(QStringView(answer, length), decimalSeparator);
        if (!reading)
            return 0;
        if (settings.atLeastZero && *reading < 0)
            return 0;
        if (settings.atLeastOne && *reading < 1)
            return 0;
    }
    if (settings.integerOnly && !IsIntegerText(QString::fromRawData(reinterpret_cast<const QChar *>(answer), length)))
        return 0;
    return length;
}

long long AdvancedBatchWork::mostQuestions() const
{
    if (passed == 0)
        return 0;
    return static_cast<long long>(std::floor(kMaxBatchDraws / drawsPerQuestion()));
}

AdvancedBatchWork EstimateAdvancedBatchWork(const AdvancedBatchSettings &settings, int largest,
                                            const QString &decimalSeparator)
{
    AdvancedBatchWork work;
    const int operators = settings.operators;
    const int pairs = settings.pairs;
    // An operand drawn as 0 is drawn again: (largest + 1) / largest draws each.
    const double perAttempt = operators + 2.0 * pairs + (operators + 1.0) * (1.0 + 1.0 / largest);
    work.drawsPerCandidate = perAttempt / AttemptAcceptanceChance(operators, pairs);

    AcceptedExpressionSampler sampler(operators, pairs, largest);
    RandomSource random(0x2545F491u); // a sequence of its own
    while (work.sampled < kMaxAnswerSample && (work.sampled < kMinAnswerSample || work.passed < kAnswerSamplePasses)) {
        double value;
        char16_t answer[kGeneralNumberCapacity];
        work.passed += EvaluateExpressionValue(sampler.draw(random), value) && std::isfinite(value)
            && WritePassingAnswer(value, settings, decimalSeparator, answer) > 0;
        ++work.sampled;
    }
    return work;
}

void CheckAdvancedBatchWork(const AdvancedBatchSettings &settings, int wanted, int largest,
                            const QString &decimalSeparator)
{
    if (wanted <= 0)
        return;
    const AdvancedBatchWork work = EstimateAdvancedBatchWork(settings, largest, decimalSeparator);
    if (work.answerAcceptance() < kMinAnswerAcceptance) {
        throw UserError(QCoreApplication::translate("AdvancedBatch", "答案条件太严：按这些设置，%1 道随机算式中只有 %2 道的答案符合条件；"
                                       "请放宽答案条件，或调整运算符数量、括号数量和最大数限制")
                            .arg(work.sampled)
                            .arg(work.passed));
    }
    const long long most = work.mostQuestions();
    if (wanted > most) {
        const QString cost = QCoreApplication::translate("AdvancedBatch", "按这些设置，每道符合条件的题平均要用约 %1随机数，"
                                            "而随机数发生器在一次出题中只能可靠地提供约 %2")
                                 .arg(DrawCount(work.drawsPerQuestion()), DrawCount(kMaxBatchDraws));
        if (most < 1)
            throw UserError(cost + QCoreApplication::translate("AdvancedBatch", "；请减少括号数量或放宽答案条件"));
        throw UserError(QCoreApplication::translate("AdvancedBatch", "题量太大：") + cost
                        + QCoreApplication::translate("AdvancedBatch", "，最多能出 %1 道；请把题量减到 %1 道以内，或减少括号数量、放宽答案条件")
                              .arg(most));
    }
}

} // namespace numerelle
