// The question-type dialog on its own: defaults, layout data, the digit
// filter and the step-only spin boxes.
#include "window_support.h"

#include "core/advancedbatch.h"
#include "core/batch.h"
#include "core/customcount.h"
#include "core/exercisetypes.h"
#include "core/questionlist.h"
#include "core/simplebatch.h"
#include "i18n/interfacelanguage.h"
#include "presets/presetstore.h"
#include "ui/customrulespage.h"
#include "ui/questiontypedialog.h"
#include "window_controls.h"
#include "form_geometry.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QClipboard>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using numerelle::QuestionList;
using numerelle::ui::QuestionTypeDialog;
using numerelle::uitest::QuestionTypeDialogControls;
namespace form = numerelle::uitest::form;

namespace {

// Gives each test a dialog of its own together with the list it fills. The dialog hands a finished
// batch to the callback, which swaps it into list and counts the delivery in refreshes, so a test
// can tell a replaced list from one that was left alone. The order of the fields matters: the
// callback reaches list and refreshes through this, so both are built before the dialog and
// outlive it, and ui reads *dialog in its initializer. Tests drive the controls through ui, or
// look a box up by object name with box().
class DialogTest : public ::testing::Test
{
protected:
    QuestionList list;
    int refreshes = 0;
    std::unique_ptr<QuestionTypeDialog> dialog =
        std::make_unique<QuestionTypeDialog>([this](QuestionList &&questions) {
            list.swap(questions);
            ++refreshes;
        });
    // The widgets reached through ui belong to the dialog, so nothing may go through ui once a
    // test has reset dialog.
    const QuestionTypeDialogControls ui{*dialog};

    // Gives null when no QLineEdit of the dialog has that object name, and callers use the result
    // unchecked, so a renamed box crashes the test instead of failing an expectation.
    QLineEdit *box(const char *name) { return dialog->findChild<QLineEdit *>(QString::fromLatin1(name)); }
};

TEST_F(DialogTest, OpensOnTheSimplePageWithTheDefaults)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("题型选择"));
    EXPECT_EQ(dialog->size(), form::kDialogSize);
    EXPECT_EQ(ui.modeTabs->currentWidget(), ui.simplePage);
    EXPECT_EQ(ui.modeTabs->tabText(0), QStringLiteral("简   单"));
    EXPECT_EQ(ui.modeTabs->tabText(1), QStringLiteral("高    级"));

    struct Check { QCheckBox *box; bool checked; bool enabled; };
    // Both exclude-zero boxes are checked but disabled: the user sees the setting and cannot
    // change it. The streamed object name tells which row of the table failed.
    for (const Check &c : {Check{ui.simpleShuffleCheck, true, true}, Check{ui.simpleAvoidDuplicatesCheck, true, true}, Check{ui.simpleExcludeZeroCheck, true, false},
                           Check{ui.atLeastZeroCheck, true, true}, Check{ui.atLeastOneCheck, false, true}, Check{ui.integerOnlyCheck, false, true},
                           Check{ui.advancedExcludeZeroCheck, true, false}, Check{ui.advancedShuffleCheck, true, true}, Check{ui.advancedAvoidDuplicatesCheck, true, true}}) {
        EXPECT_EQ(c.box->isChecked(), c.checked) << c.box->objectName().toStdString();
        EXPECT_EQ(c.box->isEnabled(), c.enabled) << c.box->objectName().toStdString();
    }
    EXPECT_EQ(ui.operatorsSpin->value(), 4);
    EXPECT_EQ(ui.operatorsSpin->minimum(), 3);
    EXPECT_EQ(ui.operatorsSpin->maximum(), 100);
    EXPECT_EQ(ui.pairsSpin->value(), 1);
    EXPECT_EQ(ui.pairsSpin->minimum(), 0);
    // The pair box offers what the batch accepts with the operators shown.
    EXPECT_EQ(ui.pairsSpin->maximum(), numerelle::MaxPairsFor(4));
    // Puts the pair count at its upper bound for 4 operators before the operators move, so the
    // bound is worked out again while the value sits on its edge.
    ui.pairsSpin->setValue(ui.pairsSpin->maximum());
    ui.operatorsSpin->setValue(3);
    EXPECT_EQ(ui.pairsSpin->maximum(), numerelle::MaxPairsFor(3));
    ui.operatorsSpin->setValue(100);
    EXPECT_EQ(ui.pairsSpin->maximum(), numerelle::MaxPairsFor(100));
    EXPECT_GT(numerelle::MaxPairsFor(100), numerelle::MaxPairsFor(4));
    // Back to the defaults, because advancedSettings() is read further down and must report 4
    // operators and 1 pair.
    ui.operatorsSpin->setValue(4);
    ui.pairsSpin->setValue(1);
    EXPECT_EQ(ui.largestNumberEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.questionCountEdit->text(), QStringLiteral("0"));

    // What the batches would be given.
    const auto simple = dialog->simpleSettings();
    // Counts leave the dialog as the text of their boxes, not as numbers; an untouched box
    // therefore gives "0" and not an empty string.
    for (const QString &count : simple.countTexts)
        EXPECT_EQ(count, QStringLiteral("0"));
    EXPECT_TRUE(simple.avoidDuplicates);
    EXPECT_TRUE(simple.shuffle);
    const auto advanced = dialog->advancedSettings();
    EXPECT_EQ(advanced.countText, QStringLiteral("0"));
    EXPECT_EQ(advanced.largestText, QStringLiteral("10"));
    EXPECT_EQ(advanced.operators, 4);
    EXPECT_EQ(advanced.pairs, 1);
    EXPECT_TRUE(advanced.atLeastZero);
    EXPECT_FALSE(advanced.atLeastOne);
    EXPECT_FALSE(advanced.integerOnly);
    EXPECT_TRUE(advanced.shuffle);
}

