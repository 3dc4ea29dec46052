// Presets in the window: the list and its buttons beside the dialog's tabs,
// a preset filling the dialog and reaching the toolbar with the batch, the
// default preset at start, and unreadable files. Each test has a store of
// its own.
#include "mainwindow_support.h"

#include "core/customrule.h"
#include "presets/presetstore.h"
#include "ui/customrulespage.h"
#include "ui/presetbar.h"
#include "ui/questiontypedialog.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace numerelle;
using namespace numerelle::uitest;
using numerelle::presets::Preset;
using numerelle::presets::PresetStore;
using numerelle::ui::PresetBar;
using numerelle::ui::MainWindow;
using numerelle::ui::QuestionTypeDialog;

namespace {

// Expected and actual rules are compared after ParseCustomRule and CustomRuleText, so a check does
// not depend on the order or spelling in which the page writes the same rule.
const QString kRule = QStringLiteral("n=7 form=a-b a=10..20 b=1..9 borrow=must");

// Gives each test a main window whose presets lie in a temporary folder. A test works through
// withDialog, which opens the question dialog by its button and hands the step the dialog and its
// preset bar, and then looks at the window, the store and the recorded message boxes.
class PresetWindowTest : public ShownMainWindow
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        ShownMainWindow::SetUp();
        window->setPresetStore(store);
    }

    // The step is registered before the click, because the click is what opens the dialog. Callers
    // pass lambdas that capture their locals by reference and check the outcome right after this
    // returns.
    void withDialog(std::function<void(QuestionTypeDialog *, PresetBar *)> step)
    {
        WhenShown<QuestionTypeDialog>([step](QuestionTypeDialog *dialog) {
            PresetBar *bar = dialog->presetBar();
            ASSERT_NE(bar, nullptr);
            step(dialog, bar);
            // A step that generates questions can leave the dialog closed already. One that is
            // still open is cancelled here, so a step that only picks a preset ends like a user
            // who changes their mind.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(ui().newQuestionsButton, Qt::LeftButton);
    }

    // As the user picks it: the list's keyboard moves one entry at a time.
    static void pick(PresetBar *bar, const QString &name)
    {
        bar->list()->setFocus();
        // The walk goes downwards only, starting from the current entry, and stops at the last one
        // when the name is missing. With "(未选)", "big" and "other" listed and the first current,
        // one Down key reaches "big".
        while (bar->currentName() != name && bar->list()->currentIndex() + 1 < bar->list()->count())
            QTest::keyClick(bar->list(), Qt::Key_Down);
    }

    // Must stay declared before store: members are initialised in this order, and store's
    // initialiser needs the path of the folder.
    QTemporaryDir config;
    PresetStore store{config.path()};
};

// Gives the texts as shown, including marks such as " (默认)", whereas currentName() and the store
// give the bare name.
QStringList ItemTexts(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// Opens the dialog four times over one store: to save a preset, to pick it and cancel, to pick it
// and generate, and to delete it. Each opening relies on what the one before left behind.
TEST_F(PresetWindowTest, SavedChosenAppliedWithTheBatchAndDeleted)
{
    // Four columns differ from the six a window starts with, so the layout read back from the
    // store can only have come from the toolbar.
    ui().columnsSpin->setValue(4);
    ui().answerKeyCheck->setChecked(true);
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        const QuestionTypeDialogControls f(*dialog);
        EXPECT_EQ(ItemTexts(bar->list()), QStringList{QStringLiteral("(未选)")});
        EXPECT_FALSE(bar->deleteButton()->isEnabled());
        // Beside the tabs, over none of the form's controls.
        EXPECT_EQ(f.modeTabs->cornerWidget(Qt::TopRightCorner), bar);
        // A second dialog at the same size serves as the yardstick. If the bar took room from the
        // form, the simple page would sit lower or be smaller here than there.
        QuestionTypeDialog plain({});
        plain.resize(dialog->size());
        plain.show();
        const QuestionTypeDialogControls p(plain);
        // Positions are taken relative to each page's own dialog, since the two windows need not
        // stand at the same place on the screen.
        EXPECT_EQ(f.simplePage->mapTo(dialog, QPoint(0, 0)), p.simplePage->mapTo(&plain, QPoint(0, 0)));
        EXPECT_EQ(f.simplePage->size(), p.simplePage->size());
        plain.hide();
        // These two counts, 20 and 5, make the batch of 25 questions checked after generating.
        f.countBox(1)->setText(QStringLiteral("20"));
        f.countBox(11)->setText(QStringLiteral("5"));
        f.simpleShuffleCheck->setChecked(false);
        f.operatorsSpin->setValue(5);
        dialog->customPage()->rows().front()->setRuleText(kRule);
        // Stands in for the name prompt. Nothing is stored and "(未选)" is current, so it must be
        // offered no names and no current name.
        bar->setSaveAsker([](QWidget *, const QStringList &names, const QString &current, bool) {
            EXPECT_TRUE(names.isEmpty());
            EXPECT_TRUE(current.isEmpty());
            // The blanks around the name are deliberate: the checks below expect the preset to be
            // called "周练" without them.
            return PresetBar::SaveChoice{QStringLiteral(" 周练 "), false};
        });
        QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
        // Saving also makes the new preset the current entry, which is what enables the delete
        // button.
        EXPECT_EQ(bar->currentName(), QStringLiteral("周练"));
        EXPECT_TRUE(bar->deleteButton()->isEnabled());
    });
    ASSERT_EQ(store.names(), QStringList{QStringLiteral("周练")});
    const Preset saved = store.load(QStringLiteral("周练"));
    EXPECT_EQ(saved.layout.columns, 4);
    // The toolbar has a check box for the answer key, while the preset stores a place for it;
    // checked is expected to be saved as AfterQuestions.
    EXPECT_EQ(saved.layout.answerPages, report::AnswerPages::AfterQuestions);
    EXPECT_EQ(saved.custom.rules, QStringList{CustomRuleText(ParseCustomRule(kRule))});

    // A preset chosen and the dialog closed: nothing changes.
    ui().columnsSpin->setValue(6);
    ui().answerKeyCheck->setChecked(false);
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        EXPECT_EQ(QuestionTypeDialogControls(*dialog).countBox(1)->text(), QStringLiteral("0")); // opens as always
        pick(bar, QStringLiteral("周练"));
    });
    // The toolbar keeps 6, not the preset's 4, and the list is still empty: picking touches the
    // dialog's own boxes and nothing in the window.
    EXPECT_EQ(ui().columnsSpin->value(), 6);
    EXPECT_TRUE(list().isEmpty());

    // Chosen and generated: every box was filled, and the toolbar takes the
    // layout with the batch.
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        const QuestionTypeDialogControls f(*dialog);
        pick(bar, QStringLiteral("周练"));
        EXPECT_EQ(f.countBox(1)->text(), QStringLiteral("20"));
        EXPECT_EQ(f.countBox(11)->text(), QStringLiteral("5"));
        EXPECT_FALSE(f.simpleShuffleCheck->isChecked());
        EXPECT_EQ(f.operatorsSpin->value(), 5);
        // The page has a row from the start, as the first step's use of front() shows, so a size
        // of one means the preset's rule replaced that row instead of joining it. The assertion
        // also guards the front() calls below.
        ASSERT_EQ(dialog->customPage()->rows().size(), 1u);
        EXPECT_EQ(ParseCustomRule(dialog->customPage()->ruleTexts().front()).borrow, CustomCondition::Must);
        EXPECT_EQ(CustomRuleText(ParseCustomRule(dialog->customPage()->ruleTexts().front())),
                  CustomRuleText(ParseCustomRule(kRule)));
        EXPECT_EQ(ui().columnsSpin->value(), 6); // not yet
        QTest::mouseClick(f.simpleGenerateButton, Qt::LeftButton);
        // The batch is made as work of the dialog, so it is awaited inside the step, before
        // withDialog looks whether the dialog is still open.
        ASSERT_TRUE(WaitForWork(dialog->work()));
    });
    // 20 questions from the first box and 5 from the other; the custom rule adds none, because the
    // simple page's button was pressed.
    EXPECT_EQ(list().count(), 25);
    EXPECT_EQ(ui().columnsSpin->value(), 4);
    EXPECT_TRUE(ui().answerKeyCheck->isChecked());
    EXPECT_EQ(window->worksheetSettings().columns, 4);

    withDialog([&](QuestionTypeDialog *, PresetBar *bar) {
        pick(bar, QStringLiteral("周练"));
        // Agrees only when asked about the right name. With any other name the entry would stay
        // and the check of the list would fail.
        bar->setDeleteConfirmer([](QWidget *, const QString &name) { return name == QStringLiteral("周练"); });
        QTest::mouseClick(bar->deleteButton(), Qt::LeftButton);
        EXPECT_EQ(ItemTexts(bar->list()), QStringList{QStringLiteral("(未选)")});
    });
    EXPECT_TRUE(store.names().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
}

