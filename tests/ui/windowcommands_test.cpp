// The window's commands from the keyboard and the wheel, the fit zooms, the
// toolbar at narrow widths and the font list, through the real widgets.
#include "mainwindow_support.h"

#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "export/exportformats.h"
#include "window_controls.h"
#include "worksheet/worksheetsettings.h"
#include "ui/mainwindow.h"
#include "ui/questiontypedialog.h"
#include "ui/zoomcommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using numerelle::ui::QuestionTypeDialog;
using numerelle::ui::SaveChoice;
using namespace numerelle::uitest;

namespace {

class WindowCommandsTest : public ShownMainWindowWithFolder
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already use its window.
        ShownMainWindowWithFolder::SetUp();
        window->activateWindow();
        // Shortcuts work only in the active window. A fatal failure here makes GoogleTest skip the
        // test body, so no test sends keys to an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Three pages of questions.
    void makeWorksheet()
    {
        // A fixed starting value keeps the questions the same from run to run, and with them the
        // page count that the tests build on.
        numerelle::RandomSource random(15);
        numerelle::SimpleBatchSettings settings;
        settings.countTexts[0] = QStringLiteral("45");
        settings.countTexts[5] = QStringLiteral("300");
        numerelle::RunSimpleBatch(list(), settings, random);
        window->refreshWorksheet();
        // Pages are counted from 0 elsewhere, so three pages means indexes 0 to 2. A failed ASSERT
        // returns from this helper only, not from the test that called it.
        ASSERT_EQ(ui().preview->pageCount(), 3);
    }

    void press(const QKeySequence &keys) { QTest::keySequence(window.get(), keys); }
};

