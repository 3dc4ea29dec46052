#include "customdraw.h"

#include "batchfinish.h"
#include "error.h"
#include "questionlist.h"
#include "random.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace numerelle {

namespace {

// Expected tries to draw wanted texts by trying random (tuple, variant)
// pairs, each accepted with the chance texts / pairs.
double ExpectedAttempts(double pairs, double texts, int wanted, bool allowRepeats)
{
    if (texts <= 0)
        return std::numeric_limits<double>::infinity();
    if (allowRepeats)
        return wanted * pairs / texts;
    if (wanted >= texts)
        return std::numeric_limits<double>::infinity();
    // The sum over the draws of pairs / (texts - drawn so far).
    return -pairs * std::log1p(-wanted / texts);
}

struct WideHash
{
    size_t operator()(CustomValue v) const
    {
        const std::uint64_t h = std::uint64_t(v) * 0x9e3779b97f4a7c15ull ^ std::uint64_t(v >> 64);
        return size_t(h ^ (h >> 29));
    }
};

class Drawer
{
public:
    Drawer(const CustomSpace &space, bool allowRepeats, RandomSource &random, const CustomDrawCheck &check)
        : m_space(space), m_rule(space.rule()), m_allowRepeats(allowRepeats), m_random(random), m_check(check)
    {
    }

    // Exact count below 2^31: one draw picks a whole (tuple, variant)
    // pair, the last operand varying fastest, the variant within it.
    CustomDraw byRejectionExact(int wanted)
    {
        const int variants = m_space.variants();
        const int pairs = int(m_space.tuples()) * variants;
        std::unordered_set<int> drawn;
        if (!m_allowRepeats)
            drawn.reserve(size_t(wanted));
        CustomDraw draw;
        draw.questions.reserve(size_t(wanted));
        CustomTuple tuple;
        long long attempts = 0;
        while (int(draw.questions.size()) < wanted) {
            if ((++attempts & 0xFFF) == 0 && !keepGoing(draw))
                return draw;
            const int pair = m_random.draw(pairs);
            int rest = pair / variants;
            for (int j = m_space.operands() - 1; j >= 0; --j) {
                const CustomRange &range = m_rule.ranges[j];
                tuple.operands[j] = range.value(rest % range.size());
                rest /= range.size();
            }
            const int variant = pair % variants;
            if (!m_space.evaluate(tuple) || !m_space.accepts(tuple, variant))
                continue;
            if (!m_allowRepeats && !drawn.insert(pair).second)
                continue;
            draw.questions.push_back(m_space.question(tuple, variant));
        }
        return draw;
    }

    // Too many pairs for one draw: each operand's value is drawn by
    // itself, a first, then the variant.
    CustomDraw byRejectionWide(int wanted, double expected)
    {
        const int variants = m_space.variants();
        const double limit = 4 * expected + 1e6;
        std::unordered_set<CustomValue, WideHash> drawn;
        if (!m_allowRepeats)
            drawn.reserve(size_t(wanted));
        CustomDraw draw;
        draw.questions.reserve(size_t(wanted));
        CustomTuple tuple;
        double attempts = 0;
        while (int(draw.questions.size()) < wanted && attempts < limit) {
            if ((std::uint64_t(++attempts) & 0xFFF) == 0 && !keepGoing(draw))
                return draw;
            CustomValue key = 0;
            for (int j = 0; j < m_space.operands(); ++j) {
                const CustomRange &range = m_rule.ranges[j];
                const int index = m_random.draw(range.size());
                tuple.operands[j] = range.value(index);
                key = key * CustomValue(std::uint64_t(range.size())) + CustomValue(std::uint64_t(index));
            }
            const int variant = m_random.draw(variants);
            key = key * CustomValue(std::uint64_t(variants)) + CustomValue(std::uint64_t(variant));
            if (!m_space.evaluate(tuple) || !m_space.accepts(tuple, variant))
                continue;
            if (!m_allowRepeats && !drawn.insert(key).second)
                continue;
            draw.questions.push_back(m_space.question(tuple, variant));
        }
        return draw;
    }

