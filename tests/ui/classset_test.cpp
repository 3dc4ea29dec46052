// The window's class set: the batch's recipe, the 班级 dialog, 印卷号, and the
// preview, totals, printing and export of the whole set.
#include "print_to_file.h"
#include "mainwindow_support.h"

#include "../common/export_formats.h"
#include "../common/programs.h"
#include "../common/qstring_printing.h"

#include "core/sheetrecipe.h"
#include "core/customcount.h"
#include "core/error.h"
#include "core/questionlist.h"
#include "i18n/interfacelanguage.h"
#include "ui/classsetdialog.h"
#include "ui/customrulespage.h"
#include "worksheet/answerpages.h"
#include "ui/mainwindow.h"
#include "ui/questiontypedialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::uitest;
using numerelle::testcommon::Format;
using numerelle::testcommon::PdfPageTexts;
using numerelle::ui::ClassSetDialog;
using numerelle::ui::ClassSetup;
using numerelle::ui::SaveChoice;

namespace {

QStringList Lines(const QuestionList &list)
{
    // Keeps the order of the list, so comparing two results also catches the same questions in
    // another order.
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.get(i);
    return lines;
}

// The texts of one template object on every page, in page order.
QStringList TextsOf(const PreparedReport &pages, const char *objectName)
{
    // An object that appears on no page gives an empty list, which the tests use to show that
    // something is not printed.
    QStringList texts;
    for (const PreparedPage &page : pages.pages)
        for (const TextItem &item : page.texts)
            if (item.objectName == QLatin1String(objectName))
                texts << item.text;
    return texts;
}

// With NUMERELLE_SCREENSHOT_DIR set, the window as a user sees it.
void SaveShot(QWidget *window, const char *name)
{
    // Unset or empty means no pictures, and the tests then write nothing.
    const QString dir = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Lets pending layout and paint events run first, so the picture shows the window in its
    // settled state.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
}

// Keeps the recipe beside the window so that a test can work out the expected sheet codes from the
// same recipe and seed.
class ClassSetWindow : public ShownMainWindowWithFolder
{
protected:
    // 100 questions: one page a sheet.
    void makeWorksheet()
    {
        // Two types at 50 questions each.
        recipe.simple.countTexts[0] = QStringLiteral("50");
        recipe.simple.countTexts[12] = QStringLiteral("50");
        // The list is drawn here and the window is then told how. Recipe and seed must be the same
        // in both calls, or the codes and further variants would not belong to the sheet shown.
        RunSheetRecipe(list(), recipe, 606);
        window->setSheetRecipe(recipe, 606);
        window->refreshWorksheet();
        ASSERT_TRUE(shown());
    }

    SheetRecipe recipe;
};

} // namespace

TEST(ClassSetRecipe, TheQuestionDialogTellsWhatItsBatchDrewAndFromWhichSeed)
{
    QuestionList list;
    // The dialog hands its finished batch over as an rvalue; the swap takes it without a copy.
    ui::QuestionTypeDialog dialog([&list](QuestionList &&made) { list.swap(made); });
    // Empty until the handler runs, so the check on it below shows that the dialog reported its
    // batch at all.
    std::optional<std::pair<SheetRecipe, std::uint32_t>> told;
    dialog.setRecipeHandler([&](const SheetRecipe &recipe, std::uint32_t seed) { told.emplace(recipe, seed); });
    // The two counts, 7 and 12, make up the 19 questions expected below.
    dialog.countBox(3)->setText(QStringLiteral("7"));
    dialog.countBox(16)->setText(QStringLiteral("12"));
    dialog.generateSimple();
    ASSERT_TRUE(WaitForWork(dialog.work()));
    ASSERT_TRUE(told);
    QuestionList again;
    // Drawing again from what the dialog told must give the same lines in the same order; a seed
    // other than the one really used would show here.
    RunSheetRecipe(again, told->first, told->second);
    EXPECT_EQ(list.count(), 19);
    EXPECT_EQ(Lines(again), Lines(list));
}