// A shared preset whose form nests beyond the limit: the rule is set aside
// with the reason, told in a few words, and the others are applied.
TEST_F(PresetWindowTest, ARuleNestedTooDeepIsToldShortAndSetAside)
{
    // Saved straight into the store, past the dialog, as a preset file from somebody else would
    // arrive.
    Preset preset;
    preset.page = presets::PresetPage::Custom;
    // The text has 9 + 25000 + 3 + 25000 = 50012 characters, far more nesting than the 100 levels
    // the message names.
    const QString deep = QStringLiteral("n=1 form=") + QString(25000, u'(') + QStringLiteral("a+b") + QString(25000, u')');
    preset.custom.rules = QStringList{deep, kRule};
    store.save(QStringLiteral("deep"), preset);
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        pick(bar, QStringLiteral("deep"));
        // The deep rule came first in the preset, so the good one has moved up into the only row.
        ASSERT_EQ(dialog->customPage()->rows().size(), 1u);
        EXPECT_EQ(CustomRuleText(ParseCustomRule(dialog->customPage()->ruleTexts().front())),
                  CustomRuleText(ParseCustomRule(kRule)));
    });
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const QString &text = boxes.boxes()[0].text;
    // The quoted start of the rule ends after 40 characters: the 9 of "n=1 form=" and 31
    // parentheses, followed by an ellipsis.
    EXPECT_TRUE(text.contains(QStringLiteral("第 1 条规则“n=1 form=") + QString(31, u'(') + QStringLiteral("…”：规则项 “form=")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("…” 有误: 括号嵌套太深 (最多 100 层)"))) << text.toStdString();
    // Quoting the rule whole would put some 50000 characters into the box.
    EXPECT_LT(text.size(), 200);
}