// Each shortcut does what its button does, from the same start.
TEST_F(WindowCommandsTest, EachShortcutDoesWhatItsButtonDoes)
{
    makeWorksheet();
    // The pane as well as the preview: the pane is written from the zoom.
    const auto zoomText = [&] { return QString::number(ui().preview->zoom()) + ui().zoomLabel->text(); };
    // seen gives the state a command changes as text, so that zoom and page count can be compared
    // by the same loop.
    struct Case
    {
        const char *keys;
        QAbstractButton *button;
        std::function<QString()> seen;
    };
    // Zooming in has two key sequences, and both must work. Ctrl+D is judged by the page count, so
    // the worksheet must take a different number of pages with the answer key than without it.
    const Case cases[] = {
        {"Ctrl++", ui().zoomInButton, zoomText},
        {"Ctrl+=", ui().zoomInButton, zoomText},
        {"Ctrl+-", ui().zoomOutButton, zoomText},
        {"Ctrl+0", ui().actualSizeButton, zoomText},
        {"Ctrl+D", ui().answerKeyCheck, [&] { return QString::number(ui().preview->pageCount()); }},
    };
    // Each case runs twice from the same start, once by the button and once by the keys. The start
    // of 0.5 is not 100%, so even Ctrl+0 has something to change.
    for (const Case &c : cases) {
        ui().answerKeyCheck->setChecked(false);
        ui().preview->setZoom(0.5);
        c.button->click();
        const QString byButton = c.seen();
        ui().answerKeyCheck->setChecked(false);
        ui().preview->setZoom(0.5);
        const QString before = c.seen();
        press(QKeySequence(QString::fromLatin1(c.keys)));
        // Without this check a shortcut and a button that both did nothing would agree and pass.
        EXPECT_NE(c.seen(), before) << c.keys;
        EXPECT_EQ(c.seen(), byButton) << c.keys;
    }

    // F5 lays the sheet out anew, as a change of setting does.
    ui().answerKeyCheck->setChecked(false);
    // The value of shown() has to change while the page count stays at 3; that tells a new layout
    // from a key that did nothing.
    const auto pages = shown();
    press(QKeySequence(Qt::Key_F5));
    EXPECT_NE(shown(), pages);
    EXPECT_EQ(ui().preview->pageCount(), 3);

    int printDialogs = 0;
    // Stands in for the print dialog, which would block the test. It counts the calls, so one
    // click and one Ctrl+P must give 2.
    window->setPrintDialogRunner([&](QPrinter &, QWidget *) { ++printDialogs;
        return false;
    });
    ui().printButton->click();
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(printDialogs, 2);

    bool opened = false;
    // Set up before the keystroke, because the dialog's exec() would hold the test until this step
    // rejects it. The captured flag is still alive then.
    WhenShown<QuestionTypeDialog>([&](QuestionTypeDialog *dialog) {
        opened = true;
        dialog->reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WindowCommandsTest, TheToolTipsShowTheShortcuts)
{
    // The export button is listed twice because its tip must name both shortcuts; "Ctrl+S" is not
    // part of the text "Ctrl+Shift+S", so one check cannot stand for the other.
    const struct { QWidget *control; const char *keys; } cases[] = {
        {ui().newQuestionsButton, "Ctrl+N"}, {ui().printButton, "Ctrl+P"}, {ui().exportButton, "Ctrl+S"},
        {ui().exportButton, "Ctrl+Shift+S"}, {ui().zoomInButton, "Ctrl++"}, {ui().zoomOutButton, "Ctrl+-"},
        {ui().actualSizeButton, "Ctrl+0"}, {ui().answerKeyCheck, "Ctrl+D"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(c.control->toolTip().contains(QString::fromLatin1(c.keys)))
            << c.control->objectName().toStdString() << ": " << c.control->toolTip().toStdString();
    // Refreshing has no entry in MainWindowControls, so its tip is read from the action.
    EXPECT_TRUE(window->command("refreshAction")->toolTip().contains(QStringLiteral("F5")));
}

// Ctrl+S asks the first time, then writes to the same file and type; the
// button and Ctrl+Shift+S ask every time.
TEST_F(WindowCommandsTest, CtrlSExportsAgainToTheLastFile)
{
    makeWorksheet();
    int asked = 0;
    QString name = QStringLiteral("first");
    // The last format in the list serves the whole test: the chooser answers with its filter, and
    // the expected file names get its extension.
    const numerelle::report::ExportFormat &text = numerelle::report::exportFormats().back();
    // name is captured by reference, so assigning to it later changes the next answer without a
    // new chooser.
    window->setSaveFileChooser([&](QWidget *, const QString &, const QStringList &) {
        ++asked;
        return std::optional<SaveChoice>(SaveChoice{dir.filePath(name), numerelle::report::exportFormatFilter(text)});
    });
    // The export has to be waited for before a file is looked for. The ASSERT leaves only this
    // lambda, which must therefore return void.
    const auto exportAndWait = [&](const QKeySequence &keys) {
        press(keys);
        ASSERT_TRUE(WaitForWork(window->work()));
    };
    const QString first = numerelle::report::withExportExtension(dir.filePath(QStringLiteral("first")), text);
    exportAndWait(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QFileInfo::exists(first));
    // With the file removed, finding it again proves that the second Ctrl+S wrote it anew.
    QFile::remove(first);

    name = QStringLiteral("second"); // would be the answer, were the dialog asked
    exportAndWait(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFileInfo::exists(first));

    exportAndWait(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFileInfo::exists(numerelle::report::withExportExtension(dir.filePath(name), text)));
    // The file "second" exists already from the step before, so this click is judged by the number
    // of questions asked.
    ui().exportButton->click();
    ASSERT_TRUE(WaitForWork(window->work()));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WindowCommandsTest, CtrlWheelZoomsByTheStepAndThePageKeysMoveThroughThePages)
{
    makeWorksheet();
    // Qt counts wheel turns in eighths of a degree, 120 for a usual notch. The event goes to the
    // viewport, where a scroll area receives its wheel input, and sendEvent returns only once it
    // has been handled.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWidget *viewport = ui().preview->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // One notch is 5 points of zoom: from 100%, +120 gives 105%, and -240 is two steps down to
    // 95%.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("105%"));
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("95%"));
    wheel(60, Qt::ControlModifier); // half a notch: not yet a step
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("95%"));
    wheel(-120, Qt::NoModifier);    // scrolls
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("95%"));
    EXPECT_GT(ui().preview->verticalScrollBar()->value(), 0);

    ui().preview->setFocus();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(ui().preview, k, m);
        return ui().preview->currentPage();
    };
    // Home comes first because the wheel has just scrolled the view; the page numbers below count
    // from the top.
    EXPECT_EQ(key(Qt::Key_Home), 0);
    EXPECT_EQ(ui().preview->verticalScrollBar()->value(), 0);
    EXPECT_EQ(key(Qt::Key_PageDown), 1);
    EXPECT_EQ(key(Qt::Key_PageDown), 2);
    // Page 2 is the last of three, so a further Page Down stays there.
    EXPECT_EQ(key(Qt::Key_PageDown), 2);
    EXPECT_EQ(key(Qt::Key_PageUp), 1);
    EXPECT_EQ(key(Qt::Key_Home, Qt::ControlModifier), 0);
    EXPECT_EQ(key(Qt::Key_End), 2);
    EXPECT_EQ(key(Qt::Key_Home), 0);
    EXPECT_EQ(key(Qt::Key_End, Qt::ControlModifier), 2);
}