    // Draws ranks among the count texts in the order of enumeration, then
    // goes through the texts once and picks those ranks: random tries would
    // need too many draws, and keeping every text too much memory. Without repeats the
    // ranks come from a partial Fisher-Yates shuffle of 0 .. count-1, kept
    // sparse in a map.
    CustomDraw byRanks(int texts, int wanted)
    {
        std::vector<int> ranks(static_cast<size_t>(wanted));
        if (m_allowRepeats) {
            for (int &rank : ranks)
                rank = m_random.draw(texts);
        } else {
            std::unordered_map<int, int> moved;
            moved.reserve(size_t(wanted) * 2);
            auto at = [&moved](int i) {
                const auto it = moved.find(i);
                return it == moved.end() ? i : it->second;
            };
            for (int i = 0; i < wanted; ++i) {
                const int j = i + m_random.draw(texts - i);
                const int atI = at(i);
                ranks[size_t(i)] = at(j);
                moved[j] = atI;
            }
        }
        CustomDraw draw;
        if (texts <= 65536 || texts / 2 <= wanted) {
            // Few texts for the questions wanted: each text is written once
            // and shared by the questions that draw it.
            std::vector<CustomQuestion> all;
            all.reserve(size_t(texts));
            int accepted[CustomSpace::kMaxVariants];
            long long tuples = 0;
            m_space.forEachValid([&](const CustomTuple &tuple) {
                if ((++tuples & 0xFFFF) == 0 && m_check && !m_check(0)) {
                    draw.cancelled = true;
                    return false;
                }
                const int n = m_space.acceptedVariants(tuple, accepted);
                for (int v = 0; v < n; ++v)
                    all.push_back(m_space.question(tuple, accepted[v]));
                return true;
            });
            if (draw.cancelled)
                return draw;
            Q_ASSERT(int(all.size()) == texts);
            draw.questions.reserve(size_t(wanted));
            for (const int rank : ranks)
                draw.questions.push_back(all[size_t(rank)]);
            return draw;
        }

        std::vector<int> order(static_cast<size_t>(wanted));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&ranks](int x, int y) { return ranks[size_t(x)] < ranks[size_t(y)]; });

        draw.questions.resize(size_t(wanted));
        size_t next = 0; // in order
        long long rank = 0;
        long long tuples = 0;
        int accepted[CustomSpace::kMaxVariants];
        m_space.forEachValid([&](const CustomTuple &tuple) {
            if ((++tuples & 0xFFFF) == 0 && m_check && !m_check(0)) {
                draw.cancelled = true;
                return false;
            }
            const int weight = m_space.weight(tuple);
            while (next < order.size() && ranks[size_t(order[next])] < rank + weight) {
                if (weight == 1 && m_space.variants() == 1) {
                    draw.questions[size_t(order[next])] = m_space.question(tuple, 0);
                } else {
                    const int n = m_space.acceptedVariants(tuple, accepted);
                    Q_ASSERT(n == weight);
                    const int variant = accepted[ranks[size_t(order[next])] - rank];
                    draw.questions[size_t(order[next])] = m_space.question(tuple, variant);
                }
                ++next;
            }
            rank += weight;
            return next < order.size();
        });
        if (draw.cancelled)
            draw.questions.clear();
        return draw;
    }

private:
    bool keepGoing(CustomDraw &draw)
    {
        if (!m_check || m_check(int(draw.questions.size())))
            return true;
        draw.cancelled = true;
        draw.questions.clear();
        return false;
    }

    const CustomSpace &m_space;
    const CustomRule &m_rule;
    bool m_allowRepeats;
    RandomSource &m_random;
    const CustomDrawCheck &m_check;
};

QString CountText(const CustomCount &count)
{
    return QString::number(count.value, 'f', 0);
}

} // namespace

