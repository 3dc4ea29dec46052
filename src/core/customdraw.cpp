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
    Drawer(const CustomSpace &space, bool allowRepeats, RandomSource &random, const CustomDrawCheck &check,
           const CustomTakenTexts *taken)
        : m_space(space), m_rule(space.rule()), m_allowRepeats(allowRepeats), m_random(random), m_check(check),
          m_taken(allowRepeats || !taken || taken->isEmpty() ? nullptr : taken)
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
            CustomQuestion question = m_space.question(tuple, variant);
            if (isTaken(question))
                continue;
            draw.questions.push_back(std::move(question));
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
            CustomQuestion question = m_space.question(tuple, variant);
            if (isTaken(question))
                continue;
            draw.questions.push_back(std::move(question));
        }
        return draw;
    }

    // Draws ranks among the count texts in the order of enumeration, then
    // goes through the texts once and picks those ranks: random tries would
    // need too many draws, and keeping every text too much memory. Without
    // repeats the ranks come from a partial Fisher-Yates shuffle of
    // 0 .. count-1, kept sparse in a map; a rank whose text is already on the
    // sheet is passed over and the shuffle goes on, which leaves the ranks
    // uniform among the texts still free.
    CustomDraw byRanks(int texts, int wanted)
    {
        RankShuffle shuffle(m_random, texts, m_allowRepeats ? 0 : wanted);
        CustomDraw draw;
        // Texts already on the sheet could leave too few: only the texts
        // themselves tell how many are free.
        const bool tight = m_taken && texts - m_taken->size() < wanted;
        if (texts <= 65536 || texts / 2 <= wanted || tight) {
            // Few texts for the questions wanted: each text is written once
            // and shared by the questions that draw it.
            std::vector<int> ranks;
            if (!m_taken)
                ranks = drawRanks(shuffle, texts, wanted);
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
            if (!m_taken) {
                for (const int rank : ranks)
                    draw.questions.push_back(all[size_t(rank)]);
                return draw;
            }
            int free = 0;
            for (const CustomQuestion &question : all)
                free += !isTaken(question);
            if (free < wanted)
                throw UserError(QCoreApplication::translate("CustomQuestions", "与卷上其他题不重复的只有 %1 道, 要求 %2 道: 请放宽范围或允许重复")
                                    .arg(free)
                                    .arg(wanted));
            while (int(draw.questions.size()) < wanted) {
                const CustomQuestion &question = all[size_t(shuffle.next())];
                if (!isTaken(question))
                    draw.questions.push_back(question);
            }
            return draw;
        }

        // At least `wanted` texts are free. Every pass looks up the ranks
        // drawn since the last; for those already taken the shuffle goes on,
        // a few more than the free share says are needed, so that one or two
        // passes do. The first `wanted` free ones in the shuffle's order are
        // kept, as if drawn one by one.
        std::vector<int> ranks = drawRanks(shuffle, texts, wanted);
        std::vector<CustomQuestion> found(ranks.size());
        std::vector<bool> refused(ranks.size());
        size_t from = 0;
        int accepted = 0;
        for (;;) {
            std::vector<int> order(ranks.size() - from);
            std::iota(order.begin(), order.end(), int(from));
            std::sort(order.begin(), order.end(),
                      [&ranks](int x, int y) { return ranks[size_t(x)] < ranks[size_t(y)]; });
            if (!lookUp(ranks, order, found)) {
                draw.cancelled = true;
                return draw;
            }
            for (size_t i = from; i < ranks.size(); ++i) {
                refused[i] = isTaken(found[i]);
                accepted += !refused[i];
            }
            from = ranks.size();
            if (accepted >= wanted)
                break;
            const double freeShare = double(texts - m_taken->size()) / texts;
            const double more = std::ceil((wanted - accepted) / freeShare) + 16;
            const int count = int(std::min(more, double(texts) - double(ranks.size())));
            for (int i = 0; i < count; ++i)
                ranks.push_back(shuffle.next());
            found.resize(ranks.size());
            refused.resize(ranks.size());
        }
        draw.questions.reserve(size_t(wanted));
        for (size_t i = 0; i < ranks.size() && int(draw.questions.size()) < wanted; ++i)
            if (!refused[i])
                draw.questions.push_back(std::move(found[i]));
        return draw;
    }

