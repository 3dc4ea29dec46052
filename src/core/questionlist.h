#pragma once

#include <QString>
#include <QStringList>

namespace numerelle {

// The ordered lines of the current worksheet, one question per line, and
// beside each line its answer: the line itself never holds the answer. The
// answer follows its line through exchange and swap and stays when the line
// is replaced (the batches only realign lines); a line put in without one,
// by append or setText, has the empty answer.
class QuestionList
{
public:
    void clear();
    int append(const QString &line, const QString &answer = QString()); // index of the new line
    int find(const QString &line) const;        // first equal line, or -1
    int count() const { return int(m_lines.size()); }
    const QString &get(int index) const;        // UserError on a bad index
    const QString &answer(int index) const;     // UserError on a bad index
    void setAnswer(int index, const QString &answer);
    void replace(int index, const QString &line);
    void exchange(int a, int b);
    void setText(const QString &text);          // split at CR, LF or CR LF
    QString text() const;                       // each line followed by CR LF
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList &lines() const { return m_lines; }
    void swap(QuestionList &other) noexcept;    // exchanges the whole content

private:
    void checkIndex(int index) const;
    QStringList m_lines;
    QStringList m_answers;                      // as many as m_lines
};

// Swaps line i with Random(n - 1) for i = n-1 down to 0 (not a uniform shuffle;
// the worksheets of a given seed depend on exactly this rule).
void ShuffleQuestionList(QuestionList &list);

// Right-justifies every line, with U+0020 blanks, to the longest line's length
// in UTF-16 code units.
void RightAlignQuestionList(QuestionList &list);

} // namespace numerelle
