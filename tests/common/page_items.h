#pragma once

#include "../common/qstring_printing.h"
#include "../common/question_lists.h"
#include "../common/worksheet_fixture.h"

#include "core/questionlist.h"
#include "worksheet/layoutengine.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace numerelle::report::fixture {

using testcommon::AnswerFrom;
using testcommon::EnsureGuiApplication;
using testcommon::ListOf;

// "q0=", "q1=", ... one line per record.
QStringList NumberedQuestions(int count);

// The installed faces that supply the glyphs of `text` in `font`.
QStringList GlyphFamilies(QFont font, const QString &text);

// The items of `page` that came from `objectName`.
std::vector<const TextItem *> TextsOf(const PreparedPage &page, const QString &objectName);
std::vector<const LineItem *> LinesOf(const PreparedPage &page, const QString &objectName);

} // namespace numerelle::report::fixture
