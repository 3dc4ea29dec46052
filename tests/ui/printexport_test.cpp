// The main window's print and export commands: what they print and write,
// the file names they choose, the refresh after an export, and the save
// dialog itself.
#include "mainwindow_support.h"

#include "../common/programs.h"
#include "../common/qstring_printing.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "../common/export_formats.h"
#include "window_controls.h"
#include "i18n/interfacelanguage.h"
#include "ui/exportdialog.h"
#include "ui/mainwindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using numerelle::QuestionList;
using numerelle::ui::SaveChoice;
using numerelle::ui::MainWindow;
using namespace numerelle::report;
using numerelle::testcommon::Format;
using namespace numerelle::uitest;
using numerelle::testcommon::PdfPageCount;
using numerelle::testcommon::PdfPageTexts;
using numerelle::testcommon::ReadAll;
using numerelle::testcommon::WriteAll;

namespace {

constexpr int kQuestionsPerPage = 168; // 6 columns of 28 rows at the start

// Distinct questions "a+b=" for `count` records.
QString Questions(int count, int offset = 0)
{
    // The record number is split into hundreds and rest, so no two are alike: record 9 is "0+9="
    // and record 504 is "5+4=". An offset of 500 therefore gives questions that a small worksheet
    // from 0 does not have.
    QStringList lines;
    for (int i = offset; i < offset + count; ++i)
        lines << QStringLiteral("%1+%2=").arg(i / 100).arg(i % 100);
    return lines.join(QStringLiteral("\r\n"));
}

// Texts of the question cells on one page.
QStringList QuestionsOn(const PreparedPage &page)
{
    // Headers and other texts of the page are passed over by their object name. Trimming makes the
    // cells comparable with lines of the list and with text read back from a file.
    QStringList out;
    for (const TextItem &item : page.texts)
        if (item.objectName == QLatin1String("questionCell"))
            out << item.text.trimmed();
    return out;
}

// Types a name over the one in the dialog's file-name box; committed text,
// since Chinese cannot be typed key by key. Typed over, not cleared first:
// an empty box selects the folder, which only a box with the focus (as a
// user's has, and this one offscreen has not) lets go of again.
void TypeFileName(QFileDialog *dialog, const QString &name)
{
    // The box is found by the object name it has in Qt's own dialog, which works because the
    // window does not use the system's.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QCoreApplication::sendEvent(edit, &typed);
    // The completer's list of matching names, closed as the user's Escape would.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// The index follows the dialog's filters: 0 is PDF, 1 RTF, 2 XLS, 3 TXT and 4 XLSX.
void ChooseType(QFileDialog *dialog, int index)
{
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(index);
    types->activated(index); // what a user's pick emits; the dialog listens to it
}

void ClickSave(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
}

// The names the dialog's list shows in its folder, once the folder is read.
QStringList ListedNames(QFileDialog *dialog, int expected)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    // ASSERT_NE cannot be used in a function that returns a value, so a missing view is recorded
    // as a failure and an empty list is returned.
    EXPECT_NE(view, nullptr);
    if (!view)
        return {};
    QStringList names;
    // Reads the list afresh at each poll, since the folder's entries arrive bit by bit. Rows that
    // cannot be chosen are left out, and sorting makes the result independent of the order of
    // arrival.
    auto read = [&] {
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (index.flags() & Qt::ItemIsEnabled)
                names << index.data().toString();
        }
        names.sort();
        return names.size() >= expected;
    };
    if (QTest::qWaitFor(read, 5000))
        QTest::qWait(50); // rows beyond those expected would show up meanwhile
    // Read once more after the pause, so that a name that should not be there has had time to
    // appear and fail the caller's comparison.
    read();
    return names;
}

class PrintExportTest : public ShownMainWindowWithFolder
{
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // The list alone changes nothing in the preview; the refresh prepares the pages that print and
    // export then use. Tests change the list afterwards to tell those pages from the current text.
    void makeWorksheet(int questions, int offset = 0)
    {
        list().setText(Questions(questions, offset));
        window->refreshWorksheet();
        ASSERT_TRUE(shown());
    }