TEST_F(DialogTest, EveryCountBoxCarriesItsTypeAndShowsTheTypesTexts)
{
    // Types count from 1 and the layout table from 0, so type 3 is found at kCountBoxes.at(2). The
    // at() throws if the table is shorter than the number of types.
    for (int type = 1; type <= numerelle::kExerciseTypeCount; ++type) {
        const auto *info = numerelle::FindExerciseType(type);
        QLineEdit *count = ui.countBox(type);
        EXPECT_EQ(dialog->countBox(type), count);
        EXPECT_EQ(count->parentWidget(), ui.simplePage);
        const form::CountBoxPlace &place = form::kCountBoxes.at(std::size_t(type - 1));
        const form::CountColumn &column = form::kCountColumns[place.column];
        // The form's row, the box grown about its place to take the largest count.
        const QRect formBox(QPoint(column.boxX, place.top), form::kCountBoxSize);
        EXPECT_EQ(count->y(), place.top) << "type " << type;
        EXPECT_EQ(count->height(), form::kCountBoxSize.height()) << "type " << type;
        EXPECT_GE(count->width(), form::kCountBoxSize.width()) << "type " << type;
        // With the right-edge check below, this makes the box cover the whole of its form place:
        // it may grow to either side but not slide away from it. Height and top stay exact, so the
        // growth is sideways.
        EXPECT_LE(count->x(), formBox.x()) << "type " << type;
        EXPECT_GE(count->geometry().right(), formBox.right()) << "type " << type;
        EXPECT_EQ(count->text(), QStringLiteral("0"));
        auto *caption = dialog->findChild<QLabel *>(QStringLiteral("captionLabel%1").arg(type));
        auto *bank = dialog->findChild<QLabel *>(QStringLiteral("bankLabel%1").arg(type));
        // Both labels are found by a name built from the type number, and the lines below
        // dereference them, so a missing one has to end the test here.
        ASSERT_TRUE(caption && bank);
        EXPECT_EQ(caption->text(), QString::fromUtf8(info->caption));
        EXPECT_EQ(bank->text(), QString::fromUtf8(info->label));
        EXPECT_EQ(caption->pos(), QPoint(column.captionX, place.top + form::kRowLabelDrop)) << "type " << type;
        EXPECT_EQ(bank->y(), place.top + form::kRowLabelDrop) << "type " << type;
        // Caption, box and bank label of a row read left to right without overlap.
        EXPECT_LE(caption->geometry().right(), count->x());
        EXPECT_LE(count->geometry().right(), bank->x());
    }

    // A count typed into a box reaches the batch as that type's count.
    ui.countBox(3)->setText(QStringLiteral("7"));
    ui.countBox(16)->setText(QStringLiteral("12"));
    const auto settings = dialog->simpleSettings();
    // The index is the type less one: box 3 fills entry 2 and box 16 fills entry 15.
    EXPECT_EQ(settings.countTexts[2], QStringLiteral("7"));
    EXPECT_EQ(settings.countTexts[15], QStringLiteral("12"));
}

// The largest count a batch takes shows whole: with the cursor at its end
// the box has not scrolled the text's start out of sight.
TEST_F(DialogTest, ACountBoxShowsTheLargestCountWhole)
{
    dialog->show();
    // Focus and painting need a window that is really on screen, and the measurements below depend
    // on both.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QString largest = QString::number(numerelle::kMaxBatchQuestions);
    for (QLineEdit *box : {ui.countBox(1), ui.countBox(10), ui.countBox(16), ui.questionCountEdit}) {
        // A box on a page behind another is hidden and would not paint, so its page comes to the
        // front first. Boxes that do not sit directly on the simple page are taken to be on the
        // advanced one.
        ui.modeTabs->setCurrentWidget(box->parentWidget() == ui.simplePage ? ui.simplePage : ui.advancedPage);
        box->setFocus();
        box->setText(largest);
        // The box scrolls its text as it paints.
        box->setCursorPosition(0);
        box->repaint();
        const QRect start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        box->setCursorPosition(int(largest.size()));
        box->repaint();
        const QRect end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor travels the full width of the text only if the box did not scroll between the
        // two readings. If a text 70 pixels wide had scrolled by 20, the distance would come out
        // as 50.
        EXPECT_EQ(end.x() - start.x(), box->fontMetrics().horizontalAdvance(largest)) << box->objectName().toStdString();
        // Equal distances alone would not show that the last digit is in view, so the end cursor
        // must also lie inside the box.
        EXPECT_LT(end.center().x(), box->width()) << box->objectName().toStdString();
    }
}

