// Work the window hands to a worker: the event loop goes on meanwhile, the
// progress dialog's 取消 and the window's close stop it, and what was shown
// or written before stays as it was.
#include "print_to_file.h"
#include "mainwindow_support.h"

#include "../common/export_formats.h"
#include "../common/qstring_printing.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "export/exportformats.h"
#include "window_controls.h"
#include "ui/mainwindow.h"
#include "ui/questiontypedialog.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::uitest;
using numerelle::ui::QuestionTypeDialog;

namespace {

// Counts the ticks of a fast timer while the window works: ticks then show
// that the event loop was served meanwhile.
class Ticks
{
public:
    // The timer's lambda keeps a reference to the work, so the LongWork must outlive this object.
    explicit Ticks(const ui::LongWork &work)
    {
        m_timer.setInterval(2);
        // The bool adds 1 while work is running and 0 otherwise, so ticks before the start or
        // after the end do not count as proof of a live event loop.
        QObject::connect(&m_timer, &QTimer::timeout, [this, &work] { m_count += work.isRunning(); });
        m_timer.start();
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

// Register this before the action that starts the work. The caller's flag is held by reference and
// must still exist when the dialog appears.
void PressCancelWhenShown(bool &pressed)
{
    WhenShown<QProgressDialog>([&pressed](QProgressDialog *progress) {
        auto *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        EXPECT_TRUE(progress->isModal());
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Set last, so a flag still false afterwards means that the dialog never came up or had no
        // button to press.
        pressed = true;
    });
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty contents
// also catches a missing file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is flushed and closed when the QFile goes out of scope, so the contents are on disk
// before the caller starts an export or print over them.
void WriteAll(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

class LongWorkWindow : public ShownMainWindowWithFolder
{
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // Hidden files are listed too, so a leftover working file with a leading dot would also break
    // the comparison with the expected names.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A sheet of `questions` questions of the first type, laid out in place.
    void makeWorksheet(int questions)
    {
        SimpleBatchSettings settings;
        settings.countTexts[0] = QString::number(questions);
        settings.avoidDuplicates = false;
        // A fixed seed gives the same questions on every run.
        RandomSource random(1);
        RunSimpleBatch(list(), settings, random);
        window->refreshWorksheet();
        // The refresh may have gone to a worker, in which case the pages are there only once the
        // work has ended.
        ASSERT_TRUE(WaitForWork(window->work()));
        ASSERT_TRUE(shown());
    }

    void answerSave(const QString &name, const report::ExportFormat &format)
    {
        // The name is copied into the lambda but the format is held by reference, so the format
        // must live as long as the chooser can be called.
        window->setSaveFileChooser([=, &format](QWidget *, const QString &, const QStringList &) {
            return std::optional<ui::SaveChoice>(ui::SaveChoice{path(name), report::exportFormatFilter(format)});
        });
    }
};

TEST_F(LongWorkWindow, ALargeRefreshRunsInAWorkerAndTakesItsPlaceWhenDone)
{
    makeWorksheet(100);
    // Lowered only after the first sheet is in place; with 100 questions against a limit of 50,
    // the next refresh goes to the worker.
    window->setBackgroundRefreshLines(50);
    // Holds the pointer to the pages, so later comparisons ask whether the very same object is
    // shown, not merely an equal one.
    const auto before = shown();

    Ticks ticks(window->work());
    window->refreshWorksheet();
    EXPECT_TRUE(window->isWorking());
    EXPECT_EQ(shown(), before) << "the preview keeps the sheet until the new one is done";
    // Asked for meanwhile: follows once the first is done, with the new columns.
    ui().columnsSpin->setValue(3);
    ASSERT_TRUE(WaitForWork(window->work()));
    // The refresh asked for by the column change may not have started when the first one ends.
    // This polls for an idle window with new pages, for at most 30 seconds, and the wait after it
    // covers a follow-up that has just begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isWorking() && shown() != before; }, 30000));
    ASSERT_TRUE(WaitForWork(window->work()));

    EXPECT_GT(ticks.count(), 0);
    EXPECT_EQ(shown()->pageCount(), 2);
    EXPECT_EQ(window->worksheet().preparedPages(), shown());
    EXPECT_EQ(window->worksheet().questionBand()->columns, 3);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 100 题,总页数: 2 页"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LongWorkWindow, CancellingARefreshKeepsPreviewTotalsAndRowHeight)
{
    makeWorksheet(300000);
    window->setBackgroundRefreshLines(1);
    const auto before = shown();
    const QString totals = ui().totalsLabel->text();
    auto rowHeight = [&] {
        return window->worksheet().questionBand()->height;
    };
    // Read before the click: the wider-rows button asks for another height, and cancelling has to
    // bring this one back.
    const double height = rowHeight();

    bool pressed = false;
    PressCancelWhenShown(pressed);
    // No delay, so the progress dialog comes up at once and the cancel press does not depend on
    // how long the layout takes.
    window->work().setDialogDelay(0);
    Ticks ticks(window->work());
    QTest::mouseClick(ui().widerRowsButton, Qt::LeftButton);
    // The click returns while the worker is still busy, so nothing may be compared before this
    // wait ends.
    ASSERT_TRUE(WaitForWork(window->work()));

    EXPECT_TRUE(pressed);
    EXPECT_GT(ticks.count(), 0) << "the event loop went on while the sheet was laid out";
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window->worksheet().preparedPages(), before);
    EXPECT_EQ(ui().totalsLabel->text(), totals);
    EXPECT_EQ(rowHeight(), height);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LongWorkWindow, CancellingAnExportKeepsTheOldFileAndThePreview)
{
    makeWorksheet(300000);
    const auto before = shown();
    const QString target = path(QStringLiteral("sheet.pdf"));
    WriteAll(target, "the older sheet");
    answerSave(QStringLiteral("sheet"), testcommon::Format(".pdf"));

    bool pressed = false;
    PressCancelWhenShown(pressed);
    window->work().setDialogDelay(0);
    Ticks ticks(window->work());
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));

    EXPECT_TRUE(pressed);
    EXPECT_GT(ticks.count(), 0);
    EXPECT_EQ(ReadAll(target), QByteArray("the older sheet"));
    // The old file must also be alone in the folder: a cancelled export may leave no partial file
    // beside it.
    EXPECT_EQ(files(), QStringList{"sheet.pdf"});
    EXPECT_EQ(shown(), before) << "no refresh follows a cancelled export";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LongWorkWindow, CancellingAPrintToFileKeepsTheOldFile)
{
    makeWorksheet(300000);
    const QString target = path(QStringLiteral("printed.pdf"));
    WriteAll(target, "the older print");
    // Takes the place of the print dialog and sends the output to the target, so it has to be set
    // before the print button is clicked.
    window->setPrintDialogRunner(PrintingToPdf(target));

    bool pressed = false;
    PressCancelWhenShown(pressed);
    window->work().setDialogDelay(0);
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));