TEST_F(PresetWindowTest, APresetKeepsTheClassAndItsBatchBringsItBack)
{
    // The members are the number of copies, the pupils' names and whether a code is printed.
    // Copies is 1 here although there are three names, so the three copies expected at the end
    // must follow from the names.
    const ui::ClassSetup roster{1, {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}, true};
    window->setClassSetup(roster);
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        QuestionTypeDialogControls(*dialog).countBox(1)->setText(QStringLiteral("10"));
        bar->setSaveAsker([](QWidget *, const QStringList &, const QString &, bool) {
            return PresetBar::SaveChoice{QStringLiteral("二班"), false};
        });
        QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
    });
    const Preset saved = store.load(QStringLiteral("二班"));
    EXPECT_EQ(saved.classSet.names, roster.names);
    EXPECT_TRUE(saved.classSet.printCode);

    // Another class meanwhile; choosing the preset alone changes nothing.
    window->setClassSetup(ui::ClassSetup{4, {}, false});
    // The step picks and does nothing more, so withDialog cancels the dialog and the window has to
    // keep the class of four unnamed copies set just above.
    withDialog([&](QuestionTypeDialog *, PresetBar *bar) { pick(bar, QStringLiteral("二班")); });
    EXPECT_EQ(window->classSetup().copies, 4);
    EXPECT_TRUE(window->classSetup().names.isEmpty());

    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        pick(bar, QStringLiteral("二班"));
        QTest::mouseClick(QuestionTypeDialogControls(*dialog).simpleGenerateButton, Qt::LeftButton);
        ASSERT_TRUE(WaitForWork(dialog->work()));
    });
    // The wait inside the step covers the dialog's work. The window has work of its own once it
    // takes the batch, and the totals below are right only after that.
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_EQ(window->classSetup().names, roster.names);
    EXPECT_TRUE(window->classSetup().printCode);
    EXPECT_TRUE(window->printCodeCheck()->isChecked());
    // Ten questions for each of three names give 30 questions, one page a copy.
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("3 份, 总题量: 30 题, 总页数: 3 页"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PresetWindowTest, TheDefaultPresetGivesTheLayoutAtStartAndNothingElseDoes)
{
    // Without one, start-up leaves everything as it is.
    window->applyDefaultPreset();
    // These start values, 6, 16 and 0, all differ from the 3, 20 and 2 of the preset below, so a
    // value that was not taken over would show.
    EXPECT_EQ(ui().columnsSpin->value(), 6);
    EXPECT_EQ(ui().fontSizeSpin->value(), 16);
    EXPECT_EQ(window->rowSpacingClicks(), 0);

    Preset big;
    big.layout.columns = 3;
    big.layout.fontSize = 20;
    big.layout.fontFamily = QStringLiteral("宋体");
    big.rowSpacing = 2;
    // Questions must not appear from this at start-up, which the check for an empty list in the
    // new window proves.
    big.simple.countTexts[0] = QStringLiteral("30");
    store.save(QStringLiteral("big"), big);
    store.save(QStringLiteral("other"), Preset());
    withDialog([&](QuestionTypeDialog *, PresetBar *bar) {
        pick(bar, QStringLiteral("big"));
        // Saving over "big" under its own name is how it becomes the default: the prompt is told
        // it is not the default yet and answers true.
        bar->setSaveAsker([](QWidget *, const QStringList &, const QString &current, bool isDefault) {
            EXPECT_EQ(current, QStringLiteral("big"));
            EXPECT_FALSE(isDefault);
            return PresetBar::SaveChoice{current, true};
        });
        QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
        // The mark belongs to the shown text alone; the store's default name below is plain "big".
        EXPECT_EQ(ItemTexts(bar->list()),
                  (QStringList{QStringLiteral("(未选)"), QStringLiteral("big (默认)"), QStringLiteral("other")}));
    });
    EXPECT_EQ(store.defaultName(), QStringLiteral("big"));

    // A fresh window over the same store plays the next start of the program. It has to know the
    // store before it is asked for the default preset.
    MainWindow started;
    started.setPresetStore(store);
    started.applyDefaultPreset();
    const MainWindowControls s(started);
    EXPECT_EQ(s.columnsSpin->value(), 3);
    EXPECT_EQ(s.fontSizeSpin->value(), 20);
    EXPECT_EQ(started.worksheetSettings().fontFamily, QStringLiteral("宋体"));
    EXPECT_EQ(started.rowSpacingClicks(), 2);
    EXPECT_TRUE(started.questionList()->isEmpty()); // the counts wait for the dialog
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PresetWindowTest, AnUnreadableFileIsToldAndSetAside)
{
    store.save(QStringLiteral("good"), Preset());
    const QString broken = QDir(store.presetDirectory()).filePath(QStringLiteral("broken.json"));
    {
        // The inner scope closes the file, so its contents are on disk before the dialog lists the
        // folder.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Well formed but for columns, where 0 lies just below the range of 1 to 100 that the
        // message names.
        file.write("{\"format\": \"numerelle-preset\", \"version\": 1, \"layout\": {\"columns\": 0}}");
    }
    withDialog([&](QuestionTypeDialog *, PresetBar *bar) {
        EXPECT_EQ(ItemTexts(bar->list()), (QStringList{QStringLiteral("(未选)"), QStringLiteral("good")}));
    });
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("“layout.columns”应为 1 到 100 的整数")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("已移到")));
    // The file has been moved into "unreadable", not deleted, so its contents are kept while the
    // list no longer meets it.
    EXPECT_FALSE(QFile::exists(broken));
    EXPECT_EQ(QDir(store.presetDirectory() + QStringLiteral("/unreadable")).entryList(QDir::Files).size(), 1);

    // A rule that cannot be read is not saved as something else.
    boxes.clear();
    withDialog([&](QuestionTypeDialog *dialog, PresetBar *bar) {
        auto *operand = dialog->customPage()->rows().front()->findChild<QLineEdit *>(QStringLiteral("operandRangea"));
        // A range that runs backwards, 9 down to 1, makes the rule unreadable.
        operand->setText(QStringLiteral("9..1"));
        bar->setSaveAsker([](QWidget *, const QStringList &, const QString &, bool) {
            // The rules are to be checked before the name is asked for, so reaching this prompt is
            // a failure in itself.
            ADD_FAILURE() << "asked for a name";
            return std::optional<PresetBar::SaveChoice>();
        });
        QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
    });
    // The one box is about the rule. The broken file set aside earlier is not reported again at
    // this opening.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("自定义页的第 1 条规则有误"))) << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(store.names(), QStringList{QStringLiteral("good")});
}