TEST_F(DialogTest, TabVisitsTheControlsInTheFormsOrder)
{
    QStringList order;
    QWidget *w = ui.countBox(1);
    // The focus chain is a ring, so the walk ends when it comes back to its first box. The test
    // stands at the bottom of the loop because the walk begins on the box that also ends it.
    do {
        const bool onAPage = ui.simplePage->isAncestorOf(w) || ui.advancedPage->isAncestorOf(w);
        // The chain also holds widgets that Tab does not stop at. Disabled ones drop out here,
        // which is why the exclude-zero boxes are missing from the expected list, and so do Qt's
        // inner widgets, such as the line edit inside a spin box, whose names begin with qt_. The
        // custom page is outside both tested pages and is left out by onAPage.
        if (onAPage && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && !w->objectName().startsWith(QLatin1String("qt_")))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != ui.countBox(1));
    // The order is not simply that of the type numbers: the generate button comes between boxes 10
    // and 11, and two check boxes between 12 and 13.
    const QStringList expected = {
        "countBox1", "countBox2", "countBox3", "countBox4", "countBox5", "countBox6", "countBox7", "countBox8", "countBox9", "countBox10",
        "simpleGenerateButton", "countBox11", "countBox12", "simpleShuffleCheck", "simpleAvoidDuplicatesCheck", "countBox13", "countBox14", "countBox15", "countBox16",
        "atLeastZeroCheck", "atLeastOneCheck", "advancedShuffleCheck", "advancedAvoidDuplicatesCheck", "integerOnlyCheck", "pairsSpin", "questionCountEdit", "largestNumberEdit", "operatorsSpin", "advancedGenerateButton"};
    EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
}

// What the box holds after one key press on a box that holds "0" with the
// cursor at its end.
struct KeyCase
{
    const char *box;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *expected;
};

TEST_F(DialogTest, DigitFilterPassesOnlyTypedDigitsAndBackspace)
{
    // The mixed text tells the two kinds of box apart: pasted after "0", it leaves "077" where
    // letters and blanks are dropped and "07a 7" where they are not.
    QGuiApplication::clipboard()->setText(QStringLiteral("7a 7"));
    const KeyCase cases[] = {
        {"countBox1", Qt::Key_5, Qt::NoModifier, "05"},
        {"countBox1", Qt::Key_A, Qt::NoModifier, "0"},
        {"countBox1", Qt::Key_A, Qt::ShiftModifier, "0"},
        {"countBox1", Qt::Key_Space, Qt::NoModifier, "0"},
        {"countBox1", Qt::Key_Minus, Qt::NoModifier, "0"},
        {"countBox1", Qt::Key_Backspace, Qt::NoModifier, ""},
        {"countBox1", Qt::Key_V, Qt::ControlModifier, "077"},  // pasted by key: through the filter
        {"countBox1", Qt::Key_Insert, Qt::ShiftModifier, "077"},
        {"countBox10", Qt::Key_Z, Qt::ControlModifier, "0"},
        {"countBox10", Qt::Key_X, Qt::NoModifier, "0"},
        {"questionCountEdit", Qt::Key_X, Qt::NoModifier, "0"},
        {"questionCountEdit", Qt::Key_9, Qt::NoModifier, "09"},
        {"largestNumberEdit", Qt::Key_Period, Qt::NoModifier, "0"},
        {"largestNumberEdit", Qt::Key_V, Qt::ControlModifier, "077"},
        // The boxes of types 11 to 16 take whatever is typed.
        {"countBox11", Qt::Key_A, Qt::NoModifier, "0a"},
        {"countBox16", Qt::Key_Space, Qt::NoModifier, "0 "},
        {"countBox12", Qt::Key_V, Qt::ControlModifier, "07a 7"},
    };
    for (const KeyCase &c : cases) {
        QLineEdit *target = box(c.box);
        // Setting the text in code does not pass through key handling and leaves the cursor at the
        // end, so whatever the key types lands after the "0". It also wipes what the previous case
        // left in the same box.
        target->setText(QStringLiteral("0"));
        QTest::keyClick(target, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(target->text(), QString::fromUtf8(c.expected))
            << c.box << " key " << c.key << " modifiers " << int(c.modifiers);
    }
}

TEST_F(DialogTest, KeysThatTypeNothingStillWorkInFilteredBoxes)
{
    // Traced through: Home and Delete turn "123" into "23", Right puts the cursor after the 2, the
    // typed 9 gives "293", and End with Backspace leaves "29". A filter that swallowed navigation
    // keys along with letters would break this chain.
    QLineEdit *target = ui.countBox(1);
    target->setText(QStringLiteral("123"));
    QTest::keyClick(target, Qt::Key_Home);
    QTest::keyClick(target, Qt::Key_Delete);
    EXPECT_EQ(target->text(), QStringLiteral("23"));
    QTest::keyClick(target, Qt::Key_Right);
    QTest::keyClick(target, Qt::Key_9);
    EXPECT_EQ(target->text(), QStringLiteral("293"));
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClick(target, Qt::Key_Backspace);
    EXPECT_EQ(target->text(), QStringLiteral("29"));

    // Ctrl+A selects nothing: its typed character is dropped with the key.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(target->hasSelectedText());
}

TEST_F(DialogTest, PastingThroughTheContextMenuIsNotFiltered)
{
    // The clipboard is filled before the menu is made, because Qt enables the paste entry
    // according to what the clipboard holds at that moment, and triggering a disabled action does
    // nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
    QLineEdit *target = ui.countBox(1);
    target->setText(QString());
    // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(target->createStandardContextMenu());
    // The paste entry is recognised by the shortcut at the end of its text, which does not depend
    // on the language the menu is shown in.
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().endsWith(pasteKey))
            paste = action;
    ASSERT_NE(paste, nullptr);
    // Triggering the action pastes without any key event, so the x stays in a box that would have
    // dropped it had the paste come by key.
    paste->trigger();
    EXPECT_EQ(target->text(), QStringLiteral("x1"));
}