private:
    // The ranks of a partial Fisher-Yates shuffle of 0 .. texts-1, one at a
    // time.
    class RankShuffle
    {
    public:
        RankShuffle(RandomSource &random, int texts, int expected) : m_random(random), m_texts(texts)
        {
            m_moved.reserve(size_t(expected) * 2);
        }
        int next()
        {
            const int i = m_drawn++;
            const int j = i + m_random.draw(m_texts - i);
            const int atI = at(i);
            const int rank = at(j);
            m_moved[j] = atI;
            return rank;
        }

    private:
        int at(int i) const
        {
            const auto it = m_moved.find(i);
            return it == m_moved.end() ? i : it->second;
        }
        RandomSource &m_random;
        int m_texts;
        int m_drawn = 0;
        std::unordered_map<int, int> m_moved;
    };

    std::vector<int> drawRanks(RankShuffle &shuffle, int texts, int wanted)
    {
        std::vector<int> ranks(static_cast<size_t>(wanted));
        for (int &rank : ranks)
            rank = m_allowRepeats ? m_random.draw(texts) : shuffle.next();
        return ranks;
    }

    // Writes found[k] for each k of order, which runs through ranks in
    // ascending order, in one pass over the texts; false when stopped.
    bool lookUp(const std::vector<int> &ranks, const std::vector<int> &order, std::vector<CustomQuestion> &found)
    {
        size_t next = 0; // in order
        long long rank = 0;
        long long tuples = 0;
        bool cancelled = false;
        int accepted[CustomSpace::kMaxVariants];
        m_space.forEachValid([&](const CustomTuple &tuple) {
            if ((++tuples & 0xFFFF) == 0 && m_check && !m_check(0)) {
                cancelled = true;
                return false;
            }
            const int weight = m_space.weight(tuple);
            while (next < order.size() && ranks[size_t(order[next])] < rank + weight) {
                if (weight == 1 && m_space.variants() == 1) {
                    found[size_t(order[next])] = m_space.question(tuple, 0);
                } else {
                    const int n = m_space.acceptedVariants(tuple, accepted);
                    Q_ASSERT(n == weight);
                    const int variant = accepted[ranks[size_t(order[next])] - rank];
                    found[size_t(order[next])] = m_space.question(tuple, variant);
                }
                ++next;
            }
            rank += weight;
            return next < order.size();
        });
        return !cancelled;
    }

    bool isTaken(const CustomQuestion &question) const { return m_taken && m_taken->contains(question.text); }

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
    const CustomTakenTexts *m_taken; // none when nothing is to be passed over
};

QString CountText(const CustomCount &count)
{
    return QString::number(count.value, 'f', 0);
}

// A most that an estimate allows, shown as roughly as the estimate but never
// above it.
QString MostText(int most)
{
    int scale = 1;
    while (most / scale >= 1000)
        scale *= 10;
    return QString::number(most / scale * scale);
}

} // namespace

int MaxEstimatedCustomDraw(const CustomSpace &space, const CustomCount &count, bool allowRepeats)
{
    const double pairs = space.tuples() * space.variants();
    // ExpectedAttempts solved for wanted, then checked with it, as rounding
    // can leave the bound one off.
    const double most = allowRepeats ? kMaxCustomDrawAttempts * count.value / pairs
                                     : -std::expm1(-kMaxCustomDrawAttempts / pairs) * count.value;
    int n = int(std::min(std::floor(most), double(kMaxCustomCount)));
    while (n > 0 && ExpectedAttempts(pairs, count.value, n, allowRepeats) > kMaxCustomDrawAttempts)
        --n;
    while (n < kMaxCustomCount && ExpectedAttempts(pairs, count.value, n + 1, allowRepeats) <= kMaxCustomDrawAttempts)
        ++n;
    return std::max(n, 0);
}

QString CustomRefusal(const CustomSpace &space, const CustomCount &count, int wanted, bool allowRepeats)
{
    const QString tuples = QString::number(space.tuples(), 'g', 3);
    if (count.value <= 0) {
        return count.estimate ? QCoreApplication::translate("CustomQuestions", "运算数的取值组合太多 (%1 种), 数不过来; 随机抽查 %2 种, 没有一种符合规则: 请缩小运算数的范围")
                                    .arg(tuples).arg(kCustomEstimateSamples)
                              : QCoreApplication::translate("CustomQuestions", "没有符合规则的题: 请放宽范围");
    }
    const QString about = count.estimate ? QCoreApplication::translate("CustomQuestions", "约 ") : QString();
    if (!allowRepeats && wanted > count.value) {
        return QCoreApplication::translate("CustomQuestions", "只有 %1%2 道不同的题, 要求 %3 道: 请放宽范围或允许重复")
            .arg(about, CountText(count)).arg(wanted);
    }
    if (count.estimate && wanted > MaxEstimatedCustomDraw(space, count, allowRepeats)) {
        return QCoreApplication::translate("CustomQuestions", "运算数的取值组合太多 (%1 种), 数不过来, 只能随机抽题: 符合规则的题估计约 %2 道, 抽出 %3 道太慢, 最多约 %4 道: 请减少题数或缩小运算数的范围")
            .arg(tuples, CountText(count)).arg(wanted).arg(MostText(MaxEstimatedCustomDraw(space, count, allowRepeats)));
    }
    return QString();
}

