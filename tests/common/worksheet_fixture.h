#pragma once

// Set-up shared by the report tests and the benchmarks. Header only, with no
// test framework, so that bench/ can include it by path too.

#include "render/fontsetup.h"
#include "worksheet/layoutengine.h"
#include "worksheet/reporttemplate.h"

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

// The built-in template set up as a refresh sets it for six columns of "黑体"
// cells; the cells keep the template's font size.
inline report::ReportTemplate SixColumnWorksheet()
{
    using namespace report;
    ReportTemplate report = ReportTemplate::loadWorksheet();
    auto *band = report.find<TemplateBand>(QStringLiteral("Band4"));
    band->columns = 6;
    band->columnWidth = band->width / 6;
    auto *memo = report.find<TemplateMemo>(QStringLiteral("Memo5"));
    memo->font.family = QStringLiteral("黑体");
    memo->top = band->height - memo->height - 2;
    auto *line = report.find<TemplateLine>(QStringLiteral("Line1"));
    line->width = band->columnWidth;
    line->top = band->height - 1;
    return report;
}

} // namespace numerelle::testcommon