TEST_F(DialogTest, TextFromAnInputMethodIsFilteredLikeTypedText)
{
    // Sends the committed text straight to the box as one event, the way an input method delivers
    // it, and returns what the box then holds. Starting from "0" makes a commit that was dropped
    // whole visible as an unchanged "0".
    auto commit = [](QLineEdit *target, const QString &text) {
        target->setText(QStringLiteral("0"));
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
        return target->text();
    };
    EXPECT_EQ(commit(ui.countBox(1), QStringLiteral("五")), QStringLiteral("0"));
    EXPECT_EQ(commit(ui.countBox(1), QStringLiteral("12")), QStringLiteral("012"));
    // Filtering goes character by character: the digits around the dropped one survive, in their
    // order.
    EXPECT_EQ(commit(ui.countBox(1), QStringLiteral("1五2")), QStringLiteral("012"));
    EXPECT_EQ(commit(ui.countBox(11), QStringLiteral("五")), QStringLiteral("0五"));
}

TEST_F(DialogTest, SpinBoxesStepButRefuseTypedText)
{
    numerelle::ui::StepSpinBox *spin = ui.operatorsSpin;
    // Both 7 and the 50 pasted below lie within the range of 3 to 100, so it is not the range that
    // keeps the value at 4.
    QTest::keyClick(spin, Qt::Key_7);
    EXPECT_EQ(spin->value(), 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("50"));
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin->value(), 4);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 5);
    // From 5, two steps reach the minimum of 3 and the other three must change nothing.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->value(), 3); // held at the minimum
    // A step far past the end stops at the maximum; the value does not wrap round to 3.
    spin->stepBy(1000);
    EXPECT_EQ(spin->value(), 100);
}

} // namespace