QString CustomRefusal(const CustomSpace &space, const CustomCount &count, int wanted, bool allowRepeats)
{
    if (count.value <= 0) {
        return count.estimate ? QCoreApplication::translate("CustomQuestions", "抽样中没有找到符合规则的题: 请放宽范围")
                              : QCoreApplication::translate("CustomQuestions", "没有符合规则的题: 请放宽范围");
    }
    const QString about = count.estimate ? QCoreApplication::translate("CustomQuestions", "约 ") : QString();
    if (!allowRepeats && wanted > count.value) {
        return QCoreApplication::translate("CustomQuestions", "只有 %1%2 道不同的题, 要求 %3 道: 请放宽范围或允许重复")
            .arg(about, CountText(count)).arg(wanted);
    }
    if (count.estimate) {
        const double pairs = space.tuples() * space.variants();
        if (ExpectedAttempts(pairs, count.value, wanted, allowRepeats) > kMaxCustomDrawAttempts) {
            return QCoreApplication::translate("CustomQuestions", "符合规则的题只有约 %1 道, 散在 %2 种取值中, 抽出 %3 道太慢: 请缩小范围")
                .arg(CountText(count), QString::number(space.tuples(), 'g', 3)).arg(wanted);
        }
    }
    return QString();
}

CustomDraw DrawCustomQuestions(const CustomSpace &space, const CustomCount &count, bool allowRepeats,
                               RandomSource &random, const CustomDrawCheck &check)
{
    // A rule that asks for nothing gives nothing, whatever its count.
    const int wanted = space.rule().count;
    if (wanted == 0)
        return {};
    const QString refusal = CustomRefusal(space, count, wanted, allowRepeats);
    if (!refusal.isEmpty())
        throw UserError(refusal);
    Drawer drawer(space, allowRepeats, random, check);
    const double pairs = space.tuples() * space.variants();
    const double expected = ExpectedAttempts(pairs, count.value, wanted, allowRepeats);
    if (count.estimate)
        return drawer.byRejectionWide(wanted, expected);
    // Going through every tuple costs about as much as a few tries each, so
    // random tries win only when they need far fewer than there are tuples.
    if (space.tuples() >= 65536 && space.tuples() <= kMaxExactCustomTuples && expected <= space.tuples() / 16)
        return drawer.byRejectionExact(wanted);
    return drawer.byRanks(int(count.value), wanted);
}

CustomDraw DrawCustomQuestions(const CustomRule &rule, bool allowRepeats, RandomSource &random,
                               const CustomDrawCheck &check)
{
    const CustomSpace space(rule);
    return DrawCustomQuestions(space, CountCustomQuestions(space), allowRepeats, random, check);
}

CustomBatchPlan PlanCustomBatch(const CustomBatchSettings &settings)
{
    CustomBatchPlan plan;
    for (int i = 0; i < settings.rules.size(); ++i) {
        const QString prefix =
            settings.rules.size() > 1 ? QCoreApplication::translate("CustomQuestions", "第 %1 条规则: ").arg(i + 1) : QString();
        CustomRule rule;
        try {
            rule = ParseCustomRule(settings.rules[i]);
        } catch (const UserError &error) {
            throw UserError(prefix + error.message());
        }
        // Asking for nothing, it is neither counted nor refused.
        if (rule.count == 0)
            continue;
        plan.spaces.emplace_back(rule);
        plan.counts.push_back(CountCustomQuestions(plan.spaces.back()));
        const int wanted = plan.spaces.back().rule().count;
        const QString refusal = CustomRefusal(plan.spaces.back(), plan.counts.back(), wanted, settings.allowRepeats);
        if (!refusal.isEmpty())
            throw UserError(prefix + refusal);
        plan.total += wanted;
    }
    return plan;
}

bool AppendCustomQuestions(QuestionList &fresh, const CustomBatchPlan &plan, bool allowRepeats,
                           RandomSource &random, const std::function<bool(long long made)> &check)
{
    long long done = 0;
    for (size_t i = 0; i < plan.spaces.size(); ++i) {
        CustomDrawCheck drawCheck;
        if (check)
            drawCheck = [&](int made) { return check(done + made); };
        const CustomDraw draw = DrawCustomQuestions(plan.spaces[i], plan.counts[i], allowRepeats, random, drawCheck);
        if (draw.cancelled)
            return false;
        for (const CustomQuestion &question : draw.questions)
            fresh.append(question.text, question.answer);
        done += plan.spaces[i].rule().count;
    }
    return true;
}

} // namespace numerelle
