#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace numerelle {

class RandomSource;

namespace detail {

// A growable array of trivially copyable values on malloc and realloc, so
// that large buffers grow by remapping instead of copying and only the part
// written occupies memory.
template <typename T>
class PodBuffer
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer &other) { append(other.m_data, other.m_size); }
    PodBuffer(PodBuffer &&other) noexcept { swap(other); }
    PodBuffer &operator=(PodBuffer other) noexcept
    {
        swap(other);
        return *this;
    }
    ~PodBuffer() { std::free(m_data); }

    void swap(PodBuffer &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    std::size_t size() const { return m_size; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    void clear() { m_size = 0; }
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    void reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        void *grown = std::realloc(m_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
    }
    // Room for n more values, returned uninitialised at the end.
    T *grow(std::size_t n)
    {
        if (m_size + n > m_capacity)
            reserve(std::max(m_size + n, m_capacity + m_capacity / 2 + 64));
        T *end = m_data + m_size;
        m_size += n;
        return end;
    }
    void append(const T *values, std::size_t n)
    {
        if (n > 0)
            std::memcpy(grow(n), values, n * sizeof(T));
    }
    void push_back(const T &value) { *grow(1) = value; }

private:
    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace detail

// The ordered lines of the current worksheet, one question per line, and
// beside each line its answer: the line itself never holds the answer. The
// answer follows its line through exchange and swap and stays when the line
// is replaced (the batches only realign lines); a line put in without one,
// by append or setText, has the empty answer.
//
// All texts live in one buffer and all answers in another; a line records
// where its text starts and how many blanks stand in front of it, so the
// alignment is a number per line, not a copy of the text.
class QuestionList
{
public:
    void clear();
    int append(QStringView line, QStringView answer = {}); // index of the new line
    int append(const QString &line, const QString &answer = QString())
    {
        return append(QStringView(line), QStringView(answer));
    }
    int find(QStringView line) const;           // first equal line, or -1
    int find(const QString &line) const { return find(QStringView(line)); }
    int count() const { return int(m_entries.size()); }
    QString get(int index) const;               // UserError on a bad index
    QString answer(int index) const;            // UserError on a bad index
    void setAnswer(int index, QStringView answer);
    void setAnswer(int index, const QString &answer) { setAnswer(index, QStringView(answer)); }
    void replace(int index, QStringView line);
    void replace(int index, const QString &line) { replace(index, QStringView(line)); }
    void exchange(int a, int b);
    void setText(QStringView text);             // split at CR, LF or CR LF
    void setText(const QString &text) { setText(QStringView(text)); }
    QString text() const;                       // each line followed by CR LF
    bool isEmpty() const { return m_entries.size() == 0; }
    QStringList lines() const;                  // every get(i) in order
    void swap(QuestionList &other) noexcept;    // exchanges the whole content

    // A line as the two parts that get() joins, for callers that write lines
    // without building them: the blanks in front, and the text after them.
    int leadingBlanks(int index) const { return int(m_entries[std::size_t(index)].blanks); }
    QStringView storedText(int index) const
    {
        const Entry &e = m_entries[std::size_t(index)];
        return QStringView(m_texts.data() + e.text, qsizetype(e.textLength));
    }
    int length(int index) const
    {
        const Entry &e = m_entries[std::size_t(index)];
        return int(e.blanks + e.textLength);
    }
    // Puts blanks in front of a line's text (replacing those put before);
    // the text itself is unchanged.
    void setLeadingBlanks(int index, int blanks);

    // Room for this many lines with about this many units of text each.
    void reserve(int lines, int unitsPerLine);

private:
    struct Entry
    {
        std::uint32_t text;
        std::uint32_t textLength;
        std::uint32_t blanks;
        std::uint32_t answer;
        std::uint32_t answerLength;
    };
    void checkIndex(int index) const;
    static std::uint32_t store(detail::PodBuffer<char16_t> &buffer, QStringView text);

    detail::PodBuffer<Entry> m_entries;
    detail::PodBuffer<char16_t> m_texts;
    detail::PodBuffer<char16_t> m_answers;
};

// Swaps line i with a draw from n - 1 for i = n-1 down to 0 (not a uniform
// shuffle; the worksheets of a given seed depend on exactly this rule).
void ShuffleQuestionList(QuestionList &list, RandomSource &random);

// Right-justifies every line, with U+0020 blanks, to the longest line's length
// in UTF-16 code units.
void RightAlignQuestionList(QuestionList &list);

} // namespace numerelle
