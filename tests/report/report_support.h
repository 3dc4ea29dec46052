#pragma once

#include "core/questionlist.h"
#include "report/layoutengine.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace numerelle::report::fixture {

// Creates the application object once (offscreen) and sets up the fonts.
void EnsureGuiApplication();

// "q0=", "q1=", ... one line per record.
QStringList NumberedQuestions(int count);

QuestionList ListOf(const QStringList &lines);

// Answers "daga" from `lines`, as the worksheet does.
GetValueHandler AnswerFrom(const QStringList &lines);

// The installed faces that supply the glyphs of `text` in `font`.
QStringList GlyphFamilies(QFont font, const QString &text);

// The items of `page` that came from `objectName`.
std::vector<const TextItem *> TextsOf(const PreparedPage &page, const QString &objectName);
std::vector<const LineItem *> LinesOf(const PreparedPage &page, const QString &objectName);

} // namespace numerelle::report::fixture