// The custom page through its controls: the rule a row spells, its count as
// the user changes it, rows added, moved and removed, and its batches.
TEST_F(DialogTest, CustomPageRowsCountAndGenerate)
{
    using numerelle::ui::CustomRuleRow;
    auto *page = dialog->customPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(ui.modeTabs->tabText(2), QStringLiteral("自定义"));
    EXPECT_EQ(ui.modeTabs->indexOf(page), 2);
    ASSERT_EQ(page->rows().size(), 1u);
    CustomRuleRow *row = page->rows()[0];
    // Looks a control up by name as a plain QWidget, and the callers cast it without a check. A
    // name in a call and the type it is cast to must therefore match the control in the row.
    const auto child = [](QWidget *w, const char *name) {
        return w->findChild<QWidget *>(QString::fromLatin1(name));
    };
    auto *form = static_cast<QComboBox *>(child(row, "formCombo"));
    auto *a = static_cast<QLineEdit *>(child(row, "operandRangea"));
    auto *b = static_cast<QLineEdit *>(child(row, "operandRangeb"));
    auto *answer = static_cast<QLineEdit *>(child(row, "answerRange"));
    auto *carry = static_cast<QComboBox *>(child(row, "carryCombo"));
    auto *count = static_cast<QSpinBox *>(child(row, "ruleCountSpin"));

    // Two-digit additions with carrying and answers to 100, typed in.
    form->setCurrentText(QStringLiteral("a+b"));
    // This range goes in as key presses, unlike the others, which are set directly, so the typed
    // path into the rule is covered too.
    a->clear();
    QTest::keyClicks(a, QStringLiteral("10..99"));
    b->setText(QStringLiteral("10..99"));
    answer->setText(QStringLiteral("..100"));
    // The entry is picked by its data, the word that the rule text uses, so neither the caption
    // nor the position of the entry matters.
    carry->setCurrentIndex(carry->findData(QStringLiteral("must")));
    count->setValue(5);
    EXPECT_EQ(row->ruleText(), QStringLiteral("n=5 form=a+b a=10..99 b=10..99 answer=..100 carry=must"));
    // Blanks typed inside a range, full-width ones too, are not part of it.
    b->setText(QStringLiteral(" 10 ..\u300099 "));
    EXPECT_EQ(row->ruleText(), QStringLiteral("n=5 form=a+b a=10..99 b=10..99 answer=..100 carry=must"));
    b->setText(QStringLiteral("10..99"));
    EXPECT_TRUE(row->isCounting()); // the typing pause
    ASSERT_TRUE(QTest::qWaitFor([row] { return !row->isCounting(); }));
    // Carrying in any column counts. Tens digits adding up to 8 or less give 28 pairs, each with
    // 45 pairs of units that reach ten: 1260. Tens adding up to 9 leave just units that make
    // exactly 10: 8 times 9, or 72. Tens adding up to 10 with both units 0, such as 10+90, carry
    // into the hundreds: 9 more. Together that is 1341.
    EXPECT_EQ(row->countLabel()->text(), QStringLiteral("共 1,341 道不同的题"));

    b->setText(QStringLiteral("1..x"));
    // Calling updateCount() directly skips the typing pause. A malformed rule is reported within
    // the call, so there is nothing to wait for, and the label quotes the part that could not be
    // read.
    row->updateCount();
    EXPECT_TRUE(row->countLabel()->text().contains(QStringLiteral("b=1..x"))) << row->countLabel()->text().toStdString();
    // Well formed but impossible: the smallest sum is 10+200, far above the answer limit of 100.
    // That is worded differently from a rule that cannot be read.
    b->setText(QStringLiteral("200..300"));
    row->updateCount();
    ASSERT_TRUE(QTest::qWaitFor([row] { return !row->isCounting(); }));
    EXPECT_EQ(row->countLabel()->text(), QStringLiteral("没有符合规则的题: 请放宽范围"));
    // Too many values to go through: an estimate, whose tooltip says so.
    a->setText(QStringLiteral("0..99999"));
    b->setText(QStringLiteral("0..99999"));
    answer->setText(QStringLiteral("0.."));
    row->updateCount();
    // There are 100,000 times 100,000 pairs here, so even the estimate gets a longer limit than
    // the default wait.
    ASSERT_TRUE(QTest::qWaitFor([row] { return !row->isCounting(); }, 30000));
    EXPECT_TRUE(row->countLabel()->text().startsWith(QStringLiteral("约 "))) << row->countLabel()->text().toStdString();
    EXPECT_TRUE(row->countLabel()->toolTip().startsWith(QStringLiteral("估计值: "))) << row->countLabel()->toolTip().toStdString();
    // Puts the first row back to the two-digit rule, because the batch below is made from it.
    a->setText(QStringLiteral("10..99"));
    answer->setText(QStringLiteral("..100"));
    b->setText(QStringLiteral("10..99"));

    // A second row, moved above the first and back, then removed.
    auto *add = page->findChild<QPushButton *>(QStringLiteral("addRuleButton"));
    QTest::mouseClick(add, Qt::LeftButton);
    // The row is fetched by index right after, so a missing one has to end the test.
    ASSERT_EQ(page->rows().size(), 2u);
    CustomRuleRow *second = page->rows()[1];
    static_cast<QComboBox *>(child(second, "formCombo"))->setCurrentText(QStringLiteral("a*b"));
    static_cast<QSpinBox *>(child(second, "ruleCountSpin"))->setValue(3);
    QTest::mouseClick(static_cast<QToolButton *>(child(second, "moveUpButton")), Qt::LeftButton);
    // The row keeps its identity when it moves, so the same pointer serves to check both places.
    // value() gives an empty string for a missing index, where plain indexing would be out of
    // range.
    EXPECT_EQ(page->ruleTexts().value(0), second->ruleText());
    QTest::mouseClick(static_cast<QToolButton *>(child(second, "moveDownButton")), Qt::LeftButton);
    EXPECT_EQ(page->ruleTexts().value(1), second->ruleText());

    // With the simple page's counts: the fixed type first, then the rules in order.
    ui.countBox(13)->setText(QStringLiteral("2"));
    page->findChild<QCheckBox *>(QStringLiteral("withSimpleCheck"))->setChecked(true);
    // Without this the position of a question would say nothing about which rule made it, and the
    // loop below checks by position.
    page->findChild<QCheckBox *>(QStringLiteral("customShuffleCheck"))->setChecked(false);
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    // The batch is made in the background. qWaitFor keeps the event loop turning meanwhile, so its
    // result can be delivered to the callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->work().isRunning(); }, 30000));
    EXPECT_EQ(refreshes, 1);
    // Two questions from the simple page, five from the first rule and three from the second.
    ASSERT_EQ(list.count(), 10);
    for (int i = 0; i < 10; ++i) {
        const QString line = list.get(i).trimmed();
        EXPECT_EQ(line.contains(u'×'), i < 2 || i >= 7) << line.toStdString();
        EXPECT_EQ(line.contains(u'+'), i >= 2 && i < 7) << line.toStdString();
    }

    QTest::mouseClick(static_cast<QToolButton *>(child(second, "removeButton")), Qt::LeftButton);
    EXPECT_EQ(page->rows().size(), 1u);
    EXPECT_EQ(page->ruleTexts(), QStringList{row->ruleText()});
}

