// Both windows laid out with the fonts we install: no caption is clipped,
// and no control covers another's caption. With NUMERELLE_SCREENSHOT_DIR
// set, the windows are also saved as pictures for the documentation.
#include "window_support.h"

#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "window_controls.h"
#include "ui/mainwindow.h"
#include "ui/questiontypedialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using numerelle::QuestionList;
using numerelle::ui::QuestionTypeDialog;
using numerelle::ui::MainWindow;
using numerelle::uitest::MainWindowControls;
using numerelle::uitest::QuestionTypeDialogControls;

namespace {

void SaveShot(QWidget *window, const char *name)
{
    const QString dir = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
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

TEST(WindowLayout, TheQuestionTypeDialogShowsEveryCaptionWhole)
{
    QuestionList list;
    QuestionTypeDialog dialog(list, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QuestionTypeDialogControls f(dialog);

    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.simplePage);
    EXPECT_LE(f.simpleGenerateButton->geometry().bottom(), f.simplePage->height());
    SaveShot(&dialog, "dialog-simple.png");

    f.modeTabs->setCurrentIndex(1);
    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.advancedGroup);
    EXPECT_LE(f.advancedGenerateButton->geometry().bottom(), f.advancedPage->height());
    SaveShot(&dialog, "dialog-advanced.png");

    f.modeTabs->setCurrentIndex(2);
    ExpectNoCaptionClipped(&dialog);
    SaveShot(&dialog, "dialog-custom.png");
}

TEST(WindowLayout, TheMainWindowShowsEveryCaptionWhole)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const MainWindowControls ui(window);
    ExpectNoCaptionClipped(&window);
    ExpectNoOverlap(ui.toolbarPanel);
    EXPECT_EQ(ui.toolbarPanel->height(), 33);
    EXPECT_EQ(ui.statusBar->height(), 19);
    EXPECT_EQ(ui.zoomLabel->width(), 100);
    const int totalsStart = ui.totalsLabel->mapTo(&window, ui.totalsLabel->contentsRect().topLeft()).x();
    EXPECT_NEAR(totalsStart, 13, 1);
    EXPECT_EQ(ui.zoomLabel->mapTo(&window, QPoint(ui.zoomLabel->width(), 0)).x(), window.width());

    // 200 questions, then the same at 60 %.
    numerelle::RandomSource random(20240901);
    numerelle::SimpleBatchSettings settings;
    for (int type : {1, 6, 11, 13, 15})
        settings.countTexts[std::size_t(type - 1)] = QStringLiteral("40");
    numerelle::RunSimpleBatch(*window.questionList(), settings, random);
    window.refreshWorksheet();
    ASSERT_GE(ui.preview->pageCount(), 1);
    ExpectNoCaptionClipped(&window);
    SaveShot(&window, "main-100.png");
    for (int i = 0; i < 8; ++i)
        ui.zoomOutButton->click();
    EXPECT_EQ(ui.zoomLabel->text(), QStringLiteral("60%"));
    SaveShot(&window, "main-60.png");
}

} // namespace
