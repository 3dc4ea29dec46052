#include "questionlist.h"

#include "error.h"
#include "random.h"

#include <algorithm>

namespace numerelle {

void QuestionList::clear()
{
    m_lines.clear();
    m_answers.clear();
}

int QuestionList::append(const QString &line, const QString &answer)
{
    m_lines.append(line);
    m_answers.append(answer);
    return count() - 1;
}

int QuestionList::find(const QString &line) const
{
    // Question texts hold no letters, so a case-insensitive comparison is all
    // that the locale-aware one would add.
    for (int i = 0; i < count(); ++i) {
        if (m_lines[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QString &QuestionList::get(int index) const
{
    checkIndex(index);
    return m_lines[index];
}

const QString &QuestionList::answer(int index) const
{
    checkIndex(index);
    return m_answers[index];
}

void QuestionList::setAnswer(int index, const QString &answer)
{
    checkIndex(index);
    m_answers[index] = answer;
}

void QuestionList::replace(int index, const QString &line)
{
    checkIndex(index);
    m_lines[index] = line;
}

void QuestionList::exchange(int a, int b)
{
    checkIndex(a);
    checkIndex(b);
    if (a != b) {
        m_lines.swapItemsAt(a, b);
        m_answers.swapItemsAt(a, b);
    }
}

void QuestionList::setText(const QString &text)
{
    m_lines.clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        m_lines.append(text.mid(start, end - start));
        // One CR, then one LF: CR LF is a single break, CR CR or LF LF are two.
        if (end < n && text[end] == QLatin1Char('\r'))
            ++end;
        if (end < n && text[end] == QLatin1Char('\n'))
            ++end;
        start = end;
    }
    m_answers = QStringList(m_lines.size());
}

QString QuestionList::text() const
{
    qsizetype size = 0;
    for (const QString &line : m_lines)
        size += line.size() + 2;
    QString result;
    result.reserve(size);
    for (const QString &line : m_lines) {
        result += line;
        result += QLatin1String("\r\n");
    }
    return result;
}

void QuestionList::swap(QuestionList &other) noexcept
{
    m_lines.swap(other.m_lines);
    m_answers.swap(other.m_answers);
}

void QuestionList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw UserError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void ShuffleQuestionList(QuestionList &list)
{
    const int n = list.count();
    for (int i = n - 1; i >= 0; --i)
        list.exchange(i, Random(n - 1));
}

void RightAlignQuestionList(QuestionList &list)
{
    qsizetype width = 0;
    for (const QString &line : list.lines())
        width = std::max(width, line.size());
    for (int i = 0; i < list.count(); ++i) {
        const QString &line = list.get(i);
        if (line.size() < width)
            list.replace(i, QString(width - line.size(), QLatin1Char(' ')) + line);
    }
}

} // namespace numerelle
