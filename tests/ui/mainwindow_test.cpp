// The main window end to end: the question-type dialog opened from the
// toolbar, both batches, the worksheet commands and the status texts.
#include "mainwindow_support.h"

#include "form_geometry.h"
#include "core/questionlist.h"
#include "fonts/fontsetup.h"
#include "worksheet/reporttemplate.h"
#include "worksheet/worksheetvalues.h"
#include "window_controls.h"
#include "ui/mainwindow.h"
#include "ui/messageboxes.h"
#include "ui/questiontypedialog.h"

#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <memory>

using numerelle::QuestionList;
using numerelle::ui::QuestionTypeDialog;
using numerelle::ui::MainWindow;
using namespace numerelle::uitest;

namespace {

// The height a row has before any row-spacing click. One click moves it by 5, so the zoom test
// expects 39.01577 after a step up and 29.01577 after two steps down from there.
constexpr double kStartRowHeight = 34.01577;

// Each test gets its own fixture object and so its own window, list and recorded boxes. The
// helpers drive the window by mouse and key events, so a test passes through the same handlers as
// a user's input.
class MainWindowTest : public ShownMainWindow
{
protected:
    // Reads the height from the worksheet's question band, not from the prepared pages, so it also
    // has an answer while the list is empty and there are no pages.
    double rowHeight()
    {
        return window->worksheet().questionBand()->height;
    }

    // Opens the dialog with "开始出题" and runs `step` on it while it is
    // modal; returns once the dialog has closed.
    void withDialog(std::function<void(QuestionTypeDialog *)> step)
    {
        // The step has to be registered before the click: the click opens the modal dialog and
        // does not return until it has closed, so a step registered afterwards would come too
        // late.
        WhenShown<QuestionTypeDialog>(std::move(step));
        QTest::mouseClick(ui().newQuestionsButton, Qt::LeftButton);
    }

    // Replaces a box's text by typing, as a user would.
    static void type(QLineEdit *box, const char *keys)
    {
        // Selecting all and pressing Backspace empties the box first, so the keys replace the old
        // text instead of joining it. Typing sends key events, which setText() would not, and the
        // "2a0" case depends on a key being refused.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(keys));
    }