// The window hashes a rule by its meaning, as the command line does: the
// preset it saves, read as the command line reads it, takes the sheet's code.
TEST(ClassSetRecipe, ASheetOfTheWindowComesBackFromItsSavedPresetAndCode)
{
    QuestionList list;
    ui::QuestionTypeDialog dialog([&list](QuestionList &&made) { list.swap(made); });
    std::optional<std::pair<SheetRecipe, std::uint32_t>> told;
    dialog.setRecipeHandler([&](const SheetRecipe &recipe, std::uint32_t seed) { told.emplace(recipe, seed); });
    // The parts stand in an unusual order with a doubled blank, so a code taken from the raw text
    // could differ from one taken from the rule's meaning.
    dialog.customPage()->rows().front()->setRuleText(QStringLiteral("b=1..9 form=a-b  a=10..99 borrow=must n=12"));
    dialog.generateCustom();
    ASSERT_TRUE(WaitForWork(dialog.work()));
    ASSERT_TRUE(told);
    const QString code = SheetCode(told->first, told->second);

    const presets::Preset preset = dialog.currentPreset();
    // Built from the preset alone, with nothing taken over from the recipe the dialog told, so the
    // code has to be matched by what was saved.
    SheetRecipe fromPreset;
    fromPreset.mode = SheetRecipe::Mode::Custom;
    fromPreset.customRules = preset.custom.rules;
    fromPreset.avoidDuplicates = preset.custom.avoidDuplicates;
    fromPreset.shuffle = preset.custom.shuffle;
    // The simple part of the preset is not copied above; this makes sure that nothing is lost by
    // leaving it out.
    ASSERT_FALSE(preset.custom.withSimple);
    // The seed is recovered from the code with the preset's recipe, which works out only if that
    // recipe agrees with the one the code was made from.
    EXPECT_EQ(SeedOfSheetCode(code, fromPreset), told->second);
    QuestionList again;
    RunSheetRecipe(again, fromPreset, told->second);
    EXPECT_EQ(list.count(), 12);
    EXPECT_EQ(Lines(again), Lines(list));
}

TEST(ClassSetDialogTest, NamesPastedOrLoadedTakeThePlaceOfTheCopies)
{
    ClassSetDialog dialog(ClassSetup{4, {}, false});
    EXPECT_EQ(dialog.copiesBox()->value(), 4);
    EXPECT_EQ(dialog.copiesBox()->maximum(), kMaxSetVariants);
    EXPECT_TRUE(dialog.copiesBox()->isEnabled());
    // Without names the number of sheets is the number of copies, 4; once names are given it is
    // the number of names, as the 2 below shows.
    EXPECT_EQ(dialog.setup().variants(), 4);

    // The name ends at the tab and the empty line is dropped, so four lines of input give two
    // names.
    dialog.namesBox()->setPlainText(QStringLiteral("张三\t01\n\n李四\t02\n"));
    EXPECT_FALSE(dialog.copiesBox()->isEnabled());
    EXPECT_EQ(dialog.setup().names, (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_EQ(dialog.setup().variants(), 2);

    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("class.csv"));
    testcommon::WriteAll(file, QByteArray("姓名,学号\n王五,1\n\"赵,六\",2\n"));
    // Loading replaces the names typed before. The heading row and the number column are left out,
    // and the quotes keep a comma inside the name.
    dialog.loadNames(file);
    EXPECT_EQ(dialog.setup().names, (QStringList{QStringLiteral("王五"), QStringLiteral("赵,六")}));
    // isHidden() reads the widget's own flag and so works although the dialog is never shown;
    // isVisible() would be false either way.
    EXPECT_TRUE(dialog.encodingNote()->isHidden());
    // A file that cannot be taken is refused by name with the reason in
    // Chinese, before it is read on; the names stay as they were.
    testcommon::WriteAll(file, QByteArray("Amy\n\xC0\xEE\x80\n"));
    // The first case fails on its second line: the byte 0xC0 never occurs in UTF-8, and the 0x80
    // before the line end does not complete a GBK character. The message must name that line, not
    // just the file.
    const struct {
        QString path;
        QString message;
    } refused[] = {
        {file, QStringLiteral("名单文件“%1”：名单第 2 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)。").arg(file)},
        {QStringLiteral("/dev/zero"), QStringLiteral("名单文件“/dev/zero”：名单文件大于 1 MB, 不像是一个班的名单。")},
        {dir.path(), QStringLiteral("无法读取名单文件“%1”：这是一个目录。").arg(dir.path())},
        {dir.filePath(QStringLiteral("missing.txt")),
         QStringLiteral("无法读取名单文件“%1”：没有那个文件或目录。").arg(dir.filePath(QStringLiteral("missing.txt")))},
    };
    // The device in the second case never ends, so the size limit has to stop the reading; waiting
    // for the end of the file would hang the test.
    for (const auto &r : refused) {
        try {
            dialog.loadNames(r.path);
            // Reached only if the load went through, which is the failure here. An exception of
            // another type is not caught and fails the test as well.
            ADD_FAILURE() << "read: " << r.path.toStdString();
        } catch (const UserError &error) {
            EXPECT_EQ(error.message(), r.message);
        }
    }
    EXPECT_EQ(dialog.setup().names.size(), 2); // as it was
}

// A list as Excel saves it on Chinese Windows, with a name that holds a comma:
// the box shows each name as the sheets will print it and the preset keep it.
TEST(ClassSetDialogTest, AGbkListIsReadAndEachNameIsTakenWhole)
{
    ClassSetDialog dialog(ClassSetup{1, {}, false});
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("class.csv"));
    // 姓名,学号 / "赵,六",1 / 李四,2 in GBK.
    testcommon::WriteAll(file, QByteArray("\xD0\xD5\xC3\xFB,\xD1\xA7\xBA\xC5\r\n\"\xD5\xD4,\xC1\xF9\",1\r\n"
                                          "\xC0\xEE\xCB\xC4,2\r\n"));
    dialog.loadNames(file);
    const QStringList names = {QStringLiteral("赵,六"), QStringLiteral("李四")};
    // The name with the comma stays one entry, and neither the heading row nor the numbers turn
    // into names.
    EXPECT_EQ(dialog.setup().names, names);
    // The note appears when the list was read as GBK; for the UTF-8 list in the test above it
    // stays hidden.
    EXPECT_FALSE(dialog.encodingNote()->isHidden());
    EXPECT_EQ(dialog.encodingNote()->text(), QStringLiteral("名单按 GBK 编码读取"));

    // Opened again with the names kept, the box reads back the same.
    ClassSetDialog again(dialog.setup());
    // The names go through a plain text box, so the one with a comma has to be put there in a form
    // that reads back as a single name.
    EXPECT_EQ(again.setup().names, names);
    // Names handed over in a setup were not read from a file, so there is no encoding to report.
    EXPECT_TRUE(again.encodingNote()->isHidden());
}