QString CustomEstimateNote(const CustomSpace &space, const CustomCount &count)
{
    if (!count.estimate)
        return QString();
    return QCoreApplication::translate("CustomQuestions", "估计值: 运算数的取值组合太多 (%1 种), 数不过来, 这是随机抽查 %2 种得出的; 只能随机抽题, 不重复时最多约 %3 道")
        .arg(QString::number(space.tuples(), 'g', 3)).arg(kCustomEstimateSamples).arg(MostText(MaxEstimatedCustomDraw(space, count, false)));
}

CustomDraw DrawCustomQuestions(const CustomSpace &space, const CustomCount &count, bool allowRepeats,
                               RandomSource &random, const CustomDrawCheck &check, const CustomTakenTexts *taken)
{
    // A rule that asks for nothing gives nothing, whatever its count.
    const int wanted = space.rule().count;
    if (wanted == 0)
        return {};
    const QString refusal = CustomRefusal(space, count, wanted, allowRepeats);
    if (!refusal.isEmpty())
        throw UserError(refusal);
    Drawer drawer(space, allowRepeats, random, check, taken);
    const double pairs = space.tuples() * space.variants();
    const double expected = ExpectedAttempts(pairs, count.value, wanted, allowRepeats);
    if (count.estimate)
        return drawer.byRejectionWide(wanted, expected);
    // Going through every tuple costs about as much as a few tries each, so
    // random tries win only when they need far fewer than there are tuples.
    // Random tries end only when enough texts are surely free of the sheet's.
    const bool roomy = allowRepeats || !taken || count.value - double(taken->size()) >= wanted;
    if (space.tuples() >= 65536 && space.tuples() <= kMaxExactCustomTuples && expected <= space.tuples() / 16 && roomy)
        return drawer.byRejectionExact(wanted);
    return drawer.byRanks(int(count.value), wanted);
}

CustomDraw DrawCustomQuestions(const CustomRule &rule, bool allowRepeats, RandomSource &random,
                               const CustomDrawCheck &check)
{
    const CustomSpace space(rule);
    return DrawCustomQuestions(space, SharedCustomCount(space), allowRepeats, random, check, nullptr);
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
        plan.counts.push_back(SharedCustomCount(plan.spaces.back()));
        const int wanted = plan.spaces.back().rule().count;
        const QString refusal = CustomRefusal(plan.spaces.back(), plan.counts.back(), wanted, settings.allowRepeats);
        if (!refusal.isEmpty())
            throw UserError(prefix + refusal);
        plan.total += wanted;
    }
    return plan;
}

bool AppendCustomQuestions(QuestionList &fresh, const CustomBatchPlan &plan, bool allowRepeats,
                           RandomSource &random, const std::function<bool(long long made)> &check,
                           CustomTakenTexts *taken)
{
    if (allowRepeats)
        taken = nullptr;
    long long done = 0;
    for (size_t i = 0; i < plan.spaces.size(); ++i) {
        CustomDrawCheck drawCheck;
        if (check)
            drawCheck = [&](int made) { return check(done + made); };
        CustomDraw draw;
        try {
            draw = DrawCustomQuestions(plan.spaces[i], plan.counts[i], allowRepeats, random, drawCheck, taken);
        } catch (const UserError &error) {
            if (plan.spaces.size() < 2)
                throw;
            throw UserError(QCoreApplication::translate("CustomQuestions", "第 %1 条规则: ").arg(i + 1) + error.message());
        }
        if (draw.cancelled)
            return false;
        const bool more = i + 1 < plan.spaces.size();
        for (const CustomQuestion &question : draw.questions) {
            fresh.append(question.text, question.answer);
            if (taken && more)
                taken->insert(question.text);
        }
        done += plan.spaces[i].rule().count;
    }
    return true;
}

} // namespace numerelle