    // Runs a simple batch with the given count for type 1 and the other boxes left at their
    // defaults. The new batch replaces the list, and "0" leaves it empty. The dialog has closed by
    // the time this returns, so callers can read the list and preview at once.
    void makeSimpleWorksheet(const char *type1Count)
    {
        // Capturing by reference is sound here because withDialog() returns after the dialog has
        // closed, while the captured argument still exists.
        withDialog([&](QuestionTypeDialog *dialog) {
            type(QuestionTypeDialogControls(*dialog).countBox(1), type1Count);
            QTest::mouseClick(QuestionTypeDialogControls(*dialog).simpleGenerateButton, Qt::LeftButton);
        });
    }
};

TEST_F(MainWindowTest, StartsEmptyAndEveryCommandButTheDialogDoesNothing)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Numerelle"));
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("100%"));
    EXPECT_EQ(ui().preview->pageCount(), 0);
    EXPECT_EQ(ui().fontCombo->currentText(), QStringLiteral("黑体"));
    EXPECT_EQ(window->worksheetSettings().fontFamily, QStringLiteral("黑体"));
    EXPECT_EQ(ui().fontSizeSpin->value(), 16);
    EXPECT_EQ(ui().columnsSpin->value(), 6);
    EXPECT_EQ(ui().fontSizeSpin->minimum(), 1);
    EXPECT_EQ(ui().columnsSpin->minimum(), 1);
    using Buttons = std::initializer_list<QAbstractButton *>;
    // A button whose icon could not be loaded still works, so the pixmap is checked for being
    // non-null. The object name in the message tells which button lacks its picture.
    for (QAbstractButton *button : Buttons{ui().newQuestionsButton, ui().printButton, ui().actualSizeButton,
                                           ui().zoomInButton, ui().zoomOutButton, ui().widerRowsButton,
                                           ui().narrowerRowsButton, ui().exportButton})
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << button->objectName().toStdString();

    for (QAbstractButton *button : Buttons{ui().widerRowsButton, ui().narrowerRowsButton, ui().actualSizeButton,
                                           ui().zoomInButton, ui().zoomOutButton, ui().printButton, ui().exportButton})
        QTest::mouseClick(button, Qt::LeftButton);
    // These two change settings rather than press commands. With an empty list a changed font size
    // or column count must still produce no page and leave the prompt in the totals label.
    QTest::keyClick(ui().fontSizeSpin, Qt::Key_Up);
    QTest::keyClick(ui().columnsSpin, Qt::Key_Down);
    window->refreshWorksheet();

    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("100%"));
    EXPECT_EQ(ui().preview->zoom(), 1.0);
    EXPECT_EQ(ui().preview->pageCount(), 0);
    EXPECT_DOUBLE_EQ(rowHeight(), kStartRowHeight);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindowTest, SimpleBatchFromTheDialogFillsTheListAndThePreview)
{
    // A QPointer turns null when its object is deleted, so it tells a destroyed dialog from one
    // that is merely hidden.
    QPointer<QuestionTypeDialog> opened;
    QPoint dialogCentre;
    withDialog([&](QuestionTypeDialog *dialog) {
        opened = dialog;
        // The centre is stored while the dialog is on screen, since the dialog no longer exists
        // when it is compared with the window's centre below.
        dialogCentre = dialog->frameGeometry().center();
        const QuestionTypeDialogControls f(*dialog);
        type(f.countBox(1), "2a0");      // the letter is dropped: 20
        type(f.countBox(13), "30");        // type 13
        EXPECT_EQ(f.countBox(1)->text(), QStringLiteral("20"));
        QTest::mouseClick(f.simpleGenerateButton, Qt::LeftButton);
    });

    EXPECT_TRUE(opened.isNull()) << "the dialog is destroyed once it has closed";
    // The horizontal and vertical distances are added, so 2 pixels off each way still passes and 3
    // each way does not.
    EXPECT_LE((dialogCentre - window->frameGeometry().center()).manhattanLength(), 4);
    // 20 questions of type 1 and 30 of type 13 make 50. Had the letter in "2a0" spoilt the count,
    // this would fail first, before get(0) is used.
    ASSERT_EQ(list().count(), 50);
    const int width = int(list().get(0).size());
    int multiplications = 0;
    for (const QString &line : list().lines()) {
        EXPECT_EQ(line.size(), width);
        // The test result counts as 0 or 1, so this counts lines holding a multiplication sign,
        // not the signs themselves. The 30 expected are exactly the type 13 questions.
        multiplications += line.contains(QChar(0x00D7));
    }
    EXPECT_EQ(multiplications, 30);
    EXPECT_EQ(ui().preview->pageCount(), 1);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 50 题,总页数: 1 页"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindowTest, EveryOpeningStartsFromTheDefaultsAndTheCloseBoxChangesNothing)
{
    withDialog([](QuestionTypeDialog *dialog) {
        // Both changes differ from the defaults, a count of 9 against 0 and shuffling off against
        // on, so anything carried over to the second opening would show there.
        type(QuestionTypeDialogControls(*dialog).countBox(1), "9");
        QuestionTypeDialogControls(*dialog).simpleShuffleCheck->setChecked(false);
        dialog->close();
    });
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));

    withDialog([](QuestionTypeDialog *dialog) {
        EXPECT_EQ(QuestionTypeDialogControls(*dialog).countBox(1)->text(), QStringLiteral("0"));
        EXPECT_TRUE(QuestionTypeDialogControls(*dialog).simpleShuffleCheck->isChecked());
        EXPECT_EQ(QuestionTypeDialogControls(*dialog).modeTabs->currentIndex(), 0);
        dialog->close();
    });
}

