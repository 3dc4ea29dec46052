/*
 * Keeps worksheet lines as small entries holding offsets into two shared buffers, one for texts
 * and one for answers. New content goes in through store, and the entry records the offset it
 * returns. Reordering and alignment then touch entries only, while get, text and find work on the
 * blanks and the stored text together. The shuffle and alignment functions at the end are built on
 * these public methods.
 */
#include "questionlist.h"

#include "error.h"
#include "random.h"

#include <limits>
#include <stdexcept>

namespace numerelle {

void QuestionList::clear()
{
    // Only the sizes drop to 0; the buffers keep their memory for the next fill.
    m_entries.clear();
    m_texts.clear();
    m_answers.clear();
}

// Entries hold 32-bit offsets, so a text ending past 4294967295 is refused before anything is
// written. An offset stays right when the buffer moves as it grows. The text must not point into
// the same buffer, because growing comes before copying.
std::uint32_t QuestionList::store(detail::PodBuffer<char16_t> &buffer, QStringView text)
{
    const std::size_t at = buffer.size();
    if (at + std::size_t(text.size()) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("question list too large");
    buffer.append(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
    return std::uint32_t(at);
}

int QuestionList::append(QStringView line, QStringView answer)
{
    if (m_entries.size() >= std::size_t(std::numeric_limits<int>::max()))
        throw std::length_error("question list too large");
    // The entry is pushed last, so if either store throws, the list gains no line.
    Entry e;
    e.text = store(m_texts, line);
    e.textLength = std::uint32_t(line.size());
    e.blanks = 0;
    e.answer = store(m_answers, answer);
    e.answerLength = std::uint32_t(answer.size());
    m_entries.push_back(e);
    return count() - 1;
}

int QuestionList::find(QStringView line) const
{
    // Question texts hold no letters, so a case-insensitive comparison is all
    // that the locale-aware one would add.
    for (int i = 0; i < count(); ++i) {
        const int blanks = leadingBlanks(i);
        // Lengths include the blanks, so "3+4=" stored with two blanks matches "  3+4=" but not
        // "3+4=". Equal lengths also keep line[k] below within bounds.
        if (length(i) != line.size())
            continue;
        bool same = true;
        for (int k = 0; k < blanks && same; ++k)
            same = line[k] == u' ';
        if (same && storedText(i).compare(line.mid(blanks), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString QuestionList::get(int index) const
{
    checkIndex(index);
    const int blanks = leadingBlanks(index);
    const QStringView text = storedText(index);
    if (blanks == 0)
        return text.toString();
    // The string starts uninitialised; the fill and the copy together must cover exactly its
    // length.
    QString line(blanks + text.size(), Qt::Uninitialized);
    QChar *out = line.data();
    std::fill(out, out + blanks, QLatin1Char(' '));
    std::copy(text.begin(), text.end(), out + blanks);
    return line;
}

QString QuestionList::answer(int index) const
{
    checkIndex(index);
    const Entry &e = m_entries[std::size_t(index)];
    return QStringView(m_answers.data() + e.answer, qsizetype(e.answerLength)).toString();
}

// A replaced text or answer stays in its buffer unused; the batches replace
// nothing, so the waste is bounded by what callers write.
void QuestionList::setAnswer(int index, QStringView answer)
{
    checkIndex(index);
    // Stored before the entry changes, so the old answer survives if store throws.
    const std::uint32_t at = store(m_answers, answer);
    Entry &e = m_entries[std::size_t(index)];
    e.answer = at;
    e.answerLength = std::uint32_t(answer.size());
}

void QuestionList::replace(int index, QStringView line)
{
    checkIndex(index);
    const std::uint32_t at = store(m_texts, line);
    Entry &e = m_entries[std::size_t(index)];
    e.text = at;
    e.textLength = std::uint32_t(line.size());
    // The new line is taken whole; blanks left from an earlier alignment would be added in front
    // of it.
    e.blanks = 0;
}

void QuestionList::setLeadingBlanks(int index, int blanks)
{
    checkIndex(index);
    // Without the clamp a negative count would turn into a huge unsigned one.
    m_entries[std::size_t(index)].blanks = std::uint32_t(std::max(blanks, 0));
}

void QuestionList::exchange(int a, int b)
{
    checkIndex(a);
    checkIndex(b);
    // Both offsets stay valid because all entries share the same buffers; a == b changes nothing.
    std::swap(m_entries[std::size_t(a)], m_entries[std::size_t(b)]);
}

void QuestionList::setText(QStringView text)
{
    clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    // Each turn takes one line and its break. "a", CR LF, CR LF, "b" gives "a", "" and "b", while
    // a break at the very end adds no empty line.
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        append(text.sliced(start, end - start));
        // One CR, then one LF: CR LF is a single break, CR CR or LF LF are two.
        if (end < n && text[end] == u'\r')
            ++end;
        if (end < n && text[end] == u'\n')
            ++end;
        start = end;
    }
}

QString QuestionList::text() const
{
    // This sum must match what the second loop writes, as that loop checks no bounds: "1+1=" with
    // two blanks takes 4 + 2 + 2 = 8 units.
    qsizetype size = 0;
    for (int i = 0; i < count(); ++i)
        size += length(i) + 2;
    QString result(size, Qt::Uninitialized);
    QChar *out = result.data();
    for (int i = 0; i < count(); ++i) {
        const int blanks = leadingBlanks(i);
        out = std::fill_n(out, blanks, QLatin1Char(' '));
        const QStringView line = storedText(i);
        out = std::copy(line.begin(), line.end(), out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return result;
}

QStringList QuestionList::lines() const
{
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result.append(get(i));
    return result;
}

void QuestionList::swap(QuestionList &other) noexcept
{
    // Offsets only make sense with their own buffers, so all three must be exchanged together.
    m_entries.swap(other.m_entries);
    m_texts.swap(other.m_texts);
    m_answers.swap(other.m_answers);
}

void QuestionList::reserve(int lines, int unitsPerLine)
{
    // Negative arguments count as 0. No room is set aside for answers.
    m_entries.reserve(std::size_t(std::max(lines, 0)));
    m_texts.reserve(std::size_t(std::max(lines, 0)) * std::size_t(std::max(unitsPerLine, 0)));
}

void QuestionList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw UserError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void ShuffleQuestionList(QuestionList &list, RandomSource &random)
{
    // Takes one draw per line, i = 0 included; skipping that one would shift later draws from the
    // same source.
    const int n = list.count();
    for (int i = n - 1; i >= 0; --i)
        list.exchange(i, random.draw(n - 1));
}

void RightAlignQuestionList(QuestionList &list)
{
    // Existing blanks count towards the width, so aligning again never narrows the list. Texts of
    // 4 and 6 units without blanks get 2 and 0.
    int width = 0;
    for (int i = 0; i < list.count(); ++i)
        width = std::max(width, list.length(i));
    for (int i = 0; i < list.count(); ++i)
        list.setLeadingBlanks(i, width - int(list.storedText(i).size()));
}

} // namespace numerelle
