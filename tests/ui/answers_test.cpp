// The main window's answer-key check box: where it sits, what it adds to the
// preview, the totals, printing and export, and what it leaves alone.
#include "print_to_file.h"
#include "mainwindow_support.h"

#include "../common/programs.h"
#include "../common/qstring_printing.h"

#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "export/exportfile.h"
#include "../common/export_formats.h"
#include "window_controls.h"
#include "ui/mainwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using numerelle::QuestionList;
using numerelle::ui::SaveChoice;
using numerelle::ui::MainWindow;
using namespace numerelle::report;
using numerelle::testcommon::Format;
using namespace numerelle::uitest;
using numerelle::testcommon::PdfPageCount;

namespace {

// What a page shows, item by item, in a comparable form.
QStringList DisplayList(const PreparedPage &page)
{
    // Texts come first and then lines, in stored order, so two pages are equal only if order,
    // position, wording and font agree.
    QStringList out;
    for (const TextItem &t : page.texts) {
        out << QStringLiteral("%1|%2|%3,%4,%5,%6|%7|%8")
                   .arg(t.objectName, t.text)
                   .arg(t.rect.x())
                   .arg(t.rect.y())
                   .arg(t.rect.width())
                   .arg(t.rect.height())
                   .arg(t.font.family)
                   .arg(t.font.pixelSize);
    }
    for (const LineItem &l : page.lines)
        out << QStringLiteral("%1|%2,%3-%4,%5").arg(l.objectName).arg(l.from.x()).arg(l.from.y()).arg(l.to.x()).arg(l.to.y());
    return out;
}

std::vector<QStringList> DisplayLists(const PreparedReport &report, int from, int count)
{
    std::vector<QStringList> out;
    // Pages count from 0: DisplayLists(report, 0, 2) covers the two question pages and leaves out
    // the key behind them.
    for (int p = from; p < from + count; ++p)
        out.push_back(DisplayList(report.pages.at(size_t(p))));
    return out;
}

// Adds a worksheet of known size and a click on the check box to the shown window, so each test
// starts from the same two pages.
class AnswerKeyWindow : public ShownMainWindowWithFolder
{
protected:
    // 200 questions of four types, division with a remainder among them:
    // two pages with six columns.
    void makeWorksheet()
    {
        // A fixed seed draws the same questions in each run, which keeps the page and column
        // counts steady.
        numerelle::RandomSource random(808);
        numerelle::SimpleBatchSettings settings;
        // Types are numbered from 1 and the slots from 0, so type 16 fills slot 15. Four types at
        // 50 make the 200 questions.
        for (int type : {1, 13, 15, 16})
            settings.countTexts[size_t(type - 1)] = QStringLiteral("50");
        numerelle::RunSimpleBatch(list(), settings, random);
        // The batch fills only the list; the refresh lays it out and gives shown() its pages.
        window->refreshWorksheet();
        ASSERT_TRUE(shown());
        ASSERT_EQ(shown()->pageCount(), 2);
    }

    // Clicks 6 pixels from the left edge, on the box itself. The widget can be wider than its
    // caption, and a click in its middle might then miss the area a QCheckBox reacts to.
    void toggle() { QTest::mouseClick(ui().answerKeyCheck, Qt::LeftButton, {}, QPoint(6, ui().answerKeyCheck->height() / 2)); }
};

} // namespace