// In English a count of one takes the singular.
TEST(ClassSetDialogTest, EnglishCountsAgreeWithTheirNumber)
{
    // The language holds for the whole process. It is set back at the end so that later tests find
    // the Chinese texts they expect.
    ASSERT_TRUE(i18n::SelectInterfaceLanguage(QStringLiteral("en")));
    {
        // The inner block destroys the dialog before the language changes back.
        ClassSetDialog dialog(ClassSetup{1, {}, false});
        EXPECT_EQ(dialog.copiesBox()->suffix(), QStringLiteral(" sheet"));
        dialog.copiesBox()->setValue(2);
        EXPECT_EQ(dialog.copiesBox()->suffix(), QStringLiteral(" sheets"));
        // Looks for the exact text in any label of the dialog, so the test does not depend on
        // which label carries it.
        const auto shown = [&dialog](const QString &text) {
            const auto labels = dialog.findChildren<QLabel *>();
            return std::any_of(labels.begin(), labels.end(), [&text](const QLabel *l) { return l->text() == text; });
        };
        dialog.namesBox()->setPlainText(QStringLiteral("Amy"));
        EXPECT_TRUE(shown(QStringLiteral("1 name, one sheet")));
        dialog.namesBox()->setPlainText(QStringLiteral("Amy\nBen"));
        EXPECT_TRUE(shown(QStringLiteral("2 names, one sheet each")));
    }
    i18n::SelectInterfaceLanguage(i18n::kChinese);
}

