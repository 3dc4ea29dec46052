/*
 * Checks which installed faces draw Chinese text when the requested family is missing, how wide
 * the glyphs of one of them are, and whether text drawn into a PDF can be extracted again. The
 * fixture fixes the locale before it creates the application, and the tests then share that one
 * application. Family names are compared exactly, so the expected fonts have to be installed.
 */
#include "../common/page_items.h"

#include "../common/programs.h"

#include "fonts/fontsetup.h"
#include "worksheet/layoutengine.h"
#include "render/pagepainter.h"
#include "worksheet/reporttemplate.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

class FontSetup : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The locale must not decide which face draws Chinese.
        setenv("LANG", "C", 1);
        // LC_ALL and LC_CTYPE take precedence over LANG, so either of them left set would undo the
        // line above. All three must be settled before the application starts.
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        EnsureGuiApplication();
    }
};

TEST_F(FontSetup, MissingChineseFamiliesMapToInstalledFacesUnderCLocale)
{
    EXPECT_EQ(ResolvedFamily(QStringLiteral("黑体")), QStringLiteral("WenQuanYi Zen Hei Mono"));
    EXPECT_EQ(ResolvedFamily(QStringLiteral("宋体")), QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(GlyphFamilies(QFont(QStringLiteral("黑体")), QStringLiteral("数学口算")),
              QStringList{QStringLiteral("WenQuanYi Zen Hei Mono")});
    EXPECT_EQ(GlyphFamilies(QFont(QStringLiteral("宋体")), QStringLiteral("姓名日期")),
              QStringList{QStringLiteral("AR PL UMing CN")});
    // The footer's Latin face takes its ideographs from the Chinese sans face.
    const QStringList footer = GlyphFamilies(QFont(QStringLiteral("Arial")), QStringLiteral("本页题量"));
    EXPECT_EQ(footer, QStringList{QStringLiteral("WenQuanYi Zen Hei Mono")});
    // Window text in the application font.
    EXPECT_EQ(GlyphFamilies(QGuiApplication::font(), QStringLiteral("请先出题")),
              QStringList{QStringLiteral("WenQuanYi Zen Hei")});
}

// Questions are padded with blanks to line up, which works only if blanks, digits and signs share
// one width: at 21 pixels that is 21 / 2 = 10.5, with an ideograph taking the full 21.
TEST_F(FontSetup, HeitiBlanksAndDigitsAreHalfWidth)
{
    QFont font(QStringLiteral("黑体"));
    font.setPixelSize(21);
    const QFontMetricsF metrics(font);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(' ')), 10.5);
    for (QChar c : QStringLiteral("0123456789+-=")) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(c), 10.5);
    }
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("数")), 21);
}

TEST_F(FontSetup, TextExtractedFromPdfIsTheTextDrawn)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    const QStringList questions{QStringLiteral(" 7+8="), QStringLiteral("12÷3="),
                                QStringLiteral("6×9=")};
    const ReportTemplate report = ReportTemplate::loadWorksheet();
    // Three questions, which is where the 3 in the expected footer text below comes from.
    const PreparedReport prepared = PrepareReport(report, int(questions.size()), AnswerFrom(questions));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the file before pdftotext opens it.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const PreparedPage &page = prepared.pages.front();
        // The layout counts 96 units to the inch and the writer 300 dots, so each unit becomes
        // 3.125 dots. The page layout has no margins, so the origin is the corner of the paper.
        PaintPreparedPage(painter, page, QPointF(0, 0), 300.0 / 96.0);
    }

    const QString text = QString::fromUtf8(numerelle::testcommon::ReaderOutput(pdftotext, {pdf, QStringLiteral("-")}));
    for (const QString &expected :
         {QStringLiteral("数学口算练习"), QStringLiteral("姓名:"), QStringLiteral("日期:"),
          QStringLiteral("完成记时:"), QStringLiteral("本页题量:3"), QStringLiteral("7+8="),
          QStringLiteral("12÷3="), QStringLiteral("6×9=")}) {
        SCOPED_TRACE(expected.toStdString());
        // Looks for each text anywhere in the output, as the extractor decides on order and
        // spacing. The first question is drawn with a leading blank but looked for without it.
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    }
}

} // namespace