// Counting runs beside the event loop; a count that finishes after its rule
// has changed never shows, and closing the dialog does not wait for one.
TEST_F(DialogTest, CustomRowCountsOffTheEventLoop)
{
    using numerelle::ui::CustomRuleRow;
    CustomRuleRow *row = dialog->customPage()->rows()[0];
    auto *a = row->findChild<QLineEdit *>(QStringLiteral("operandRangea"));
    auto *b = row->findChild<QLineEdit *>(QStringLiteral("operandRangeb"));
    const QString counting = QStringLiteral("正在计算…");
    QStringList shown;
    // Records what the label says each time the row announces a count. The row is the context
    // object, so the connection ends with it when the dialog is destroyed further down.
    QObject::connect(row, &CustomRuleRow::countShown, row, [&] { shown << row->countLabel()->text(); });
    const auto settle = [row] { return QTest::qWaitFor([row] { return !row->isCounting(); }, 60000); };
    // A new row counts its own first rule. That has to finish before the record is cleared, or its
    // result would turn up among the ones tested here.
    ASSERT_TRUE(settle());
    shown.clear();
    numerelle::ForgetSharedCustomCounts(); // a rule counted once is not counted again

    // 4,000,000 sums, each its own text.
    a->setText(QStringLiteral("0..1999"));
    b->setText(QStringLiteral("0..1999"));
    int ticksWhileCounting = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, row, [&] {
        // A tick that fires is itself the proof that the event loop is running. It is counted
        // while the label still says so and a pool thread is busy, so ticks before or after the
        // count do not help the test pass.
        if (row->countLabel()->text() == counting && QThreadPool::globalInstance()->activeThreadCount() > 0)
            ++ticksWhileCounting;
    });
    tick.start();
    row->updateCount();
    EXPECT_EQ(row->countLabel()->text(), counting);
    ASSERT_TRUE(settle());
    tick.stop();
    EXPECT_GT(ticksWhileCounting, 0);
    // Exactly one announcement: the label passes through the text for a running count without
    // countShown being sent for it.
    EXPECT_EQ(shown, QStringList{QStringLiteral("共 4,000,000 道不同的题")});

    // A slow count overtaken by a malformed rule and then a quick one.
    shown.clear();
    // A range one shorter makes a new rule. The rule just counted would be answered at once from
    // the shared counts and could not be overtaken.
    b->setText(QStringLiteral("0..1998"));
    row->updateCount();
    b->setText(QStringLiteral("1..x"));
    row->updateCount();
    // The refusal of the malformed rule is shown within updateCount(), before the slow count can
    // finish.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("b=1..x"))) << shown[0].toStdString();
    a->setText(QStringLiteral("1..9"));
    b->setText(QStringLiteral("1..9"));
    row->updateCount();
    EXPECT_EQ(row->countLabel()->text(), counting);
    ASSERT_TRUE(settle());
    // Just the malformed rule and the quick one are recorded. A third entry would mean that the
    // slow count, overtaken twice by now, had still been shown.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("共 81 道不同的题"));

    // The dialog goes while a count runs; the count ends on the pool alone.
    a->setText(QStringLiteral("0..1997"));
    b->setText(QStringLiteral("0..1999"));
    row->updateCount();
    dialog.reset();
    // A pool thread still busy right after the reset shows that destroying the dialog did not wait
    // for the count.
    EXPECT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0);
    // Lets the count finish here instead of running on into the next test. The posted events are
    // then delivered with the dialog already gone, so anything still aimed at the dead row would
    // surface in this test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

// A refused rule shows its reason in a message box, and the list stays.
TEST_F(DialogTest, CustomPageRefusalLeavesTheList)
{
    // A line no batch would produce, so an untouched list can be told from a replaced one.
    list.append(QStringLiteral("old"));
    auto *row = dialog->customPage()->rows()[0];
    static_cast<QLineEdit *>(row->findChild<QWidget *>(QStringLiteral("answerRange")))->setText(QStringLiteral("..10"));
    // Asks for more than the rule can give: sums of two numbers from 1 upwards that stay within 10
    // come to 1+2+...+9, or 45.
    static_cast<QSpinBox *>(row->findChild<QWidget *>(QStringLiteral("ruleCountSpin")))->setValue(60);
    // The recorder has to be in place before the click, so that the message box is caught when it
    // opens.
    const numerelle::uitest::BoxRecorder boxes;
    QTest::mouseClick(dialog->customPage()->generateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->work().isRunning(); }, 30000));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes().front().text.startsWith(QStringLiteral("只有 45 道不同的题, 要求 60 道: 请放宽范围或允许重复")))
        << boxes.boxes().front().text.toStdString();
    EXPECT_EQ(list.lines(), QStringList{QStringLiteral("old")});
    EXPECT_EQ(refreshes, 0);
}

// Ranges typed the way teachers write them reach the rule as they are and
// count as the ranges they mean; 至少一步 asks for some step to carry.
TEST_F(DialogTest, CustomRowTakesTeachersRangesAndAtLeastOneCarry)
{
    auto *row = dialog->customPage()->rows()[0];
    static_cast<QComboBox *>(row->findChild<QWidget *>(QStringLiteral("formCombo")))->setCurrentText(QStringLiteral("a+b+c"));
    const char *ranges[] = {"1到9", "１～９", "1-9"};
    for (int i = 0; i < 3; ++i) {
        // The letter of the operand ends the object name, so i from 0 to 2 reaches operandRangea,
        // operandRangeb and operandRangec.
        static_cast<QLineEdit *>(row->findChild<QWidget *>(QStringLiteral("operandRange") + QChar(u'a' + i)))
            ->setText(QString::fromUtf8(ranges[i]));
    }
    auto *carry = static_cast<QComboBox *>(row->findChild<QWidget *>(QStringLiteral("carryCombo")));
    const int some = carry->findText(QStringLiteral("至少一步"));
    ASSERT_GE(some, 0);
    carry->setCurrentIndex(some);
    // The three spellings stay in the rule as typed. Their meaning shows in the count below, which
    // must be the one for 1 to 9 in all three places.
    EXPECT_EQ(row->ruleText(), QStringLiteral("n=20 form=a+b+c a=1到9 b=１～９ c=1-9 answer=0.. carry=some"));
    row->updateCount();
    ASSERT_TRUE(QTest::qWaitFor([row] { return !row->isCounting(); }));
    // a+b carries, or its units digit and c make ten or more.
    int texts = 0;
    // Counts by brute force, apart from the code under test. For example 4+5+1 counts because 9
    // and 1 make ten, while 2+3+4 has no carry at all.
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            for (int c = 1; c <= 9; ++c)
                texts += a + b >= 10 || (a + b) % 10 + c >= 10 ? 1 : 0;
    // The loops find 645. Larger counts are shown with commas between thousands, which arg() does
    // not add, so this comparison works because the number stays below 1,000.
    EXPECT_EQ(row->countLabel()->text(), QStringLiteral("共 %1 道不同的题").arg(texts));

    // A saved rule with some comes back with the same choice.
    row->setRuleText(QStringLiteral("n=3 form=a-b-c a=10..99 borrow=some"));
    // Read through the entry's data, the word used in the rule text, and not through the caption
    // shown to the user.
    EXPECT_EQ(static_cast<QComboBox *>(row->findChild<QWidget *>(QStringLiteral("borrowCombo")))->currentData().toString(),
              QStringLiteral("some"));
    EXPECT_TRUE(row->ruleText().endsWith(QStringLiteral("borrow=some"))) << row->ruleText().toStdString();
}