TEST_F(ClassSetWindow, TheControlsSitBesideTheAnswerBoxBeforePrint)
{
    QCheckBox *code = window->printCodeCheck();
    QToolButton *classes = window->classSetButton();
    EXPECT_EQ(code->text(), QStringLiteral("印卷号"));
    EXPECT_EQ(classes->text(), QStringLiteral("班级"));
    EXPECT_FALSE(code->isChecked());
    // The answer box counts up to the end of its caption, as its widget may be wider than what is
    // drawn.
    EXPECT_GT(code->geometry().left(), ui().answerKeyCheck->geometry().left() + ui().answerKeyCheck->sizeHint().width());
    // The caption must fit its widget, or it would be cut off.
    EXPECT_LE(code->sizeHint().width(), code->width());
    EXPECT_GT(classes->geometry().left(), code->geometry().right());
    EXPECT_LT(classes->geometry().right(), ui().printButton->geometry().left());
    EXPECT_FALSE(classes->icon().isNull());
    // An icon button as the export one, a pixel narrower so that at the form's
    // width the print button keeps its place.
    EXPECT_EQ(classes->height(), ui().exportButton->height());
    EXPECT_GE(classes->width(), ui().exportButton->width() - 1);
}

TEST_F(ClassSetWindow, ASetShowsEveryVariantAndTheTotalsCountThem)
{
    makeWorksheet();
    // Kept as the reference for the first sheet of the set and for the return to a single copy at
    // the end.
    const auto single = shown();
    ASSERT_EQ(single->pageCount(), 1);
    // A single sheet carries no code while the box for it is off; a set prints its codes although
    // nobody ticked that box.
    EXPECT_TRUE(TextsOf(*single, "sheetCode").isEmpty());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 100 题,总页数: 1 页"));

    // Three copies of 100 questions on one page each give the 300 questions and 3 pages of the
    // totals.
    window->setClassSetup(ClassSetup{3, {}, false});
    ASSERT_EQ(shown()->pageCount(), 3);
    EXPECT_EQ(window->worksheet().preparedPages(), shown());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("3 份, 总题量: 300 题, 总页数: 3 页"));
    QStringList codes;
    // Each variant has a seed of its own, worked out from the batch's 606 and its place in the
    // set, counted from 0.
    for (int k = 0; k < 3; ++k)
        codes << QStringLiteral("卷号:") + SheetCode(recipe, VariantSeed(606, k));
    EXPECT_EQ(TextsOf(*shown(), "sheetCode"), codes);
    // The first sheet is the one the batch drew; the others are new.
    EXPECT_EQ(TextsOf(PreparedReport{{shown()->pages[0]}}, "questionCell"), TextsOf(*single, "questionCell"));
    // One page is wrapped in a report of its own so that TextsOf can be used on it.
    EXPECT_NE(TextsOf(PreparedReport{{shown()->pages[1]}}, "questionCell"), TextsOf(*single, "questionCell"));

    // The copies are left at 1, yet two sheets come out: names decide the number as soon as there
    // are any.
    window->setClassSetup(ClassSetup{1, {QStringLiteral("张三"), QStringLiteral("李四")}, false});
    EXPECT_EQ(TextsOf(*shown(), "nameBlank"), (QStringList{QStringLiteral("姓名:张三"), QStringLiteral("姓名:李四")}));
    SaveShot(window.get(), "window-class-set.png");
    // Opened from the window's current setup, so the picture shows the dialog with the two names
    // in it.
    ClassSetDialog dialog(window->classSetup(), window.get());
    dialog.show();
    SaveShot(&dialog, "class-set-dialog.png");
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("2 份, 总题量: 200 题, 总页数: 2 页"));

    // Back to one copy: the single sheet as it was.
    window->setClassSetup(ClassSetup{});
    // A default setup is a single copy without names, which also brings back the totals line
    // without the number of sheets.
    ASSERT_EQ(shown()->pageCount(), 1);
    EXPECT_EQ(TextsOf(*shown(), "questionCell"), TextsOf(*single, "questionCell"));
    EXPECT_TRUE(TextsOf(*shown(), "sheetCode").isEmpty());
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 100 题,总页数: 1 页"));
    EXPECT_TRUE(boxes.boxes().empty());
}

