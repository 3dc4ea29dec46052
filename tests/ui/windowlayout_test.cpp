// Both windows laid out with the fonts we install: no caption is clipped,
// and no control covers another's caption. With NUMERELLE_SCREENSHOT_DIR
// set, the windows are also saved as pictures for the documentation.
#include "window_support.h"

#include "form_geometry.h"
#include "i18n/interfacelanguage.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "window_controls.h"
#include "ui/longwork.h"
#include "ui/mainwindow.h"
#include "ui/customrulespage.h"
#include "ui/questiontypedialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QGroupBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <atomic>

using numerelle::QuestionList;
using numerelle::ui::QuestionTypeDialog;
using numerelle::ui::MainWindow;
using numerelle::uitest::MainWindowControls;
using numerelle::uitest::QuestionTypeDialogControls;
namespace form = numerelle::uitest::form;

namespace {

// The dialog's captions are checked in each interface language; the pictures
// of a language other than Chinese carry its name.
class WindowLayout : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { ASSERT_TRUE(numerelle::i18n::SelectInterfaceLanguage(QString::fromLatin1(GetParam()))); }
    void TearDown() override { numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::kChinese); }
};

void SaveShot(QWidget *window, QString name)
{
    if (const QString lang = numerelle::i18n::InterfaceLanguage(); lang != numerelle::i18n::kChinese)
        name.replace(QLatin1String(".png"), QLatin1Char('-') + lang + QLatin1String(".png"));
    const QString dir = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(dir).filePath(name)));
}

// Every caption of the window fits into its control.
void ExpectNoCaptionClipped(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            text = group->title();
        if (text.isEmpty())
            continue;
        const QSize needed = w->sizeHint();
        EXPECT_LE(needed.width(), w->width()) << w->objectName().toStdString() << " \"" << text.toStdString() << '"';
        EXPECT_LE(w->fontMetrics().height(), w->height()) << w->objectName().toStdString();
    }
}

// No control of `parent` reaches into the caption of a label or check box
// beside it.
void ExpectNoOverlap(QWidget *parent)
{
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *a : children) {
        if (!qobject_cast<QLabel *>(a) && !qobject_cast<QCheckBox *>(a))
            continue;
        QRect caption = a->geometry();
        caption.setWidth(std::min(caption.width(), a->sizeHint().width()));
        for (QWidget *b : children) {
            const bool plainFrame = qobject_cast<QFrame *>(b) && !qobject_cast<QLabel *>(b);
            if (b == a || plainFrame || !b->isVisibleTo(parent))
                continue;
            QRect other = b->geometry();
            if (auto *check = qobject_cast<QCheckBox *>(b))
                other.setWidth(std::min(other.width(), check->sizeHint().width()));
            EXPECT_FALSE(caption.intersects(other))
                << a->objectName().toStdString() << " and " << b->objectName().toStdString();
        }
    }
}

// The control named in `place` sits in `parent` where the form put it.
void ExpectAtFormPlace(const QWidget &parent, const form::Place &place)
{
    const auto *w = parent.findChild<const QWidget *>(QString::fromLatin1(place.name));
    ASSERT_NE(w, nullptr) << place.name;
    EXPECT_EQ(w->parentWidget(), &parent) << place.name;
    EXPECT_EQ(w->x(), place.x) << place.name;
    if (place.y >= 0) {
        EXPECT_EQ(w->y(), place.y) << place.name;
    }
    if (place.width > 0 && place.mayGrow) {
        EXPECT_GE(w->width(), place.width) << place.name;
    } else if (place.width > 0) {
        EXPECT_EQ(w->width(), place.width) << place.name;
    }
    if (place.height > 0) {
        EXPECT_EQ(w->height(), place.height) << place.name;
    }
}

TEST(FormGeometry, ControlsSitWhereTheFormsPutThem)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const MainWindowControls ui(window);
    EXPECT_EQ(window.size(), form::kMainWindowSize);
    for (const form::Place &place : form::kToolbar)
        ExpectAtFormPlace(*ui.toolbarPanel, place);

    QuestionTypeDialog dialog({});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QuestionTypeDialogControls f(dialog);
    EXPECT_EQ(dialog.size(), form::kDialogSize);
    EXPECT_EQ(f.modeTabs->geometry(), QRect(QPoint(0, 0), form::kDialogSize));
    for (const form::Place &place : form::kSimplePage)
        ExpectAtFormPlace(*f.simplePage, place);
    f.modeTabs->setCurrentWidget(f.advancedPage);
    ExpectAtFormPlace(*f.advancedPage, form::kAdvancedGroup);
    ExpectAtFormPlace(*f.advancedPage, form::kAdvancedGenerateButton);
    for (const form::Place &place : form::kAdvancedGroupControls)
        ExpectAtFormPlace(*f.advancedGroup, place);
}