// A file of a later version stays where it is for that version to read; it
// is told at the first opening of the dialog only, and a second such file
// is told when it turns up.
TEST_F(PresetWindowTest, APresetOfALaterVersionIsToldOnceARun)
{
    store.save(QStringLiteral("good"), Preset());
    // Writes a file with just the format name and a version far ahead, and closes it on return, so
    // the next opening finds it complete.
    const auto writeLater = [this](const char *name) {
        QFile file(QDir(store.presetDirectory()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"numerelle-preset\", \"version\": 99}");
    };
    writeLater("later.json");
    for (int opening = 0; opening < 3; ++opening) {
        withDialog([&](QuestionTypeDialog *, PresetBar *bar) {
            // Looked up by the name stored with the entry, not by its text. Index 0 is "(未选)", so
            // a real preset stands at 1 or later, and -1 means that the name is not listed.
            EXPECT_GE(bar->list()->findData(QStringLiteral("good")), 1);
            EXPECT_EQ(bar->list()->findData(QStringLiteral("later")), -1);
            if (opening == 1) {
                // Saving lists the store again.
                bar->setSaveAsker([](QWidget *, const QStringList &, const QString &, bool) {
                    return PresetBar::SaveChoice{QStringLiteral("more"), false};
                });
                QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
            }
        });
    }
    // Three openings and one more listing after the save in the second have given a single box.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("较新版本"))) << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("later.json"))) << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(store.presetDirectory()).filePath(QStringLiteral("later.json"))));

    boxes.clear();
    writeLater("later2.json");
    // Opened twice, so that the box counted below is also shown not to come back. later.json still
    // lies in the folder but was told before, so it must not be named.
    withDialog([](QuestionTypeDialog *, PresetBar *) {});
    withDialog([](QuestionTypeDialog *, PresetBar *) {});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("later2.json"))) << boxes.boxes()[0].text.toStdString();
    EXPECT_FALSE(boxes.boxes()[0].text.contains(QStringLiteral("later.json"))) << boxes.boxes()[0].text.toStdString();
}