TEST_F(AnswerKeyWindow, TheCheckBoxSitsBetweenExportAndPrintAndStartsOff)
{
    QCheckBox *box = ui().answerKeyCheck;
    EXPECT_EQ(box->text(), QStringLiteral("附答案"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->parentWidget(), ui().toolbarPanel);
    EXPECT_TRUE(box->isVisible());
    const QRect area = box->geometry();
    EXPECT_GT(area.left(), ui().exportButton->geometry().right());
    // Measured by the size hint, since what must stay clear of the print button is the visible
    // caption, not the widget's full width.
    EXPECT_LT(area.left() + box->sizeHint().width(), ui().printButton->geometry().left());
    EXPECT_GE(area.top(), 0);
    // QRect::bottom() is top + height - 1, so the last row inside the panel is its height less
    // one.
    EXPECT_LE(area.bottom(), ui().toolbarPanel->height() - 1);
    EXPECT_LE(box->sizeHint().width(), area.width()); // the caption is whole

    // With no questions a change refreshes nothing.
    toggle();
    // The box still changes its state; it is the preview and the totals that stay as they were.
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(shown());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(AnswerKeyWindow, TogglingAddsAndRemovesTheKeyAndLeavesTheQuestionPagesAlone)
{
    makeWorksheet();
    // Kept for the whole test, so that the pages after each click can be compared with those
    // before the first.
    const auto questions = shown();
    const auto questionPages = DisplayLists(*questions, 0, 2);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 200 题,总页数: 2 页"));

    toggle();
    ASSERT_TRUE(ui().answerKeyCheck->isChecked());
    const auto both = shown();
    // A change must produce another report and not alter the one held here, or the comparison
    // below would compare the pages with themselves.
    ASSERT_NE(both, questions);
    ASSERT_EQ(both->pageCount(), 4);
    EXPECT_EQ(window->worksheet().preparedPages(), both);
    // The key adds pages but no questions: 200 stays while 2 pages become 4.
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 200 题,总页数: 4 页"));
    EXPECT_EQ(DisplayLists(*both, 0, 2), questionPages);

    // The key's longer lines take no more columns than the questions; every
    // question has its line, in order.
    int remainders = 0, record = 0;
    for (int p = 2; p < both->pageCount(); ++p) {
        const PreparedPage &key = both->pages[size_t(p)];
        EXPECT_LE(key.columns, questions->pages[0].columns);
        EXPECT_GE(key.columns, 1);
        for (const TextItem &item : key.texts) {
            if (item.objectName == QLatin1String("title")) {
                EXPECT_EQ(item.text, QStringLiteral("数学口算练习(答案)"));
            }
            if (item.objectName != QLatin1String("questionCell"))
                continue;
            // The counter runs on across the key pages, so a missing, repeated or misplaced
            // question breaks the match. The check for 200 after the loop catches a key that ends
            // early.
            EXPECT_EQ(item.record, record++);
            const QString &answer = list().answer(item.record);
            EXPECT_FALSE(answer.isEmpty());
            EXPECT_EQ(item.text, list().get(item.record) + answer);
            // contains() adds 1 for an answer written with the double ellipsis of a remainder. One
            // of the four types has such answers, hence 50.
            remainders += answer.contains(QStringLiteral("\u2026\u2026"));
        }
    }
    EXPECT_EQ(record, 200);
    EXPECT_EQ(remainders, 50);

    toggle();
    EXPECT_FALSE(ui().answerKeyCheck->isChecked());
    ASSERT_EQ(shown()->pageCount(), 2);
    EXPECT_EQ(DisplayLists(*shown(), 0, 2), questionPages);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 200 题,总页数: 2 页"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(AnswerKeyWindow, PrintingAndExportTakeTheKeyPagesToo)
{
    makeWorksheet();
    toggle();
    ASSERT_EQ(shown()->pageCount(), 4);

    const QString printed = QDir(dir.path()).filePath(QStringLiteral("printed.pdf"));
    // Stands in for the print dialog, which would otherwise wait for a user.
    window->setPrintDialogRunner(PrintingToPdf(printed));
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    // Printing goes on after the click returns; the file may be read only once the work has ended.
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_EQ(PdfPageCount(printed), 4);

    const QString exported = QDir(dir.path()).filePath(QStringLiteral("key.txt"));
    // The chooser refers to the local path, which has to live until the click below has used it.
    window->setSaveFileChooser([&](QWidget *, const QString &, const QStringList &) {
        return std::optional<SaveChoice>(SaveChoice{exported, exportFormatFilter(Format(".txt"))});
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A form feed separates the pages in the text file. Empty parts are skipped so that a feed at
    // the end does not count as a page.
    const QStringList pages = QString::fromUtf8(file.readAll()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    // Pages 0 and 1 hold questions and 2 and 3 the key, so the two checks sit on either side of
    // the border between them.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("答案")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("数学口算练习(答案)")));
    // A key line is the question followed directly by its answer, as "3+4=" and "7" would give
    // "3+4=7". Blanks at the ends of the question are not compared.
    const QString first = list().get(0).trimmed() + list().answer(0);
    EXPECT_TRUE(pages[2].contains(first) || pages[3].contains(first)) << first.toStdString();
    EXPECT_TRUE(boxes.boxes().empty());
}