// The rules of a set are counted once, for its first sheet and the others.
TEST_F(ClassSetWindow, ASetOfCustomRulesCountsEachRuleOnce)
{
    recipe.mode = SheetRecipe::Mode::Custom;
    recipe.customRules = {QStringLiteral("n=20 form=a+b a=0..999 b=0..999"), QStringLiteral("n=10 form=a*b a=0..99 b=0..99")};
    // Worked-out counts are shared across the process; without forgetting them, rules counted by
    // an earlier test would not be counted here and the difference would come out too small.
    ForgetSharedCustomCounts();
    // Taken before the first sheet is drawn, so the count covers the batch as well as the set laid
    // out after it.
    const long long before = SharedCustomCountsWorkedOut();
    RunSheetRecipe(list(), recipe, 606);
    window->setSheetRecipe(recipe, 606);
    window->refreshWorksheet();
    ASSERT_TRUE(shown());
    window->setClassSetup(ClassSetup{5, {}, false});
    ASSERT_EQ(shown()->pageCount(), 5);
    // Two rules over five sheets must be worked out 2 times; counting anew for each sheet would
    // give 10.
    EXPECT_EQ(SharedCustomCountsWorkedOut() - before, 2);
}

TEST_F(ClassSetWindow, PrintCodeMarksASingleSheet)
{
    makeWorksheet();
    // Clicked near the left edge, on the box itself, as the widget may reach beyond the area that
    // takes clicks.
    QTest::mouseClick(window->printCodeCheck(), Qt::LeftButton, {}, QPoint(6, window->printCodeCheck()->height() / 2));
    ASSERT_TRUE(window->printCodeCheck()->isChecked());
    // A single sheet takes its code from the batch's own seed, 606, without a variant number.
    EXPECT_EQ(TextsOf(*shown(), "sheetCode"), QStringList{QStringLiteral("卷号:") + SheetCode(recipe, 606)});
    // The code has to find room on the existing page: the page count stays at 1.
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 100 题,总页数: 1 页"));
    QTest::mouseClick(window->printCodeCheck(), Qt::LeftButton, {}, QPoint(6, window->printCodeCheck()->height() / 2));
    EXPECT_TRUE(TextsOf(*shown(), "sheetCode").isEmpty());
}

