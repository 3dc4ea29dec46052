#include "advancedbatch.h"

#include "advancedbatchwork.h"
#include "batchfinish.h"
#include "error.h"
#include "expressionbuilder.h"
#include "integertext.h"
#include "numberformat.h"
#include "questionlist.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace numerelle {

namespace {

struct CheckedSettings
{
    int wanted = 0;
    int largest = 0;
};

bool AcceptableWork(int operators, int pairs)
{
    return ExpectedDrawsPerExpression(operators, pairs) <= kMaxExpectedDraws;
}

// Everything is read and checked before the list is touched. The largest
// number and the other settings matter only when questions are wanted.
CheckedSettings CheckSettings(const AdvancedBatchSettings &settings)
{
    CheckedSettings checked;
    checked.wanted = IntegerFromText(settings.countText);
    if (checked.wanted <= 0)
        return checked;
    if (checked.wanted > kMaxBatchQuestions)
        throw UserError(QCoreApplication::translate("AdvancedBatch", "题量超过上限(一次最多出 %1 道题)").arg(kMaxBatchQuestions));

    checked.largest = IntegerFromText(settings.largestText);
    if (checked.largest < 1)
        throw UserError(QCoreApplication::translate("AdvancedBatch", "最大数限制至少为 1，请调大最大数限制"));
    if (checked.largest > kMaxLargestOperand)
        throw UserError(QCoreApplication::translate("AdvancedBatch", "最大数限制不能超过 %1，请调小最大数限制").arg(kMaxLargestOperand));
    if (settings.operators < kMinOperators || settings.operators > kMaxOperators)
        throw UserError(QCoreApplication::translate("AdvancedBatch", "运算符数量必须在 %1 到 %2 之间").arg(kMinOperators).arg(kMaxOperators));
    if (settings.pairs < 0 || settings.pairs > kMaxPairs)
        throw UserError(QCoreApplication::translate("AdvancedBatch", "括号数量必须在 0 到 %1 之间").arg(kMaxPairs));
    if (!AcceptableWork(settings.operators, settings.pairs)) {
        throw UserError(QCoreApplication::translate("AdvancedBatch", "括号数量太多，几乎无法生成算式：%1 个运算符时括号最多 %2 对，请减少括号数量")
                            .arg(settings.operators)
                            .arg(MaxPairsFor(settings.operators)));
    }
    CheckAdvancedBatchWork(settings, checked.wanted, checked.largest,
                           settings.decimalSeparator.isEmpty() ? SystemDecimalSeparator()
                                                               : settings.decimalSeparator);
    return checked;
}

// The lines of a list by their texts, for the duplicate test: open
// addressing over line indexes with a tag of the hash beside each, so that
// a text is kept only once, in the list itself.
class LineIndex
{
public:
    LineIndex(const QuestionList &list, qsizetype expected) : m_list(list)
    {
        std::size_t capacity = 64;
        while (capacity < std::size_t(expected) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{kEmpty, 0});
    }

    // Asks for the slot where the search for this hash starts, so that the
    // memory is on its way while other work is done.
    void prefetch(std::size_t hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }

    // True when an equal line is in the list already.
    bool contains(QStringView text, std::size_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        const std::uint32_t tag = std::uint32_t(hash >> 32);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.line == kEmpty)
                return false;
            if (slot.tag == tag && m_list.storedText(int(slot.line)) == text)
                return true;
        }
    }

    // Records line, whose text has this hash and is not in the index yet.
    void insert(int line, std::size_t hash)
    {
        if (std::size_t(++m_count) * 2 > m_slots.size())
            rehash();
        place(std::uint32_t(line), hash);
    }

    static std::size_t hashOf(QStringView text)
    {
        // Four units at a time, each word mixed in by a multiply and a
        // shift, then a final mix so that both halves vary.
        constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
        const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
        qsizetype left = text.size();
        std::uint64_t h = 0xcbf29ce484222325ull ^ std::uint64_t(left);
        for (; left >= 4; left -= 4, p += 4) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            h = (h ^ word) * kMultiplier;
            h ^= h >> 31;
        }
        std::uint64_t tail = 0;
        for (; left > 0; --left)
            tail = (tail << 16) | *p++;
        h = (h ^ tail) * kMultiplier;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        return std::size_t(h);
    }