TEST_F(MainWindowTest, AConversionErrorKeepsListPreviewAndDialogAsTheyWere)
{
    makeSimpleWorksheet("10");
    const QStringList before = list().lines();
    // Keeping this pointer also keeps the old pages alive, so newly prepared pages cannot land at
    // the same address and pass for the old ones in the comparison below.
    const auto pagesBefore = ui().preview->pages();
    const QString totalsBefore = ui().totalsLabel->text();

    bool stayedOpen = false;
    withDialog([&](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        // A valid entry stands before the bad one. If the batch put type 2's questions in the list
        // before it reached type 11, the comparison with the old lines would catch it.
        type(f.countBox(2), "4");
        type(f.countBox(11), "5a"); // type 11 takes letters
        QTest::mouseClick(f.simpleGenerateButton, Qt::LeftButton);
        // The dialog is looked at once no work is running, so that its state is final. An ASSERT
        // inside a lambda leaves just the lambda, not the test.
        ASSERT_TRUE(WaitForWork(dialog->work()));
        // Visibility is noted here and checked outside, because the dialog is gone once
        // withDialog() returns.
        stayedOpen = dialog->isVisible();
        EXPECT_EQ(f.countBox(2)->text(), QStringLiteral("4"));
        EXPECT_EQ(f.countBox(11)->text(), QStringLiteral("5a"));
        dialog->close();
    });

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("“20-100加法(数字在10以上)”的题数：“5a”不是有效的整数。"));
    EXPECT_EQ(box.title, numerelle::ui::ApplicationBoxTitle());
    EXPECT_EQ(list().lines(), before);
    // This compares pointers, not contents: a fresh rendering that looked the same would fail, so
    // the error must not cause a new layout at all.
    EXPECT_EQ(ui().preview->pages(), pagesBefore);
    EXPECT_EQ(ui().totalsLabel->text(), totalsBefore);
}

TEST_F(MainWindowTest, AdvancedBatchWithTheDefaultsLeavesTheListEmptyAndCloses)
{
    QPointer<QuestionTypeDialog> opened;
    withDialog([&](QuestionTypeDialog *dialog) {
        opened = dialog;
        // Tab 1 holds the advanced settings. Nothing is typed there, so this covers a user who
        // presses the button straight away: an empty list, a closed dialog and no shortfall box.
        QuestionTypeDialogControls(*dialog).modeTabs->setCurrentIndex(1);
        QTest::mouseClick(QuestionTypeDialogControls(*dialog).advancedGenerateButton, Qt::LeftButton);
    });
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindowTest, AdvancedBatchFillsTheListAndReportsAShortfall)
{
    withDialog([](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        type(f.questionCountEdit, "15");
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
    });
    ASSERT_EQ(list().count(), 15);
    for (const QString &line : list().lines()) {
        // With the default operators a question has neither sign, and it ends in "=" with no
        // answer after it.
        EXPECT_FALSE(line.contains(QLatin1Char('*')) || line.contains(QLatin1Char('/')));
        EXPECT_TRUE(line.endsWith(QLatin1Char('=')));
    }
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 15 题,总页数: 1 页"));
    EXPECT_TRUE(boxes.boxes().empty());

    // Only the operand 1 and no parentheses: far fewer than 500 different questions.
    withDialog([](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        type(f.questionCountEdit, "500");
        type(f.largestNumberEdit, "1");
        f.pairsSpin->setValue(0);
        f.operatorsSpin->setValue(3);
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
    });
    // How many questions are found depends on random tries, so the test fixes no number. It takes
    // the count from the list and requires the box and the totals to agree with it.
    const int found = list().count();
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 500);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().icon, QMessageBox::Information);
    EXPECT_TRUE(boxes.boxes().front().text.contains(QString::number(found)));
    EXPECT_TRUE(boxes.boxes().front().text.contains(QStringLiteral("500")));
    EXPECT_TRUE(boxes.boxes().front().text.contains(QStringLiteral("次尝试中只找到")));
    EXPECT_EQ(ui().totalsLabel->text(), numerelle::report::TotalsText(found, ui().preview->pageCount()));
}