// A write the system refuses (here: files may not grow, as when the disk is
// full) keeps the preset saved before and tells why in a box.
TEST_F(PresetWindowTest, ASaveTheDiskRefusesKeepsTheOldPresetAndShowsWhy)
{
    Preset old;
    old.layout.columns = 3;
    store.save(QStringLiteral("周练"), old);
    const QString path = store.filePath(QStringLiteral("周练"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // The save would write 5 columns over the 3 on disk, so both the bytes and the loaded layout
    // tell whether the old preset survived.
    ui().columnsSpin->setValue(5);
    withDialog([&](QuestionTypeDialog *, PresetBar *bar) {
        pick(bar, QStringLiteral("周练"));
        bar->setSaveAsker([](QWidget *, const QStringList &, const QString &current, bool) {
            return PresetBar::SaveChoice{current, false};
        });
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Kept to lift the limit straight after the click. It holds for the whole process, so
        // nothing but the save should run under it.
        const rlimit unchanged = limit;
        // Only the soft limit is lowered. The hard limit stays, which lets an ordinary user raise
        // the soft one again.
        limit.rlim_cur = 0;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the test
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        QTest::mouseClick(bar->saveButton(), Qt::LeftButton);
        // Undone in reverse order: with the limit lifted first, no write can meet it once the
        // signal has its old handling back.
        setrlimit(RLIMIT_FSIZE, &unchanged);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(bar->currentName(), QStringLiteral("周练"));
    });
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("无法保存方案“周练”到“%1”: 文件过大。已有的同名方案没有改动。").arg(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, so a temporary file left over from the failed write would be
    // noticed.
    EXPECT_EQ(QDir(store.presetDirectory()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("周练.json")});
    EXPECT_EQ(store.load(QStringLiteral("周练")).layout.columns, 3);
}