namespace {

using numerelle::uitest::BoxRecorder;

// A box given a text it cannot take, the button that reads it, and the
// message and its second line that must follow.
struct UnreadableBox
{
    QLineEdit *box;
    const char *text;
    QPushButton *button;
    const char *message, *informative;
};

// A box the batch cannot read, or whose count is negative or too large,
// gets the focus with its text selected; the message names the box as the
// dialog shows it, and the second line says what it takes.
TEST_F(DialogTest, AnUnreadableBoxGetsTheFocusAndIsNamed)
{
    BoxRecorder boxes;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The cases part at the conversion. 99999999999 does not fit an int and is reported as no
    // valid integer, while 1000001 and -3 convert and are then refused by the limits, with the
    // number repeated in the message.
    const UnreadableBox cases[] = {
        {ui.countBox(11), "5a", ui.simpleGenerateButton, "“20-100加法(数字在10以上)”的题数：“5a”不是有效的整数。",
         "请输入 0 到 1000000 的整数。"},
        {ui.countBox(3), "99999999999", ui.simpleGenerateButton,
         "“10以内连加(3个数字)”的题数：“99999999999”不是有效的整数。", "请输入 0 到 1000000 的整数。"},
        {ui.countBox(14), "-3", ui.simpleGenerateButton, "“1位数 和 2位数乘法”的题数不能是负数，现在是 -3。",
         "请输入 0 到 1000000 的整数。"},
        {ui.countBox(1), "1000001", ui.simpleGenerateButton, "“10以内的加法”的题数最多是 1000000，现在是 1000001。",
         "请输入 0 到 1000000 的整数。"},
        {ui.questionCountEdit, "", ui.advancedGenerateButton, "题量：“”不是有效的整数。", "请输入 0 到 1000000 的整数。"},
        {ui.questionCountEdit, "-1", ui.advancedGenerateButton, "题量不能是负数，现在是 -1。", "请输入 0 到 1000000 的整数。"},
        {ui.largestNumberEdit, "", ui.advancedGenerateButton, "最大数限制：“”不是有效的整数。",
         "请输入 1 到 2147483646 的整数。"},
    };
    ui.questionCountEdit->setText(QStringLiteral("5")); // the largest number is read only then
    for (const UnreadableBox &c : cases) {
        // Restored at the end of the round, so that one box at a time is bad. A bad text left
        // behind could be the one reported in the next case.
        const QString kept = c.box->text();
        c.box->setText(QString::fromUtf8(c.text));
        // Starts from the custom page, where neither kind of box is visible, so the visibility and
        // focus checks below hold only if the dialog changes the page itself.
        ui.modeTabs->setCurrentIndex(2); // the box's page comes to the front
        // click() works on a button whose page is hidden, which is the situation here.
        c.button->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes().front().informativeText, QString::fromUtf8(c.informative));
        EXPECT_TRUE(c.box->isVisible()) << c.box->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.box) << c.box->objectName().toStdString();
        // In the two cases with an empty text this compares two empty strings; the focus check
        // above carries those.
        EXPECT_EQ(c.box->selectedText(), c.box->text());
        // The boxes are read before any background work starts, so a refusal needs no waiting.
        EXPECT_FALSE(dialog->work().isRunning());
        EXPECT_EQ(refreshes, 0);
        boxes.clear();
        c.box->setText(kept);
    }
}

// The custom page's batch with the simple page's counts reads those boxes
// the same way.
TEST_F(DialogTest, TheCustomBatchWithTheSimpleCountsNamesABadBox)
{
    BoxRecorder boxes;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // With this set, the custom batch takes the simple page's counts as well, and so has to read
    // box 12.
    dialog->customPage()->findChild<QCheckBox *>(QStringLiteral("withSimpleCheck"))->setChecked(true);
    for (const char *text : {"5a", "-2"}) {
        ui.countBox(12)->setText(QString::fromLatin1(text));
        // Needed in each round, because the refusal moves the focus to box 12 and with it the
        // simple page to the front.
        ui.modeTabs->setCurrentWidget(dialog->customPage());
        dialog->customPage()->generateButton()->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << text;
        // One text cannot be read and the other is negative. The two messages differ after the
        // name of the box, so just their common start is compared.
        EXPECT_TRUE(boxes.boxes().front().text.startsWith(QStringLiteral("“20-100减法(数字在10以上)”的题数")))
            << boxes.boxes().front().text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), ui.countBox(12));
        EXPECT_FALSE(dialog->work().isRunning());
        boxes.clear();
    }
    EXPECT_EQ(refreshes, 0);
}