TEST_F(WindowCommandsTest, FitPageShowsAWholePageAndFitWidthFillsTheWidth)
{
    // Ctrl+3 fits the page, but with no page to measure the zoom must stay as it was.
    press(QKeySequence(QStringLiteral("Ctrl+3"))); // nothing while the list is empty
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("100%"));
    makeWorksheet();
    ui().preview->showPage(1);

    Control<QToolButton>(*window, "fitPageButton")->click();
    // The visible part in the coordinates of the laid-out pages: the scroll bar values are its top
    // left corner, the viewport's size its extent.
    const QRect view(QPoint(ui().preview->horizontalScrollBar()->value(), ui().preview->verticalScrollBar()->value()),
                     ui().preview->viewport()->size());
    const QRectF page = ui().preview->pageRect(1);
    EXPECT_TRUE(QRectF(view).contains(page)) << page.height() << " in " << view.height();
    // The check above sets the upper limit and this one the lower: in a view 500 pixels high the
    // page must be taller than 475.
    EXPECT_GT(page.height(), view.height() - 25.0); // and no smaller than it needs to be
    EXPECT_EQ(ui().zoomLabel->text(), numerelle::report::ZoomPaneText(ui().preview->zoom()));
    EXPECT_LT(ui().preview->zoom(), 1.0);

    press(QKeySequence(QStringLiteral("Ctrl+2")));
    const double width = ui().preview->pageRect(1).width();
    // The page leaves 20 pixels of the viewport free, give or take one: a viewport of 840 needs a
    // page of 819 to 821. A scroll range of 0 then shows that nothing sticks out sideways.
    EXPECT_NEAR(width, ui().preview->viewport()->width() - 20.0, 1.0);
    EXPECT_EQ(ui().preview->horizontalScrollBar()->maximum(), 0);

    // Never below the floor, however small the window.
    window->resize(300, 120);
    // Lets the new size reach the layouts before the fit is worked out from it.
    QCoreApplication::processEvents();
    Control<QToolButton>(*window, "fitPageButton")->click();
    EXPECT_DOUBLE_EQ(ui().preview->zoom(), 0.25);
    EXPECT_EQ(ui().zoomLabel->text(), QStringLiteral("25%"));
}