TEST_P(WindowLayout, TheQuestionTypeDialogShowsEveryCaptionWhole)
{
    QuestionTypeDialog dialog({});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QuestionTypeDialogControls f(dialog);

    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.simplePage);
    EXPECT_LE(f.simpleGenerateButton->geometry().bottom(), f.simplePage->height());
    SaveShot(&dialog, QStringLiteral("dialog-simple.png"));

    f.modeTabs->setCurrentIndex(1);
    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.advancedGroup);
    EXPECT_LE(f.advancedGenerateButton->geometry().bottom(), f.advancedPage->height());
    SaveShot(&dialog, QStringLiteral("dialog-advanced.png"));

    f.modeTabs->setCurrentIndex(2);
    ExpectNoCaptionClipped(&dialog);
    SaveShot(&dialog, QStringLiteral("dialog-custom.png"));
}

// The custom rules fit the page across: at the dialog's first size and at
// the least it can be made, with several rows (so the page also scrolls
// down) and with a rule whose error is long, nothing hides behind a sideways
// scroll bar and the count or error under a row shows whole.
TEST_P(WindowLayout, TheCustomRulesFitTheDialogAcross)
{
    QuestionTypeDialog dialog({});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QuestionTypeDialogControls f(dialog);
    numerelle::ui::CustomRulesPage *page = dialog.customPage();
    f.modeTabs->setCurrentWidget(page);
    for (int i = 0; i < 3; ++i)
        page->addRow();
    const auto rows = page->rows();
    rows[1]->findChild<QLineEdit *>(QStringLiteral("operandRangeb"))->setText(QStringLiteral("1..x"));
    rows[2]->findChild<QComboBox *>(QStringLiteral("blankCombo"))->setCurrentIndex(1);
    rows[3]->findChild<QComboBox *>(QStringLiteral("formCombo"))->setCurrentText(QStringLiteral("a+b+c+d"));
    for (numerelle::ui::CustomRuleRow *row : rows)
        row->updateCount();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(rows.begin(), rows.end(), [](auto *row) { return row->isCounting(); });
    }, 30000));
    const QString error = rows[1]->countLabel()->text();
    ASSERT_GT(rows[1]->countLabel()->fontMetrics().horizontalAdvance(error), 300) << error.toStdString();

    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("ruleScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(dialog.minimumSize(), form::kDialogSize);
    for (const QSize size : {form::kDialogSize, dialog.minimumSize()}) {
        dialog.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.size(), size);
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_LE(scroll->geometry().right(), page->width() - 1);
        EXPECT_LE(page->generateButton()->geometry().bottom(), page->height() - 1);
        const int across = scroll->viewport()->width();
        for (numerelle::ui::CustomRuleRow *row : rows) {
            EXPECT_LE(row->width(), across);
            for (QWidget *control : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (control->isVisibleTo(row)) {
                    EXPECT_TRUE(row->rect().contains(control->geometry())) << control->objectName().toStdString();
                }
            }
            // Whole: on as many lines as it needs, or on one that is wide enough.
            const QLabel *count = row->countLabel();
            if (count->wordWrap())
                EXPECT_GE(count->height(), count->heightForWidth(count->width())) << count->text().toStdString();
            else
                EXPECT_GE(count->width(), count->sizeHint().width()) << count->text().toStdString();
        }
    }
    SaveShot(&dialog, QStringLiteral("dialog-custom-rows.png"));
}