TEST_F(MainWindowTest, AdvancedSettingsTheRandomSourceCannotServeAreRefusedBeforeAnyWork)
{
    makeSimpleWorksheet("20");
    const QStringList before = list().lines();
    bool stayedOpen = false;
    withDialog([&](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        // The count alone is not the obstacle: the shortfall test asks for 500 and is served. Here
        // 1000 questions are combined with 10 pairs, and the message asks for a smaller count.
        type(f.questionCountEdit, "1000");
        f.pairsSpin->setValue(10);
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
        // There is no wait for a worker between the click and this look, unlike in the conversion
        // error test, because the refusal has to come within the click itself.
        stayedOpen = dialog->isVisible();
        dialog->close();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes().front().text.contains(QStringLiteral("请把题量减到"))) << boxes.boxes().front().text.toStdString();
    EXPECT_EQ(list().lines(), before);
}

TEST_F(MainWindowTest, FontSizeAndColumnChangesRenderAtOnce)
{
    makeSimpleWorksheet("200");
    ASSERT_EQ(list().count(), 200);
    const int pagesAtSix = ui().preview->pageCount();
    EXPECT_GE(pagesAtSix, 1);

    // Five steps down take the box from 6 to 1, and each one lays the 200 questions out again.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(ui().columnsSpin, Qt::Key_Down);
    ASSERT_EQ(ui().columnsSpin->value(), 1);
    QTest::keyClick(ui().columnsSpin, Qt::Key_Down); // held at 1: no division by zero
    EXPECT_EQ(ui().columnsSpin->value(), 1);
    const auto pages = ui().preview->pages();
    ASSERT_TRUE(pages);
    EXPECT_GT(pages->pageCount(), pagesAtSix);
    EXPECT_EQ(pages->pages.front().columns, 1);
    EXPECT_EQ(ui().totalsLabel->text(), numerelle::report::TotalsText(200, pages->pageCount()));

    // Fetches the pages anew on each call, so it sees the rendering made by the latest change. The
    // page holds other texts too, hence the search by object name. ADD_FAILURE is used because
    // ASSERT cannot stand in a lambda that returns a value.
    auto firstQuestion = [this]() -> numerelle::report::TextItem {
        for (const auto &text : ui().preview->pages()->pages.front().texts)
            if (text.objectName == QLatin1String("questionCell"))
                return text;
        ADD_FAILURE() << "no question on the first page";
        return {};
    };
    QTest::keyClick(ui().fontSizeSpin, Qt::Key_Up); // 17 pt
    // Points become pixels at 96 per inch and are rounded to whole ones: 17 * 96 / 72 = 22.67,
    // which gives 23.
    EXPECT_DOUBLE_EQ(firstQuestion().font.pixelSize, std::round(17 * 96.0 / 72));

    const QString family = QStringLiteral("AR PL UMing CN");
    // The family must be one the box can select. Without it the comparison below would test
    // whatever font was selected before, so the test stops here.
    ASSERT_TRUE(ui().fontCombo->setFamily(family));
    EXPECT_EQ(numerelle::report::ResolvedFamily(firstQuestion().font.family), family);
}

TEST_F(MainWindowTest, ZoomButtonsAndRowSpacing)
{
    makeSimpleWorksheet("30");
    const QString totals = ui().totalsLabel->text();

    QTest::mouseClick(ui().zoomInButton, Qt::LeftButton);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("105%"));
    EXPECT_DOUBLE_EQ(ui().preview->zoom(), 1.05);
    QTest::mouseClick(ui().actualSizeButton, Qt::LeftButton);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("100%"));
    // Each click takes off 5 percent: 100 - 14 * 5 = 30. The next click reaches 25, the lower end,
    // and the one after it changes nothing.
    for (int i = 0; i < 14; ++i)
        QTest::mouseClick(ui().zoomOutButton, Qt::LeftButton);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("30%"));
    QTest::mouseClick(ui().zoomOutButton, Qt::LeftButton);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("25%"));
    QTest::mouseClick(ui().zoomOutButton, Qt::LeftButton);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(ui().preview->zoom(), 0.25);
    EXPECT_EQ(ui().totalsLabel->text(), totals); // zooming never rewrites the totals

    QTest::mouseClick(ui().widerRowsButton, Qt::LeftButton);
    EXPECT_NEAR(rowHeight(), 39.01577, 1e-9);
    // The band and the rendered page are checked separately, since a changed band shows on screen
    // only if the pages are prepared again.
    EXPECT_NEAR(ui().preview->pages()->pages.front().rowHeight, 39.01577, 1e-9);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("25%")); // the pages keep the zoom
    QTest::mouseClick(ui().narrowerRowsButton, Qt::LeftButton);
    QTest::mouseClick(ui().narrowerRowsButton, Qt::LeftButton);
    EXPECT_NEAR(rowHeight(), 29.01577, 1e-9);

    // Lower stops before a row gets lower than the line of its text; a
    // smaller font lets it go further, and the plus has no end.
    const double floor16 = numerelle::report::Worksheet::RowHeightFloor(window->worksheetSettings());
    // Without a floor, ten steps from 29.01577 would end at -20.98423, so some of these clicks
    // must be refused.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(ui().narrowerRowsButton, Qt::LeftButton);
    EXPECT_GE(rowHeight(), floor16);
    // The height stays on the grid of 5 and is not pulled down to the floor itself. It must rest
    // less than one step above it, which proves that the last allowed step was taken.
    EXPECT_LT(rowHeight() - 5, floor16);
    EXPECT_DOUBLE_EQ(ui().preview->pages()->pages.front().rowHeight, rowHeight());
    const double stoppedAt16 = rowHeight();
    ui().fontSizeSpin->setValue(8);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(ui().narrowerRowsButton, Qt::LeftButton);
    EXPECT_LT(rowHeight(), stoppedAt16);
    // The floor is worked out again from the current settings, because the value taken at 16
    // points no longer applies at 8.
    EXPECT_GE(rowHeight(), numerelle::report::Worksheet::RowHeightFloor(window->worksheetSettings()));
    // Forty steps of 5 add 200 to a height that is already above zero, so the result must exceed
    // 200 unless an upper limit stopped it.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(ui().widerRowsButton, Qt::LeftButton);
    EXPECT_NEAR(ui().preview->pages()->pages.front().rowHeight, rowHeight(), 1e-9);
    EXPECT_GT(rowHeight(), 200);
}

