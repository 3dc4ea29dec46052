#pragma once

#include "../common/programs.h"

#include "worksheet/preparedpages.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

namespace numerelle::report::exportfixture {

// Worksheet geometry of the built-in template at its start: 6 columns,
// 28 rows of 34.01577 units, 168 questions a page.
constexpr int kColumns = 6;
constexpr int kRowsPerPage = 28;
constexpr int kQuestionsPerPage = kColumns * kRowsPerPage;

// The question of one record: operands, an operator of + - × ÷ and "=",
// right-aligned to 7 characters with leading blanks.
QString QuestionText(int record);

// Questions enough for `pages` pages: full pages and 7 on the last one, so
// that it ends with a full row and a row of one cell.
int QuestionsForPages(int pages);

// Pages put together item by item the way the worksheet lays them out:
// header title "数学口算练习", nameBlank "姓名:", dateBlank "日期:", timeBlank "完成记时:",
// the rule headerRule; per cell questionCell with the question and its answer line
// answerLine; the footer footerCount "本页题量:N    " with its rule along the top.
PreparedReport HandBuiltWorksheet(int questionCount, int columns = kColumns);

// The same questions prepared by the worksheet itself (refresh with the
// default settings and the given column count). Needs the GUI application.
PreparedReport PreparedWorksheet(int questionCount, int columns = kColumns);

using testcommon::ProcessResult;
using testcommon::ReadAll;
using testcommon::RunProgram;
using testcommon::WriteAll;

// Runs Debian's Python 3 on a script given as text, with arguments.
ProcessResult RunPython(const char *script, const QStringList &arguments);
// The JSON a Python script printed; fails the test when it printed none.
QJsonDocument PythonJson(const char *script, const QStringList &arguments);

bool HaveProgram(const QString &program);

// Has LibreOffice print the files to PDF, each as <name>.pdf in the folder
// "pdf" of `dir`, with a profile of its own in `dir`.
ProcessResult OfficeToPdf(const QString &dir, const QStringList &files);

// Texts of the report's cells (questionCell) on one page, by record order.
QStringList QuestionsOn(const PreparedPage &page);

} // namespace numerelle::report::exportfixture