// At the window's width every control stands where the form puts it; at
// 500 pixels the controls wrap onto more rows, none over another and every
// one in view, so that printing, the answers and the class stay at hand.
TEST_F(WindowCommandsTest, TheToolbarKeepsItsPlacesAndWrapsWhenNarrow)
{
    const struct { QWidget *control; int x; } places[] = {
        {ui().newQuestionsButton, 13}, {Control<QWidget>(*window, "fontFrame"), 118}, {Control<QWidget>(*window, "fontLabel"), 122},
        {ui().fontCombo, 150}, {ui().fontSizeSpin, 267}, {Control<QWidget>(*window, "columnsLabel"), 324},
        {ui().columnsSpin, 339}, {Control<QWidget>(*window, "rowSpacingFrame"), 392}, {Control<QWidget>(*window, "rowSpacingLabel"), 394},
        {ui().widerRowsButton, 420}, {ui().narrowerRowsButton, 451}, {Control<QWidget>(*window, "zoomFrame"), 482},
        {ui().zoomInButton, 487}, {ui().actualSizeButton, 516}, {ui().zoomOutButton, 546}, {ui().exportButton, 576},
        {ui().printButton, 779},
    };
    // The expected y is the control's own y in its parent, so the comparison holds only while that
    // parent starts at the window's top edge. A y below 33 puts the control in the first row, rows
    // being 33 pixels high.
    const auto expectFormPlaces = [&] {
        for (const auto &p : places)
            EXPECT_EQ(p.control->mapTo(window.get(), QPoint(0, 0)), QPoint(p.x, p.control->y()))
                << p.control->objectName().toStdString();
        for (const auto &p : places)
            EXPECT_LT(p.control->y(), 33) << p.control->objectName().toStdString();
    };
    expectFormPlaces();
    auto *scroller = Control<QScrollArea>(*window, "toolbarScroller");
    QScrollBar *bar = scroller->horizontalScrollBar();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(scroller->height(), 33);
    EXPECT_LE(window->toolbarFitWidth(), window->width());

    window->resize(500, 400);
    QCoreApplication::processEvents();
    // Stops here if the window would not go down to 500, since the checks below would then say
    // nothing about wrapping.
    ASSERT_EQ(window->width(), 500);
    QList<QWidget *> shown;
    // Only direct children are taken, as their geometries share the panel's coordinates and can be
    // compared. Separators are left out. From here on this list hides the fixture's shown().
    for (QWidget *w : ui().toolbarPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->property("separatorEdges").isNull())
            shown << w;
    for (QWidget *a : shown) {
        const QRect inWindow(a->mapTo(window.get(), QPoint(0, 0)), a->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), scroller->viewport()->size()).contains(a->geometry()))
            << a->objectName().toStdString() << " out of view at " << inWindow.x() << "," << inWindow.y();
        for (QWidget *b : shown) {
            if (a != b) {
                // Rectangles that merely touch do not intersect, so neighbours may stand edge to
                // edge.
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " and " << b->objectName().toStdString();
            }
        }
    }
    // The loop above looks only at visible controls, so one that was hidden for lack of room would
    // pass it unnoticed; these four must be in the list.
    for (QWidget *needed : {static_cast<QWidget *>(ui().printButton), static_cast<QWidget *>(ui().answerKeyCheck),
                            static_cast<QWidget *>(window->printCodeCheck()),
                            static_cast<QWidget *>(window->classSetButton())})
        EXPECT_TRUE(shown.contains(needed)) << needed->objectName().toStdString();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_GT(ui().toolbarPanel->height(), 33);
    // Whole rows only: 66 or 99 pass, 80 would not. The scroller must then be as high as the
    // panel, so that no row is cut off.
    EXPECT_EQ(ui().toolbarPanel->height() % 33, 0);
    EXPECT_EQ(scroller->height(), ui().toolbarPanel->height());
    // The row-spacing buttons wrap with their label, not apart from it.
    EXPECT_EQ(ui().widerRowsButton->y(), Control<QWidget>(*window, "rowSpacingLabel")->y() - 5);
    EXPECT_EQ(ui().columnsSpin->y(), ui().fontSizeSpin->y());

    // Widening the window must undo the wrapping completely, back to one row and the same places
    // as at the start.
    window->resize(863, 584);
    QCoreApplication::processEvents();
    expectFormPlaces();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(scroller->height(), 33);
}