TEST_F(MainWindowTest, ABatchThatLeavesTheListEmptyClearsThePreviewAndTheTotals)
{
    makeSimpleWorksheet("30");
    ASSERT_EQ(ui().preview->pageCount(), 1);
    makeSimpleWorksheet("0");
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(ui().preview->pageCount(), 0);
    // The worksheet must let go of its pages as well as the preview; otherwise the two would
    // disagree about whether there is a sheet.
    EXPECT_FALSE(window->worksheet().preparedPages());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
    EXPECT_TRUE(boxes.boxes().empty());
    // A cleared window must still be usable, so one more batch follows and has to bring back both
    // a page and its totals.
    makeSimpleWorksheet("12");
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 12 题,总页数: 1 页"));
}

// The columns the first page lays its questions in, counted from where they stand.
int ColumnsLaidOut(const numerelle::report::PreparedReport &pages)
{
    // A set keeps one entry per distinct left edge, so its size is the number of columns. Rounding
    // to whole units merges edges that differ by a fraction. The page needs a filled row, or the
    // unused columns would go uncounted.
    std::set<int> lefts;
    for (const auto &item : pages.pages.front().texts)
        if (item.objectName == QLatin1String("questionCell"))
            lefts.insert(int(std::lround(item.rect.left())));
    return int(lefts.size());
}

