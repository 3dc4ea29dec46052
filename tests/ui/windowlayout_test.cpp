// Both windows laid out with the fonts we install: no caption is clipped,
// and no control covers another's caption. With NUMERELLE_SCREENSHOT_DIR
// set, the windows are also saved as pictures for the documentation.
#include "window_support.h"

#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "ui/forms.h"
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
using numerelle::ui::TForm1;
using numerelle::ui::TForm3;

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
    TForm1 dialog(list, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto &f = dialog.form();

    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.rztbshtTabSheet1);
    EXPECT_LE(f.Button1->geometry().bottom(), f.rztbshtTabSheet1->height());
    SaveShot(&dialog, "dialog-simple.png");

    f.rzpgcntrl1->setCurrentIndex(1);
    ExpectNoCaptionClipped(&dialog);
    ExpectNoOverlap(f.rzgrpbx3);
    EXPECT_LE(f.btn1->geometry().bottom(), f.rztbshtTabSheet2->height());
    SaveShot(&dialog, "dialog-advanced.png");
}

TEST(WindowLayout, TheMainWindowShowsEveryCaptionWhole)
{
    TForm3 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto &ui = window.form();
    ExpectNoCaptionClipped(&window);
    ExpectNoOverlap(ui.rzpnl1);
    EXPECT_EQ(ui.rzpnl1->height(), 33);
    EXPECT_EQ(ui.rzstsbr1->height(), 19);
    EXPECT_EQ(ui.rzstspn1->width(), 100);
    const int totalsStart = ui.lbl3->mapTo(&window, ui.lbl3->contentsRect().topLeft()).x();
    EXPECT_NEAR(totalsStart, 13, 1);
    EXPECT_EQ(ui.rzstspn1->mapTo(&window, QPoint(ui.rzstspn1->width(), 0)).x(), window.width());

    // 200 questions, then the same at 60 %.
    numerelle::SeedRandom(20240901);
    numerelle::SimpleBatchSettings settings;
    for (int type : {1, 6, 11, 13, 15})
        settings.countTexts[std::size_t(type - 1)] = QStringLiteral("40");
    numerelle::RunSimpleBatch(*window.questionList(), settings);
    window.btn4Click();
    ASSERT_GE(ui.frxprvw1->pageCount(), 1);
    ExpectNoCaptionClipped(&window);
    SaveShot(&window, "main-100.png");
    for (int i = 0; i < 8; ++i)
        ui.btn3->click();
    EXPECT_EQ(ui.rzstspn1->text(), QStringLiteral("60%"));
    SaveShot(&window, "main-60.png");
}

} // namespace