    // The save dialog answers with this name (in the test folder) and type.
    void answerSave(const QString &name, const ExportFormat &format)
    {
        // The name is copied into the chooser but the format is held by reference, so it must live
        // until the export has asked.
        window->setSaveFileChooser([=, &format](QWidget *, const QString &, const QStringList &) {
            return std::optional<SaveChoice>(SaveChoice{path(name), exportFormatFilter(format)});
        });
    }

    // Hidden files count as well, so a temporary file left by an export would show. Folders do
    // not, and neither does what lies in them.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_F(PrintExportTest, AnEmptyListShowsNeitherDialog)
{
    int asked = 0;
    window->setSaveFileChooser([&](QWidget *, const QString &, const QStringList &) {
        ++asked;
        return std::optional<SaveChoice>();
    });
    // Counts the call and answers yes, so a dialog wrongly run would also go on to print.
    window->setPrintDialogRunner([&](QPrinter &, QWidget *) { return bool(++asked); });
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_EQ(asked, 0);
    // Neither command may prepare pages for an empty list on the way.
    EXPECT_FALSE(shown());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PrintExportTest, PrintsThePagesThePreviewShowsWithoutPreparingThemAgain)
{
    // 2 * 168 + 7 = 343 questions: two full pages and a third with 7.
    makeWorksheet(2 * kQuestionsPerPage + 7);
    // Kept as the shared pointer itself. Comparing it later tells whether the very same pages are
    // still shown, where equal contents could also come from preparing them again.
    const auto before = shown();
    ASSERT_EQ(before->pageCount(), 3);
    const QString totals = ui().totalsLabel->text();
    // The list changes after the preview was made; the print must not show it.
    list().setText(QStringLiteral("99+99="));

    const QString printed = path(QStringLiteral("printed.pdf"));
    bool a4Portrait = false;
    window->setPrintDialogRunner([&](QPrinter &printer, QWidget *) {
        // Read before the output is changed, so it is the page setup with which the window opened
        // the dialog.
        a4Portrait = printer.pageLayout().pageSize().id() == QPageSize::A4
                     && printer.pageLayout().orientation() == QPageLayout::Portrait;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    ASSERT_TRUE(boxes.boxes().empty()) << boxes.boxes().front().text.toStdString();

    EXPECT_TRUE(a4Portrait);
    EXPECT_EQ(PdfPageCount(printed), 3);
    const QString preview = path(QStringLiteral("preview.pdf"));
    // The pages the preview held are exported as a second PDF, which gives the text that the
    // printed one must match page by page.
    exportReport(*before, preview, Format(".pdf"));
    const QStringList texts = PdfPageTexts(printed);
    EXPECT_EQ(texts, PdfPageTexts(preview));
    ASSERT_EQ(texts.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList questions = QuestionsOn(before->pages[size_t(p)]);
        // Without this count the loop below would pass on a page with no questions at all.
        EXPECT_EQ(questions.size(), p < 2 ? kQuestionsPerPage : 7);
        for (const QString &question : questions)
            EXPECT_TRUE(texts[p].contains(question)) << p << " " << question.toStdString();
        EXPECT_FALSE(texts[p].contains(QStringLiteral("99+99=")));
    }
    // No refresh follows a print.
    EXPECT_EQ(shown(), before);
    // Both the preview and the window's worksheet must still hold the old pointer, although the
    // list has changed meanwhile.
    EXPECT_EQ(window->worksheet().preparedPages(), before);
    EXPECT_EQ(ui().totalsLabel->text(), totals);
}

TEST_F(PrintExportTest, PrintsThePageRangeTheDialogChose)
{
    makeWorksheet(2 * kQuestionsPerPage + 7);
    const QString printed = path(QStringLiteral("range.pdf"));
    window->setPrintDialogRunner([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPrintRange(QPrinter::PageRange);
        // Pages count from 1 here and from 0 in the prepared pages, so the first printed page is
        // compared with pages[1] and the second with pages[2].
        printer.setFromTo(2, 3);
        return true;
    });
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    const QStringList texts = PdfPageTexts(printed);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QuestionsOn(shown()->pages[1]).front()));
    EXPECT_TRUE(texts[1].contains(QuestionsOn(shown()->pages[2]).back()));
}

TEST_F(PrintExportTest, CancellingThePrintDialogPrintsNothing)
{
    makeWorksheet(20);
    const QString printed = path(QStringLiteral("cancelled.pdf"));
    window->setPrintDialogRunner([&](QPrinter &printer, QWidget *) {
        // The output file is set although the dialog is cancelled: pages printed by mistake would
        // then leave a file in the folder to be seen.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return false;
    });
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
}

// Qt's print dialog itself, as the button shows it: the worksheet's pages
// to choose from, on A4 in portrait, two-sided on the long edge.
TEST_F(PrintExportTest, ThePrintDialogOffersTheWorksheetsPages)
{
    makeWorksheet(2 * kQuestionsPerPage + 7);
    // The expectations below run only if the dialog appears, so its appearance has to be checked
    // separately at the end.
    bool shownDialog = false;
    WhenShown<QPrintDialog>([&](QPrintDialog *dialog) {
        shownDialog = true;
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
        QPrinter *printer = dialog->printer();
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
        if (printer->outputFormat() == QPrinter::NativeFormat) { // PDF output keeps no duplex mode
            EXPECT_EQ(printer->duplex(), QPrinter::DuplexLongSide);
        }
        dialog->reject();
    });
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_TRUE(shownDialog);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_TRUE(boxes.boxes().empty());
}

// Every type gets its extension in lower case, whatever was typed, and a
// file its readers know.
TEST_F(PrintExportTest, EachTypeWritesItsFormatUnderItsExtension)
{
    makeWorksheet(30);
    // The folder has a dot in its name. For "data.old/sheet" the extension must be looked for in
    // the file name alone, giving "data.old/sheet.pdf" and not a change to the folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data.old")));
    // Each case has the type chosen in the dialog, the name typed, the name expected on disk and
    // the first bytes of the contents. In "notes.a.doc" only the last part counts as the
    // extension, so the text file becomes "notes.a.txt".
    const struct
    {
        const ExportFormat &format;
        const char *typed;
        const char *written;
        QByteArray start;
    } cases[] = {
        {Format(".rtf"), "sheet", "sheet.rtf", "{\\rtf1"},
        {Format(".rtf"), "Upper.RTF", "Upper.rtf", "{\\rtf1"},
        // A known extension typed with the name keeps its format; another is replaced.
        {Format(".xls"), "a.rtf", "a.rtf", "{\\rtf1"},
        {Format(".rtf"), "book.XLSX", "book.xlsx", "PK"},
        {Format(".xls"), "b.doc", "b.xls", QByteArray::fromHex("d0cf11e0a1b11ae1")},
        {Format(".txt"), "notes.a.doc", "notes.a.txt", ""},
        {Format(".pdf"), "data.old/sheet", "data.old/sheet.pdf", "%PDF-"},
    };
    QStringList expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        answerSave(QString::fromUtf8(c.typed), c.format);
        QTest::mouseClick(ui().exportButton, Qt::LeftButton);
        ASSERT_TRUE(WaitForWork(window->work()));
        const QByteArray contents = ReadAll(path(QString::fromUtf8(c.written)));
        // The empty start of the text case matches any contents, so that file is covered by its
        // size here and by the search for its questions at the end.
        EXPECT_TRUE(contents.startsWith(c.start));
        EXPECT_GT(contents.size(), 100);
        // files() looks at the top folder only; the PDF written into data.old is checked on its
        // own below.
        if (!QByteArray(c.written).contains('/'))
            expected << QString::fromUtf8(c.written);
    }
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(QDir(path(QStringLiteral("data.old"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("sheet.pdf")}));
    EXPECT_TRUE(boxes.boxes().empty());

    const QString text = QString::fromUtf8(ReadAll(path(QStringLiteral("notes.a.txt"))));
    for (const QString &question : QuestionsOn(shown()->pages.front()))
        EXPECT_TRUE(text.contains(question)) << question.toStdString();
}

// An export writes the pages the preview showed, then refreshes the preview
// from the list as it is now.
TEST_F(PrintExportTest, AnExportIsFollowedByARefresh)
{
    makeWorksheet(10);
    const auto before = shown();
    // Records 500 to 504, "5+0=" to "5+4=", replace "0+0=" to "0+9=" in the list but not yet in
    // the preview, so each text tells from which of the two the file was written.
    list().setText(Questions(5, 500));
    answerSave(QStringLiteral("sheet.txt"), Format(".txt"));
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));

    const QString text = QString::fromUtf8(ReadAll(path(QStringLiteral("sheet.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("0+9=")));
    EXPECT_FALSE(text.contains(QStringLiteral("5+4=")));
    // New pages, made from the list after the file was written.
    ASSERT_NE(shown(), before);
    EXPECT_EQ(QuestionsOn(shown()->pages.front()), list().lines());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 5 题,总页数: 1 页"));
}

TEST_F(PrintExportTest, CancellingTheSaveDialogChangesNothing)
{
    makeWorksheet(10);
    // Away from 100 %, so that a zoom set back by the command would be noticed.
    QTest::mouseClick(ui().zoomInButton, Qt::LeftButton);
    const double zoom = ui().preview->zoom();
    ASSERT_NE(zoom, 1.0);
    const QString zoomText = ui().zoomLabel->text();
    const QString totals = ui().totalsLabel->text();
    const auto before = shown();
    // With the list changed, a refresh after cancelling would be seen in the pages and in the
    // totals, 5 questions instead of 10.
    list().setText(Questions(5, 500));

    int asked = 0;
    window->setSaveFileChooser([&](QWidget *, const QString &, const QStringList &) {
        ++asked;
        // An empty optional is the chooser's answer for a cancelled dialog.
        return std::optional<SaveChoice>();
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(ui().preview->zoom(), zoom);
    EXPECT_EQ(ui().zoomLabel->text(), zoomText);
    EXPECT_EQ(ui().totalsLabel->text(), totals);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
}

// No file may grow beyond `bytes` while it lives, so that writing fails with
// the system's reason, for the superuser too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignored before the limit is set: by default this signal ends the process, and when it is
        // ignored the write returns an error instead.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // The soft limit alone is lowered, so the destructor may raise it again without special
        // rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes before the signal's handling comes back, so there is no moment at which a
        // write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // To be checked before the test goes on: if the limit could not be set, the write would
    // succeed and the test would show nothing about failures.
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

TEST_F(PrintExportTest, AFailedWriteShowsThePathKeepsTheOldFileAndStillRefreshes)
{
    makeWorksheet(30);
    const auto before = shown();
    const QString target = path(QStringLiteral("sheet.rtf"));
    // The length is given because of the zero byte inside, where a plain string would stop: 12
    // characters, the zero and 4 more make 17. A file cut at the zero would not compare equal.
    const QByteArray old("old document\0kept", 17);
    WriteAll(target, old);
    // ".doc" is not a known extension, so the RTF type turns the name into "sheet.rtf", the file
    // that already exists.
    answerSave(QStringLiteral("sheet.doc"), Format(".rtf"));
    {
        // The limit covers the click and the wait, as the writing may go on after the click
        // returns. It is lifted at the end of the block, before the results are looked at.
        FileSizeLimit limit(0);
        ASSERT_TRUE(limit.set());
        QTest::mouseClick(ui().exportButton, Qt::LeftButton);
        ASSERT_TRUE(WaitForWork(window->work()));
    }

    EXPECT_EQ(ReadAll(target), old);
    // No partial or temporary file is left beside the old one.
    EXPECT_EQ(files(), QStringList({QStringLiteral("sheet.rtf")}));
    EXPECT_NE(shown(), before);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const ShownBox &box = boxes.boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    const QString native = QDir::toNativeSeparators(target);
    ASSERT_TRUE(box.text.contains(native)) << box.text.toStdString();
    // The path alone is not enough: some text has to follow it, which is where the reason stands.
    EXPECT_GT(box.text.mid(box.text.indexOf(native) + native.size()).trimmed().size(), 2) << box.text.toStdString();
}

// The save dialog as the window shows it: Qt's own, PDF first with a name
// suggested for it; an existing name is taken without a question, a known
// extension typed decides the format, and the next opening starts from the
// type and name written last. Every save is told in the status bar.
TEST_F(PrintExportTest, TheSaveDialogRemembersTheLastTypeAndName)
{
    makeWorksheet(30);
    // Lets the test show that the file is replaced: afterwards the contents begin as RTF and there
    // is still a single file.
    WriteAll(path(QStringLiteral("a.rtf")), "typed name exists");

    bool firstSeen = false;
    WhenShown<QFileDialog>([&](QFileDialog *dialog) {
        firstSeen = true;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("exportDialog"));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList({QStringLiteral("PDF 文档 (*.PDF)"), QStringLiteral("Rich Text Files (*.RTF)"),
                               QStringLiteral("Excel 文档 (*.XLS)"), QStringLiteral("Text Files (*.TXT)"),
                               QStringLiteral("Excel 工作簿 (*.XLSX)")}));
        EXPECT_EQ(dialog->selectedNameFilter(), exportFormatFilter(Format(".pdf")));
        // With a default suffix Qt would add an extension by itself; the names here are completed
        // by the window's own rules.
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                  QStringLiteral("数学口算练习.pdf"));
        dialog->setDirectory(dir.path());
        ChooseType(dialog, 2); // Excel 文档
        // The suggested name follows the type chosen, so its ".pdf" cannot outvote the choice.
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text().toLower(),
                  QStringLiteral("数学口算练习.xls"));
        // The extension typed goes against the type just chosen, XLS, and wins: an RTF file is
        // written.
        TypeFileName(dialog, QStringLiteral("a.rtf"));
        ClickSave(dialog);
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    ASSERT_TRUE(firstSeen);
    EXPECT_TRUE(ReadAll(path(QStringLiteral("a.rtf"))).startsWith("{\\rtf1"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("a.rtf")}));
    EXPECT_EQ(ui().statusBar->currentMessage(),
              QStringLiteral("已保存到 ") + QDir::toNativeSeparators(path(QStringLiteral("a.rtf"))));

    const auto afterExport = shown();
    bool secondSeen = false;
    WhenShown<QFileDialog>([&](QFileDialog *dialog) {
        secondSeen = true;
        // What is remembered is the type actually written, RTF, not the XLS picked in the dialog.
        EXPECT_EQ(dialog->selectedNameFilter(), exportFormatFilter(Format(".rtf")));
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("a.rtf"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog->reject();
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_TRUE(secondSeen);
    // The second dialog was cancelled, so no refresh has replaced the pages prepared after the
    // first export.
    EXPECT_EQ(shown(), afterExport);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_TRUE(boxes.boxes().empty());
}

// Names on disk are matched to the types without regard to case.
TEST_F(PrintExportTest, TheSaveDialogListsNamesOfAnyCaseUnderTheirType)
{
    makeWorksheet(10);
    // Three spellings of the RTF extension, one text file, and two files that belong under neither
    // of the types looked at.
    for (const char *name : {"sheet.rtf", "Old.Rtf", "BIG.RTF", "notes.txt", "book.xls", "plain"})
        WriteAll(path(QString::fromLatin1(name)), "x");

    QStringList underRtf, underText;
    WhenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(dir.path());
        ChooseType(dialog, 1);
        // Waits for three names, then leaves time for a wrong fourth. The sort is by character
        // code, so "BIG.RTF" and "Old.Rtf" come before "sheet.rtf".
        underRtf = ListedNames(dialog, 3);
        ChooseType(dialog, 3);
        underText = ListedNames(dialog, 1);
        dialog->reject();
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_EQ(underRtf, QStringList({QStringLiteral("BIG.RTF"), QStringLiteral("Old.Rtf"), QStringLiteral("sheet.rtf")}));
    EXPECT_EQ(underText, QStringList({QStringLiteral("notes.txt")}));
}

// The save dialog speaks the interface's language in its own captions, and
// its detail columns hold their headers and a file's size and date whole.
TEST(ExportDialog, CaptionsInTheInterfaceLanguageAndColumnsThatHoldTheirText)
{
    const struct
    {
        const char *language;
        const char *lookIn, *fileName, *fileType, *accept, *reject;
    } cases[] = {
        {"zh", "查找范围：", "文件名：", "保存类型：", "保存", "取消"},
        {"en", "Look in:", "File name:", "Save as type:", "Save", "Cancel"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One file of a known size, so that the detail view has exactly one row with a size and a date
    // to measure.
    WriteAll(dir.filePath(QStringLiteral("练习.pdf")), QByteArray(123456, 'x'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Chosen before the dialog is created, so that its captions are made in this language. The
        // owner lives for one round of the loop and takes its dialog with it, giving the next
        // language a new one.
        ASSERT_TRUE(numerelle::i18n::SelectInterfaceLanguage(QString::fromLatin1(c.language)));
        QWidget owner;
        QFileDialog *dialog = numerelle::ui::CreateExportDialog(&owner);
        dialog->setDirectory(dir.path());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->labelText(QFileDialog::LookIn), QString::fromUtf8(c.lookIn));
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QString::fromUtf8(c.fileName));
        EXPECT_EQ(dialog->labelText(QFileDialog::FileType), QString::fromUtf8(c.fileType));
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QString::fromUtf8(c.accept));
        EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QString::fromUtf8(c.reject));
        // labelText() returns what was set; collecting the labels' texts shows that the caption
        // has really reached a widget in the dialog.
        const QStringList shownLabels = [&] {
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            return texts;
        }();
        EXPECT_TRUE(shownLabels.contains(QString::fromUtf8(c.lookIn))) << shownLabels.join('|').toStdString();
        EXPECT_EQ(dialog->nameFilters(), numerelle::ui::ExportDialogFilters());
        EXPECT_EQ(dialog->selectedNameFilter(), numerelle::ui::ExportDialogFilters().front());

        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // The folder is read in the background, and the cell sizes below need the row to exist.
        ASSERT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 1; }, 5000));
        QHeaderView *header = details->header();
        // Starts at column 1: the name column is not held to the width of its contents, since file
        // names can be of any length.
        const auto cellsFit = [&] {
            for (int column = 1; column < header->count(); ++column)
                if (header->sectionSize(column) <
                    details->sizeHintForIndex(details->model()->index(0, column, details->rootIndex())).width())
                    return false;
            return true;
        };
        // The columns follow the listing, which arrives from a worker.
        EXPECT_TRUE(QTest::qWaitFor(cellsFit, 5000));
        // Repeats the measurements one column at a time, so that a failure names the column and
        // the cell, which the wait above cannot do. Here the headers are measured too, that of the
        // name column included.
        for (int column = 0; column < header->count(); ++column) {
            const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << title.toStdString();
            if (column > 0) {
                const QModelIndex cell = details->model()->index(0, column, details->rootIndex());
                EXPECT_GE(header->sectionSize(column), details->sizeHintForIndex(cell).width())
                    << title.toStdString() << " " << cell.data().toString().toStdString();
            }
        }
        // The right edge of the last column lies within the view, so the wider columns do not
        // force sideways scrolling.
        EXPECT_LE(header->sectionViewportPosition(header->count() - 1) + header->sectionSize(header->count() - 1),
                  details->viewport()->width());
        // Saves a picture only when the variable names a folder: "save-dialog.png" for Chinese,
        // "save-dialog-en.png" for English. Pending events are handled first, so that the picture
        // shows the finished layout.
        if (const QString shots = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QCoreApplication::processEvents();
            const QString name = QLatin1String("save-dialog") +
                                 (QLatin1String(c.language) == QLatin1String("zh") ? QString() : QLatin1Char('-') + QLatin1String(c.language)) +
                                 QLatin1String(".png");
            EXPECT_TRUE(dialog->grab().save(QDir(shots).filePath(name)));
        }
    }
    // The language chosen outlives this test, and other tests in the program compare Chinese
    // texts, so it is set back.
    numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::kChinese);
}

} // namespace