// Questions too wide for the columns asked for: the box shows the columns
// laid out and the note says why, while the count asked for is kept for a
// sheet on which it fits again.
TEST_F(MainWindowTest, TheColumnBoxShowsTheColumnsLaidOut)
{
    QStringList lines;
    // The first operand runs from 10000 to 10039, so the 40 lines differ but have the same 23
    // characters, and none of them alone decides the width.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("%1+67890-12345+6789=").arg(10000 + i);
    // Setting the list directly bypasses the dialog, so no batch has run and the worksheet has to
    // be refreshed by hand below.
    list().setText(lines.join(QStringLiteral("\r\n")));
    const QLabel *note = window->layoutNote();
    const auto expectBoxTellsTheTruth = [&] {
        ASSERT_TRUE(shown());
        // The box is compared with where the questions really stand on the page, not with the
        // settings, which keep the requested count and would differ.
        EXPECT_EQ(ui().columnsSpin->value(), ColumnsLaidOut(*shown()));
    };

    window->refreshWorksheet();
    expectBoxTellsTheTruth();
    const int narrowed = ui().columnsSpin->value();
    ASSERT_LT(narrowed, 6);
    EXPECT_EQ(window->worksheetSettings().columns, 6); // the request stays the user's
    ASSERT_TRUE(note->isVisible());
    // The tooltip carries the full note, while the label may show just the beginning of it. The
    // wording is therefore checked on the tooltip and the fit on the label.
    const QString all = note->toolTip();
    EXPECT_TRUE(all.startsWith(QStringLiteral("最长的题放不下 6 列, 已改为 %1 列").arg(narrowed))) << all.toStdString();
    // Nothing the sheet has no setting for, and nothing against the box.
    EXPECT_FALSE(all.contains(QStringLiteral("运算符"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("设为 %1 列").arg(narrowed))) << all.toStdString();
    // Whole parts only, as many as the window's width has room for.
    EXPECT_TRUE(all.startsWith(note->text()));
    EXPECT_FALSE(note->text().contains(QChar(0x2026))) << note->text().toStdString();
    // The label shows either the full note or a piece that stops right before a semicolon, the
    // mark between two parts.
    EXPECT_TRUE(note->text().size() == all.size() || all.at(note->text().size()) == u';');
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width());
    // With NUMERELLE_SCREENSHOT_DIR set, the narrowed sheet is saved for a look.
    if (const QString dir = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QDir(dir).filePath(QStringLiteral("main-narrowed.png"))));
    }

    // Small enough for all six again: the box goes back to the request.
    ui().fontSizeSpin->setValue(6);
    expectBoxTellsTheTruth();
    EXPECT_EQ(ui().columnsSpin->value(), 6);
    EXPECT_FALSE(note->isVisible());

    // Narrowed again, then fewer columns asked for than fit: the new request.
    ui().fontSizeSpin->setValue(16);
    expectBoxTellsTheTruth();
    EXPECT_EQ(ui().columnsSpin->value(), narrowed);
    // With narrowed at 1 there is no smaller count to ask for, as the box starts at 1, so this
    // part is skipped.
    if (narrowed > 1) {
        ui().columnsSpin->setValue(narrowed - 1);
        expectBoxTellsTheTruth();
        EXPECT_EQ(window->worksheetSettings().columns, narrowed - 1);
        // All six columns would fit at this size, as shown above. The box staying at narrowed - 1
        // proves that the earlier request for 6 has been replaced.
        ui().fontSizeSpin->setValue(6);
        EXPECT_EQ(ui().columnsSpin->value(), narrowed - 1);
    }

    // A batch that leaves the list empty shows the request again.
    ui().fontSizeSpin->setValue(16);
    ui().columnsSpin->setValue(6);
    // The box was just set to 6 but shows the narrowed count again, because the change lays the
    // sheet out at once. The empty batch below then has something to restore.
    ASSERT_EQ(ui().columnsSpin->value(), narrowed);
    makeSimpleWorksheet("0");
    EXPECT_EQ(ui().columnsSpin->value(), 6);
}