TEST_F(WindowCommandsTest, TheFontListStartsWithTheTemplatesFamiliesAndRefusesMissingOnes)
{
    numerelle::ui::FontFamilyBox *fonts = ui().fontCombo;
    // The order matters below, where entries 0 and 1 are chosen by index.
    EXPECT_EQ(fonts->itemText(0), QStringLiteral("黑体"));
    EXPECT_EQ(fonts->itemText(1), QStringLiteral("宋体"));
    EXPECT_EQ(fonts->family(), numerelle::report::WorksheetSettings().fontFamily);
    EXPECT_EQ(window->worksheetSettings().fontFamily, numerelle::report::WorksheetSettings().fontFamily);
    EXPECT_GT(fonts->count(), 3);

    // Entries are written in the box's own font, not each in its face.
    for (int i = 0; i < fonts->count(); ++i)
        ASSERT_FALSE(fonts->itemData(i, Qt::FontRole).isValid()) << fonts->itemText(i).toStdString();
    // Each family once, without the foundries that supply it.
    QSet<QString> names;
    for (int i = 0; i < fonts->count(); ++i) {
        // Qt writes a family that several foundries supply as "Name [Foundry]", so the bracket
        // gives such an entry away.
        EXPECT_FALSE(fonts->itemText(i).contains(QStringLiteral(" ["))) << fonts->itemText(i).toStdString();
        EXPECT_FALSE(names.contains(fonts->itemText(i))) << fonts->itemText(i).toStdString();
        names.insert(fonts->itemText(i));
    }

    // The popup is opened first so that its view has its real width, which must hold the longest
    // entry as measured in the view's own font.
    fonts->showPopup();
    int widest = 0;
    for (int i = 0; i < fonts->count(); ++i)
        widest = std::max(widest, fonts->view()->fontMetrics().horizontalAdvance(fonts->itemText(i)));
    EXPECT_GE(fonts->view()->width(), widest);
    fonts->hidePopup();

    makeWorksheet();
    const auto chooseByKeyboard = [&](int index) {
        fonts->setFocus();
        fonts->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand.
        Q_EMIT fonts->activated(index);
    };
    chooseByKeyboard(1);
    EXPECT_EQ(window->worksheetSettings().fontFamily, QStringLiteral("宋体"));
    // Going back to entry 0 also sets the family that the refused name below must fall back to.
    chooseByKeyboard(0);
    EXPECT_EQ(window->worksheetSettings().fontFamily, numerelle::report::DefaultFontFamily());

    const auto pages = shown();
    // With everything selected, the typed text replaces the old name instead of adding to it;
    // Return then commits it.
    fonts->lineEdit()->selectAll();
    QTest::keyClicks(fonts->lineEdit(), QStringLiteral("No Such Face"));
    QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
    // Fatal, because front() below must not be called on an empty vector.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes().front().text, QStringLiteral("字体“No Such Face”未安装，请从列表中选择。"));
    EXPECT_EQ(fonts->family(), QStringLiteral("黑体"));
    EXPECT_EQ(fonts->currentText(), QStringLiteral("黑体"));
    // A refused name must leave the sheet alone as well as the box, so no new layout is made.
    EXPECT_EQ(shown(), pages);

    // A family typed as installed is taken, spelt as the list spells it.
    const QString installed = fonts->itemData(fonts->count() - 1).toString();
    fonts->lineEdit()->selectAll();
    // Typed in lower case, so an entry such as "Noto Sans" is entered as "noto sans" and must come
    // back in the list's spelling.
    QTest::keyClicks(fonts->lineEdit(), installed.toLower());
    QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fonts->family(), installed);
    EXPECT_EQ(fonts->currentText(), fonts->itemText(fonts->count() - 1));
    EXPECT_NE(shown(), pages);
    // Still the one box from the refused name: the accepted one raised no other.
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

} // namespace