private:
    struct Slot
    {
        std::uint32_t line;
        std::uint32_t tag;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    void place(std::uint32_t line, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i].line != kEmpty)
            i = (i + 1) & mask;
        m_slots[i] = Slot{line, std::uint32_t(hash >> 32)};
    }

    void rehash()
    {
        std::vector<Slot> old(m_slots.size() * 2, Slot{kEmpty, 0});
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.line != kEmpty)
                place(slot.line, hashOf(m_list.storedText(int(slot.line))));
        }
    }

    const QuestionList &m_list;
    std::vector<Slot> m_slots;
    long long m_count = 0;
};

} // namespace

void CheckAdvancedBatchSettings(const AdvancedBatchSettings &settings)
{
    CheckSettings(settings);
}

int MaxPairsFor(int operators)
{
    int pairs = 0;
    while (pairs < kMaxPairs && AcceptableWork(operators, pairs + 1))
        ++pairs;
    return pairs;
}

BatchOutcome RunAdvancedBatch(QuestionList &list, const AdvancedBatchSettings &settings, RandomSource &random,
                              const BatchProgress &progress, AdvancedBatchStatistics *statistics)
{
    const CheckedSettings checked = CheckSettings(settings);
    const long long wanted = qMax(checked.wanted, 0);

    BatchOutcome outcome;
    outcome.wanted = int(wanted);
    if (progress && !progress(0, wanted)) {
        outcome.status = BatchOutcome::Status::Cancelled;
        return outcome;
    }

    QuestionList fresh;
    if (wanted == 0) {
        FinishBatch(list, fresh, settings.shuffle, random);
        return outcome;
    }

    const QString &separator =
        settings.decimalSeparator.isEmpty() ? SystemDecimalSeparator() : settings.decimalSeparator;
    ExpressionBuilder builder(settings.operators, settings.pairs, checked.largest);
    LineIndex seen(fresh, settings.avoidDuplicates ? qsizetype(wanted) : 0);
    std::vector<char16_t> question(builder.questionCapacity());

    // Progress is asked about every so many candidates or random numbers,
    // whichever comes first, so that slow settings stay responsive too.
    constexpr long long kCandidatesPerCheck = 1024;
    constexpr long long kDrawsPerCheck = 1 << 22;
    long long candidates = 0;
    long long nextCheckCandidates = kCandidatesPerCheck;
    long long nextCheckDraws = kDrawsPerCheck;
    long long lastNewCandidates = 0;
    long long lastNewDraws = 0;
    const auto record = [&] {
        if (statistics)
            *statistics = {candidates, builder.attempts(), builder.draws()};
    };
    long long accepted = 0;
    char16_t answer[kGeneralNumberCapacity];

    while (accepted < wanted) {
        if (progress && (candidates >= nextCheckCandidates || builder.draws() >= nextCheckDraws)) {
            nextCheckCandidates = candidates + kCandidatesPerCheck;
            nextCheckDraws = builder.draws() + kDrawsPerCheck;
            if (!progress(accepted, wanted)) {
                outcome.status = BatchOutcome::Status::Cancelled;
                record();
                return outcome;
            }
        }
        if (candidates - lastNewCandidates >= kStallCandidates
            || builder.draws() - lastNewDraws >= kStallDraws)
            break;

        const bool nested = builder.next(random);
        ++candidates;
        if (!nested)
            continue;
        double value;
        const QStringView text(question.data(), qsizetype(builder.writeQuestion(question.data(), value)));
        if (!std::isfinite(value))
            continue;
        // The table is far larger than the caches: its slot is fetched
        // while the answer is written.
        std::size_t hash = 0;
        if (settings.avoidDuplicates) {
            hash = LineIndex::hashOf(text);
            seen.prefetch(hash);
        }
        const int length = WritePassingAnswer(value, settings, separator, answer);
        if (length == 0)
            continue;
        const QStringView answerText(answer, length);

        // Question texts hold no letters: plain equality is the list's own comparison.
        if (settings.avoidDuplicates) {
            if (seen.contains(text, hash))
                continue;
            seen.insert(fresh.append(text, answerText), hash);
        } else {
            fresh.append(text, answerText);
        }
        ++accepted;
        lastNewCandidates = candidates;
        lastNewDraws = builder.draws();
    }

    record();
    FinishBatch(list, fresh, settings.shuffle, random);
    outcome.produced = int(accepted);
    return outcome;
}

} // namespace numerelle
