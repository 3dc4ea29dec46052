#pragma once

// Set-up shared by the report tests and the benchmarks. Header only, with no
// test framework, so that bench/ can include it by path too.

#include "fonts/fontsetup.h"
#include "worksheet/layoutengine.h"
#include "worksheet/reporttemplate.h"
#include "worksheet/worksheet.h"
#include "core/questionlist.h"

#include <QGuiApplication>
#include <QStringList>
#include <QVariant>

namespace numerelle::testcommon {

// Creates the application object once (offscreen) and sets up the fonts.
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "numerelle_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    report::SetUpFonts();
}

// Answers "daga" from `lines`, as the worksheet does.
inline report::GetValueHandler AnswerFrom(const QStringList &lines)
{
    return [lines](const QString &name, int recNo, QVariant &value) {
        if (name.compare(QLatin1String("daga"), Qt::CaseInsensitive) == 0)
            value = lines.at(recNo);
    };
}

// The built-in template as the default refresh leaves it: six columns of
// "黑体" cells at 16 pt.
inline report::ReportTemplate SixColumnWorksheet()
{
    QuestionList one;
    one.append(QStringLiteral("1+1="));
    report::Worksheet worksheet;
    worksheet.refresh(one, report::WorksheetSettings());
    return worksheet.report();
}

} // namespace numerelle::testcommon