TEST_F(MainWindowTest, TheStatusBarTellsWhenTheLayoutFittedLongQuestions)
{
    // The dialog's advanced defaults with a wide range of operands: too long for 6 columns at 16 points.
    withDialog([](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        type(f.questionCountEdit, "20");
        type(f.largestNumberEdit, "100");
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
    });
    ASSERT_EQ(list().count(), 20);
    ASSERT_TRUE(window->layoutNote()->isVisible());
    // Operators are the advanced batch's to take away.
    EXPECT_TRUE(window->layoutNote()->toolTip().contains(QStringLiteral("减少运算符")))
        << window->layoutNote()->toolTip().toStdString();
    EXPECT_EQ(ui().totalsLabel->text(), numerelle::report::TotalsText(20, ui().preview->pageCount()));

    // However long, the note never holds the window wider than the user makes it.
    const QLabel *note = window->layoutNote();
    // The width the full note would need on one line, used as a yardstick for how narrow the
    // window must be able to get.
    const int noteWidth = note->fontMetrics().horizontalAdvance(note->toolTip());
    const QSize size = window->size();
    // Half the note's width is asked for. If the label insisted on room for its text, the window
    // would stop at a larger size and the next check would fail.
    window->resize(noteWidth / 2, size.height());
    EXPECT_LT(window->width(), noteWidth);
    // A label squeezed to nothing can report a negative inner width, so the limit is taken as at
    // least 0, at which the text has to be empty.
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), std::max(0, note->contentsRect().width()));
    window->resize(size);

    ui().columnsSpin->setValue(1);
    ui().fontSizeSpin->setValue(8);
    EXPECT_FALSE(window->layoutNote()->isVisible());
}

TEST_F(MainWindowTest, CancellingALongBatchKeepsListPreviewAndDialog)
{
    makeSimpleWorksheet("10");
    const QStringList before = list().lines();
    const auto pagesBefore = ui().preview->pages();

    bool progressShown = false;
    bool stayedOpen = false;
    withDialog([&](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        type(f.questionCountEdit, "900000");
        type(f.largestNumberEdit, "200");
        f.operatorsSpin->setValue(50); // seconds of work: the cancel comes first on any machine
        // Registered before the click that starts the work, for the same reason as in
        // withDialog(): the progress window may open before the click returns.
        WhenShown<QProgressDialog>([&](QProgressDialog *progress) {
            progressShown = true;
            EXPECT_TRUE(progress->isModal());
            auto *cancel = progress->findChild<QPushButton *>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
        // Pressing cancel asks the worker to stop, and it may still be running for a moment. The
        // dialog is judged once the work has really ended.
        ASSERT_TRUE(WaitForWork(dialog->work()));
        stayedOpen = dialog->isVisible();
        dialog->close();
    });

    // Without this flag the test could pass although no progress window ever appeared and nothing
    // was cancelled.
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(list().lines(), before);
    EXPECT_EQ(ui().preview->pages(), pagesBefore);
    // A cancelled batch is neither an error nor a shortfall, so the user gets no message about it.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainWindowTest, ThePrintButtonKeepsToTheRightEdge)
{
    // right() is one less than x plus width, but the same formula is used before and after
    // resizing, so the difference cancels out.
    const int gap = window->width() - ui().printButton->geometry().right();
    EXPECT_EQ(ui().printButton->x(), form::ToolbarPlace("printButton").x);
    window->resize(1100, 600);
    // Lets pending resize and layout events run, so that the buttons are measured in their new
    // places.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->width() - ui().printButton->geometry().right(), gap);
    // The rest keep their distance from the left.
    EXPECT_EQ(ui().zoomOutButton->x(), form::ToolbarPlace("zoomOutButton").x);
}

TEST_F(MainWindowTest, ClosingTheWindowDestroysTheList)
{
    makeSimpleWorksheet("5");
    ASSERT_NE(window->questionList(), nullptr);
    // Closing does not delete the window, which the fixture still owns, so it can be asked
    // questions afterwards. From here on list() must not be used, as it dereferences the pointer
    // that is now null.
    window->close();
    EXPECT_EQ(window->questionList(), nullptr);
    window->refreshWorksheet(); // nothing left to refresh from
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