TEST_F(ClassSetWindow, PrintingAndExportTakeTheWholeSet)
{
    makeWorksheet();
    ui().answerKeyCheck->setChecked(true);
    window->setClassSetup(ClassSetup{1, {QStringLiteral("张三"), QStringLiteral("李四")}, false});
    // Two names, each with one question page and one key page.
    ASSERT_EQ(shown()->pageCount(), 4);

    const QString printed = QDir(dir.path()).filePath(QStringLiteral("printed.pdf"));
    window->setPrintDialogRunner(PrintingToPdf(printed));
    QTest::mouseClick(ui().printButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    // The two sheets, then their keys in the same order.
    const QStringList pages = PdfPageTexts(printed);
    ASSERT_EQ(pages.size(), 4);
    // With the keys at the end the pupils alternate: pages 0 and 2 belong to the first, 1 and 3 to
    // the second, so p % 2 gives the variant. The title of the key may appear from page 2 on and
    // not before.
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(pages[p].contains(p % 2 == 0 ? QStringLiteral("张三") : QStringLiteral("李四"))) << p;
        // The key page carries the same code as its question page, so the two can be matched on
        // paper.
        EXPECT_TRUE(pages[p].contains(QStringLiteral("卷号:") + SheetCode(recipe, VariantSeed(606, p % 2)))) << p;
        EXPECT_EQ(pages[p].contains(AnswerPagesTitle()), p >= 2) << p;
    }

    const QString exported = QDir(dir.path()).filePath(QStringLiteral("set.txt"));
    window->setSaveFileChooser([&](QWidget *, const QString &, const QStringList &) {
        return std::optional<SaveChoice>(SaveChoice{exported, exportFormatFilter(Format(".txt"))});
    });
    QTest::mouseClick(ui().exportButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForWork(window->work()));
    const QStringList texts = QString::fromUtf8(testcommon::ReadAll(exported)).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), 4);
    // Pages 1 and 3 are the second pupil's questions and key, the same order as in the printed
    // file.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("姓名:李四")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("姓名:李四")));
    EXPECT_EQ(shown()->pageCount(), 4); // the refresh after the export lays the set out again
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ClassSetWindow, TheMenuBesideTheAnswerBoxSaysWhereTheKeysGo)
{
    QToolButton *place = window->answerPlaceButton();
    ASSERT_TRUE(place->menu());
    const QList<QAction *> choices = place->menu()->actions();
    ASSERT_EQ(choices.size(), 3);
    // The three choices are taken by position, so the text checks below also fix their order in
    // the menu.
    QAction *afterEach = choices[0], *atEnd = choices[1], *only = choices[2];
    EXPECT_EQ(afterEach->text(), QStringLiteral("每份之后"));
    EXPECT_EQ(atEnd->text(), QStringLiteral("全部放在最后"));
    EXPECT_EQ(only->text(), QStringLiteral("只印答案"));
    // The keys go after the last sheet unless another place is chosen.
    EXPECT_TRUE(atEnd->isChecked());
    EXPECT_GE(place->x(), ui().answerKeyCheck->x() + ui().answerKeyCheck->sizeHint().width());
    EXPECT_LT(place->geometry().right(), window->printCodeCheck()->x());

    // A single sheet: the key after the questions, or the key alone, which
    // a choice asks for even while the box is off.
    makeWorksheet();
    ASSERT_EQ(shown()->pageCount(), 1);
    // The answer box is still off at this point; the choice must turn it on by itself.
    only->trigger();
    EXPECT_TRUE(ui().answerKeyCheck->isChecked());
    // The key takes the place of the question page, so the count stays at 1 and the title is the
    // key's.
    ASSERT_EQ(shown()->pageCount(), 1);
    EXPECT_EQ(TextsOf(*shown(), "title"), QStringList{AnswerPagesTitle()});
    // The total still counts the 100 questions although only their answers are shown.
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("总题量: 100 题,总页数: 1 页"));
    EXPECT_EQ(place->toolTip(), QStringLiteral("答案位置: 只印答案"));
    afterEach->trigger();
    EXPECT_EQ(TextsOf(*shown(), "title"), (QStringList{QStringLiteral("数学口算练习"), AnswerPagesTitle()}));

    // A set: the keys after each sheet, all after the last, or the keys
    // alone, each headed by its pupil's name and code.
    window->setClassSetup(ClassSetup{1, {QStringLiteral("张三"), QStringLiteral("李四")}, false});
    const QString a = QStringLiteral("姓名:张三"), b = QStringLiteral("姓名:李四");
    // Question page and key of the first pupil, then those of the second.
    EXPECT_EQ(TextsOf(*shown(), "nameBlank"), (QStringList{a, a, b, b}));
    const auto each = shown();
    atEnd->trigger();
    EXPECT_EQ(TextsOf(*shown(), "nameBlank"), (QStringList{a, b, a, b}));
    // Moving the keys must not change what the pages hold. In the earlier layout pages 0 and 2 are
    // questions and 1 and 3 keys, so the order 0, 2, 1, 3 has to equal the new one.
    EXPECT_EQ(TextsOf(*shown(), "questionCell"), TextsOf(PreparedReport{{each->pages[0], each->pages[2], each->pages[1],
                                                                  each->pages[3]}},
                                                  "questionCell"));
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("2 份, 总题量: 200 题, 总页数: 4 页"));
    only->trigger();
    EXPECT_EQ(TextsOf(*shown(), "nameBlank"), (QStringList{a, b}));
    QStringList codes;
    for (int k = 0; k < 2; ++k)
        codes << QStringLiteral("卷号:") + SheetCode(recipe, VariantSeed(606, k));
    // On these pages the code stands in the date's object and not in "sheetCode", so it has to be
    // looked for there.
    EXPECT_EQ(TextsOf(*shown(), "dateBlank"), codes);
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("2 份, 总题量: 200 题, 总页数: 2 页"));
    SaveShot(window.get(), "window-keys-only.png");

    // The toolbar's layout, as a preset keeps it, brings the choice back.
    EXPECT_EQ(window->worksheetSettings().answerPages, AnswerPages::Only);
    // Starts from the current settings and changes just the two answer fields; the row spacing is
    // passed back as it is.
    WorksheetSettings layout = window->worksheetSettings();
    layout.answerPages = AnswerPages::AfterQuestions;
    layout.answerPlace = AnswerPlace::AfterEachSheet;
    window->applyToolbarLayout(layout, window->rowSpacingClicks());
    // The menu has to follow the applied layout, not only the settings behind it.
    EXPECT_TRUE(afterEach->isChecked());
    EXPECT_EQ(window->worksheetSettings().answerPlace, AnswerPlace::AfterEachSheet);
    EXPECT_EQ(window->worksheetSettings().answerPages, AnswerPages::AfterQuestions);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ClassSetWindow, ABigSetIsLaidOutInTheWorkerAndCancelKeepsTheSheetShown)
{
    // 1000 questions a sheet: 50 copies are 50 000 lines to draw and lay out.
    recipe.simple.countTexts[0] = QStringLiteral("500");
    recipe.simple.countTexts[12] = QStringLiteral("500");
    // With repeats allowed, a type with fewer than 500 different questions cannot hold back the
    // draw.
    recipe.avoidDuplicates = false;
    RunSheetRecipe(list(), recipe, 606);
    window->setSheetRecipe(recipe, 606);
    // Setting the class lays the worksheet out at once, so no refresh is called here. Two sheets
    // are 2000 lines, which stay on the GUI thread.
    window->setClassSetup(ClassSetup{2, {}, false});
    ASSERT_FALSE(window->isWorking()) << "a small set stays on the GUI thread";
    const auto before = shown();
    ASSERT_TRUE(before);
    const QString totals = ui().totalsLabel->text();
    EXPECT_TRUE(totals.startsWith(QStringLiteral("2 份, 总题量: 2000 题"))) << totals.toStdString();

    // From here on 20 000 lines mark a big layout: 50 sheets of 1000 questions are well above it.
    window->setBackgroundRefreshLines(20000);
    bool pressed = false;
    // Has to be armed before the work starts, since the dialog may open as soon as the event loop
    // runs. The flag is shared by reference and read after the wait.
    WhenShown<QProgressDialog>([&pressed](QProgressDialog *progress) {
        EXPECT_TRUE(progress->isModal());
        auto *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        pressed = true;
    });
    // Without a delay the dialog opens right away; otherwise the work might end before there was
    // anything to cancel.
    window->work().setDialogDelay(0);
    window->setClassSetup(ClassSetup{50, {}, false});
    EXPECT_TRUE(window->isWorking());
    EXPECT_EQ(shown(), before) << "the preview keeps the sheet until the set is done";
    ASSERT_TRUE(WaitForWork(window->work()));
    // Shows that cancel was really clicked, so the unchanged preview below is the result of
    // cancelling.
    EXPECT_TRUE(pressed);
    // The very same report must still be shown, and the worksheet and the totals must agree with
    // it.
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window->worksheet().preparedPages(), before);
    EXPECT_EQ(ui().totalsLabel->text(), totals);

    // Not cancelled: the whole set, each sheet with its own code, as the
    // GUI thread lays it out.
    window->work().setDialogDelay(60000);
    // Cancelling dropped the layout but not the setup, which still asks for 50 copies, so a plain
    // refresh starts the same work again.
    window->refreshWorksheet();
    EXPECT_TRUE(window->isWorking());
    // Given a longer limit than the other waits, as the whole set is now drawn and laid out.
    ASSERT_TRUE(WaitForWork(window->work(), 120000));
    const auto worked = shown();
    ASSERT_NE(worked, before);
    EXPECT_EQ(window->worksheet().preparedPages(), worked);
    EXPECT_TRUE(ui().totalsLabel->text().startsWith(QStringLiteral("50 份, 总题量: 50000 题"))) << ui().totalsLabel->text().toStdString();
    const QStringList codes = TextsOf(*worked, "sheetCode");
    ASSERT_FALSE(codes.isEmpty());
    // Variants count from 0, so the last of 50 sheets has number 49.
    EXPECT_EQ(codes.back(), QStringLiteral("卷号:") + SheetCode(recipe, VariantSeed(606, 49)));
    // Raises the limit above the 50 000 lines, so the same set is now laid out on the GUI thread
    // and can be compared with the worker's result.
    window->setBackgroundRefreshLines(1000000);
    window->refreshWorksheet();
    ASSERT_FALSE(window->isWorking());
    // Both ways must give the same questions and codes in the same order; a difference would mean
    // that a sheet depends on where it was laid out.
    EXPECT_EQ(TextsOf(*shown(), "questionCell"), TextsOf(*worked, "questionCell"));
    EXPECT_EQ(TextsOf(*shown(), "sheetCode"), codes);
    EXPECT_TRUE(boxes.boxes().empty());
}