TEST(MainWindowLayout, TheMainWindowShowsEveryCaptionWhole)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const MainWindowControls ui(window);
    ExpectNoCaptionClipped(&window);
    ExpectNoOverlap(ui.toolbarPanel);
    EXPECT_EQ(ui.toolbarPanel->height(), form::kToolbarHeight);
    EXPECT_EQ(ui.statusBar->height(), form::kStatusBarHeight);
    EXPECT_EQ(ui.zoomLabel->width(), form::kZoomPaneWidth);
    const int totalsStart = ui.totalsLabel->mapTo(&window, ui.totalsLabel->contentsRect().topLeft()).x();
    EXPECT_NEAR(totalsStart, form::kTotalsLabelX, 1);
    EXPECT_EQ(ui.zoomLabel->mapTo(&window, QPoint(ui.zoomLabel->width(), 0)).x(), window.width());
    // The fit zooms stand side by side just left of the zoom pane.
    const auto *fitPage = numerelle::uitest::Control<QToolButton>(window, "fitPageButton");
    const auto *fitWidth = numerelle::uitest::Control<QToolButton>(window, "fitWidthButton");
    EXPECT_TRUE(fitPage->isVisible()) << fitPage->isHidden() << " " << fitPage->geometry().x() << "," << fitPage->width();
    EXPECT_TRUE(fitWidth->isVisible()) << fitWidth->isHidden();
    EXPECT_LT(fitPage->geometry().right(), fitWidth->geometry().left());
    EXPECT_LT(fitWidth->geometry().right(), ui.zoomLabel->geometry().left());

    // 200 questions, then the same at 60 %.
    numerelle::RandomSource random(20240901);
    numerelle::SimpleBatchSettings settings;
    for (int type : {1, 6, 11, 13, 15})
        settings.countTexts[std::size_t(type - 1)] = QStringLiteral("40");
    numerelle::RunSimpleBatch(*window.questionList(), settings, random);
    window.refreshWorksheet();
    ASSERT_GE(ui.preview->pageCount(), 1);
    ExpectNoCaptionClipped(&window);
    SaveShot(&window, QStringLiteral("main-100.png"));
    ui.fontCombo->showPopup();
    QAbstractItemView *fontList = ui.fontCombo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontList->isVisible(); }, 2000));
    SaveShot(fontList->window(), QStringLiteral("font-list.png"));
    ui.fontCombo->hidePopup();
    for (int i = 0; i < 8; ++i)
        ui.zoomOutButton->click();
    EXPECT_EQ(ui.zoomLabel->text(), QStringLiteral("60%"));
    SaveShot(&window, QStringLiteral("main-60.png"));

    // Narrower than the toolbar: it scrolls, its controls keep their places.
    window.resize(500, 400);
    ExpectNoCaptionClipped(&window);
    SaveShot(&window, QStringLiteral("main-narrow.png"));
}

// The progress bar's percentage in a colour that stands out from the
// unfilled part of the bar as well as from the filled part.
TEST(MainWindowLayout, TheProgressPercentageIsReadable)
{
    // A theme with light text, which some styles write over the whole bar.
    const QPalette before = QApplication::palette();
    QPalette light = before;
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        light.setColor(role, QColor(0xE8, 0xE8, 0xE8));
    QApplication::setPalette(light);
    QWidget owner;
    numerelle::ui::LongWork work(&owner, 0);
    std::atomic<bool> release{false};
    ASSERT_TRUE(work.start(QStringLiteral("正在出题"), [](long long d, long long t) { return QStringLiteral("已出 %1 题,共 %2 题").arg(d).arg(t); },
                           [&](numerelle::ui::WorkProgress &progress) {
                               progress.report(30, 100);
                               while (!release)
                                   QThread::msleep(5);
                           },
                           [](numerelle::ui::LongWork::Outcome, std::exception_ptr) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return work.dialog() && work.dialog()->value() == 300; }, 5000));
    auto *bar = work.dialog()->findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(bar->isTextVisible());
    // The text stands in the middle, over the empty part at 30 %: some of its
    // pixels must differ clearly from the empty part's colour.
    const QImage shot = bar->grab().toImage();
    const QColor empty(shot.pixel(shot.width() - 6, shot.height() / 2));
    int inked = 0;
    for (int x = shot.width() * 2 / 5; x < shot.width() * 3 / 5; ++x)
        for (int y = 2; y < shot.height() - 2; ++y)
            inked += std::abs(QColor(shot.pixel(x, y)).lightness() - empty.lightness()) >= 128;
    EXPECT_GT(inked, 10) << "empty part " << empty.name().toStdString();
    QApplication::setPalette(before);
    SaveShot(work.dialog(), QStringLiteral("progress.png"));
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.isRunning(); }, 5000));
}

// The separator lines of the toolbar: a line down each frame's left edge
// (and right edge where it has one), in the frames' colour.
TEST(MainWindowLayout, TheToolbarDrawsItsSeparatorLines)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const MainWindowControls ui(window);
    const QImage panel = ui.toolbarPanel->grab().toImage();
    const QColor line(0x8C, 0x9B, 0xB0);
    const auto drawnAt = [&](int x) { return QColor(panel.pixel(x, 16)) == line; };
    for (int x : {118, 118 + 202 - 1, 392, 482, 482 + 124 - 1})
        EXPECT_TRUE(drawnAt(x)) << "x " << x << ": " << QColor(panel.pixel(x, 16)).name().toStdString();
    EXPECT_FALSE(drawnAt(392 + 41 - 1)); // the row-spacing frame has a left line only
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values("zh", "en"));

} // namespace