// The English window keeps the conversion's own wording after the box's name.
TEST(EnglishDialog, AnUnreadableBoxIsNamedInEnglish)
{
    // The language is chosen before the dialog is built. The inner block destroys the dialog
    // before Chinese is selected again for the tests that follow.
    ASSERT_TRUE(numerelle::i18n::SelectInterfaceLanguage(QStringLiteral("en")));
    {
        BoxRecorder boxes;
        // Built without a callback, since all the cases below are refused before there is a batch
        // to deliver.
        QuestionTypeDialog dialog({});
        const QuestionTypeDialogControls ui(dialog);
        const UnreadableBox cases[] = {
            {ui.countBox(1), "abc", ui.simpleGenerateButton,
             "Count of “Addition within 10”: ''abc'' is not a valid integer value.", "Enter a whole number from 0 to 1000000."},
            {ui.countBox(1), "-2", ui.simpleGenerateButton, "Count of “Addition within 10” cannot be negative; it is -2.",
             "Enter a whole number from 0 to 1000000."},
            {ui.questionCountEdit, "x", ui.advancedGenerateButton, "Number of questions: ''x'' is not a valid integer value.",
             "Enter a whole number from 0 to 1000000."},
        };
        for (const UnreadableBox &c : cases) {
            c.box->setText(QString::fromUtf8(c.text));
            c.button->click();
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.text;
            EXPECT_EQ(boxes.boxes().front().text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.boxes().front().informativeText, QString::fromUtf8(c.informative));
            boxes.clear();
            // Clears the bad text, so that the next case is the one reported and not this one.
            c.box->setText(QStringLiteral("0"));
        }
    }
    numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::kChinese);
}

// Everything the English dialog shows is English, and a count of one takes
// the singular.
TEST(EnglishDialog, ShowsNoChineseAndCountsAgreeWithTheirNumber)
{
    ASSERT_TRUE(numerelle::i18n::SelectInterfaceLanguage(QStringLiteral("en")));
    {
        QTemporaryDir config;
        // Declared before the dialog that uses it, so it is destroyed after it. The preset name is
        // plain Latin, because a Chinese name shown by the dialog would fail the search below.
        numerelle::presets::PresetStore store(config.path());
        store.save(QStringLiteral("weekly"), numerelle::presets::Preset());
        store.setDefaultName(QStringLiteral("weekly"));
        QuestionTypeDialog dialog({});
        dialog.usePresets(store);
        auto *row = dialog.customPage()->rows().front();
        // Ranges of a single value leave 2+3 as the one possible question, which brings out the
        // singular.
        row->setRuleText(QStringLiteral("n=1 form=a+b a=2..2 b=3..3"));
        ASSERT_TRUE(QTest::qWaitFor([row] { return !row->isCounting(); }, 30000));
        EXPECT_EQ(row->countLabel()->text(), QStringLiteral("1 different question"));

        // Covers CJK punctuation, the common ideographs and the full-width forms, so a leftover
        // full-width colon or comma is caught as well as a Chinese word.
        const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
        QStringList texts;
        const QuestionTypeDialogControls ui(dialog);
        // Tab captions belong to the tab widget and are not the text of any label or button, so
        // the search through the children would miss them.
        for (int i = 0; i < ui.modeTabs->count(); ++i)
            texts << ui.modeTabs->tabText(i);
        // findChildren() goes down through all levels and includes hidden widgets, so pages not in
        // front are searched too.
        for (QWidget *w : dialog.findChildren<QWidget *>()) {
            texts << w->toolTip();
            if (auto *label = qobject_cast<QLabel *>(w))
                texts << label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts << button->text();
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                texts << group->title();
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            else if (auto *spin = qobject_cast<QSpinBox *>(w))
                texts << spin->prefix() + spin->suffix();
        }
        texts << dialog.windowTitle();
        // This and the next line guard the loop that follows. It would also pass with hardly any
        // texts gathered or with a pattern that matches nothing, so first a known English text
        // must be among them and the pattern must recognise a Chinese one.
        ASSERT_TRUE(texts.contains(QStringLiteral("Make questions (simple mode)")));
        ASSERT_TRUE(QStringLiteral("题型选择").contains(chinese));
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(chinese)) << text.toStdString();
    }
    numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::kChinese);
}

TEST_F(DialogTest, EnterInACountBoxRunsItsPagesButton)
{
    BoxRecorder boxes;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ui.countBox(12)->setText(QStringLiteral("7"));
    ui.countBox(12)->setFocus();
    // Return is the main key and Enter, used for the advanced page below, the one on the keypad;
    // between them the two halves of the test cover both.
    QTest::keyClick(ui.countBox(12), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->work().isRunning(); }, 30000));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(list.count(), 7);
    EXPECT_FALSE(dialog->isVisible());

    // The dialog hid itself when the batch arrived, so it has to be shown again for the second
    // half.
    dialog->show();
    ui.modeTabs->setCurrentWidget(ui.advancedPage);
    ui.questionCountEdit->setText(QStringLiteral("4"));
    QTest::keyClick(ui.questionCountEdit, Qt::Key_Enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->work().isRunning(); }, 30000));
    EXPECT_EQ(refreshes, 2);
    // The second batch takes the place of the first: 4 questions, not 11.
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DialogTest, ThePairBoxesTellTheLargestPairCount)
{
    // The box starts at 4, so each of these values is a real change and the tooltips have to be
    // written anew each time.
    for (int operators : {3, 4, 12}) {
        ui.operatorsSpin->setValue(operators);
        const QString told = QStringLiteral("%1 个运算符时括号最多 %2 对。").arg(operators).arg(numerelle::MaxPairsFor(operators));
        EXPECT_EQ(ui.pairsSpin->toolTip(), told);
        EXPECT_EQ(ui.operatorsSpin->toolTip(), told);
    }
}

} // namespace