    EXPECT_TRUE(pressed);
    EXPECT_EQ(ReadAll(target), QByteArray("the older print"));
    EXPECT_EQ(files(), QStringList{"printed.pdf"});
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LongWorkWindow, ClosingTheWindowDuringAnExportCancelsItCleanly)
{
    makeWorksheet(300000);
    const QString target = path(QStringLiteral("sheet.pdf"));
    WriteAll(target, "the older sheet");
    answerSave(QStringLiteral("sheet"), testcommon::Format(".pdf"));

    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(window->isWorking());
    // Long enough for the worker to be writing, short enough that a fast
    // machine has not finished the file.
    QTest::qWait(10);
    // If the export had already finished, close() would have nothing to cancel and the target
    // would no longer hold the old contents.
    ASSERT_TRUE(window->isWorking());
    window->close();

    // There is no wait between close() and this check: the work must have ended by the time
    // close() returns.
    EXPECT_FALSE(window->isWorking());
    EXPECT_EQ(window->questionList(), nullptr);
    EXPECT_EQ(ReadAll(target), QByteArray("the older sheet"));
    EXPECT_EQ(files(), QStringList{"sheet.pdf"});
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LongWorkWindow, ABatchInTheWorkerGivesTheSheetOfTheSameSeed)
{
    // The same seed, drawn from on the GUI thread and in the worker.
    SimpleBatchSettings settings;
    // Types count from 1 and countTexts from 0. Seven questions for each of the 16 types give the
    // 112 in the totals label checked below.
    for (int type = 1; type <= kExerciseTypeCount; ++type)
        settings.countTexts[size_t(type - 1)] = QStringLiteral("7");
    RandomSource random(20240601u);
    QuestionList expected;
    RunSimpleBatch(expected, settings, random);
    // Comparing the final state as well as the lines shows that the worker's batch moved the
    // generator exactly as far as this one did.
    const std::uint32_t stateAfter = random.state();

    // Sets the shared random state the dialog's batch draws from, which is separate from the local
    // generator above, so it must happen before the button is clicked.
    SeedRandom(20240601u);
    WhenShown<QuestionTypeDialog>([&](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        for (int type = 1; type <= kExerciseTypeCount; ++type)
            f.countBox(type)->setText(QStringLiteral("7"));
        QTest::mouseClick(f.simpleGenerateButton, Qt::LeftButton);
    });
    QTest::mouseClick(ui().newQuestionsButton, Qt::LeftButton);

    EXPECT_EQ(list().lines(), expected.lines());
    EXPECT_EQ(RandomState(), stateAfter);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 112 题,总页数: 1 页"));
}

TEST_F(LongWorkWindow, ACancelledBatchLeavesTheRandomStateToTheNextOne)
{
    SimpleBatchSettings settings;
    settings.countTexts[0] = QStringLiteral("30");
    RandomSource random(777u);
    QuestionList expected;
    // What an untouched seed gives for 30 questions. If the cancelled batch used up any random
    // numbers, the batch after it would differ from this list.
    RunSimpleBatch(expected, settings, random);

    SeedRandom(777u);
    bool pressed = false;
    WhenShown<QuestionTypeDialog>([&](QuestionTypeDialog *dialog) {
        const QuestionTypeDialogControls f(*dialog);
        f.modeTabs->setCurrentIndex(1);
        // Long enough to be cancelled on a fast machine too: with fifty
        // operators this many questions take seconds, not the half second
        // after which the progress dialog shows.
        f.questionCountEdit->setText(QStringLiteral("900000"));
        f.largestNumberEdit->setText(QStringLiteral("200"));
        f.operatorsSpin->setValue(50);
        // Registered from inside the dialog's own callback, right before the click that starts the
        // batch. The dialog delay is left as it is here, so the batch has to outlast it.
        PressCancelWhenShown(pressed);
        QTest::mouseClick(f.advancedGenerateButton, Qt::LeftButton);
        // The batch runs in the dialog's own work object, not the window's. The cancelled work
        // must be over before the state is read and the second batch is started.
        ASSERT_TRUE(WaitForWork(dialog->work()));
        // Right after seeding, the state is the seed itself, so 777 here means that the cancelled
        // batch left no trace in it.
        EXPECT_EQ(RandomState(), 777u) << "the cancelled batch had drawn";

        f.modeTabs->setCurrentIndex(0);
        f.countBox(1)->setText(QStringLiteral("30"));
        QTest::mouseClick(f.simpleGenerateButton, Qt::LeftButton);
    });
    QTest::mouseClick(ui().newQuestionsButton, Qt::LeftButton);

    EXPECT_TRUE(pressed);
    EXPECT_EQ(list().lines(), expected.lines());
    // The local generator ran only the 30-question batch, so equal states mean that the cancelled
    // batch added nothing.
    EXPECT_EQ(RandomState(), random.state());
}

} // namespace
