// Both forms draw every control in the form's font, 宋体 at 13 pixels; controls
// with a style sheet of their own (the blue check boxes, the tinted count box,
// the bitmap buttons, the status texts) once fell back to the application font.
#include "window_support.h"

#include "core/questionlist.h"
#include "ui/mainwindow.h"
#include "ui/questiontypedialog.h"

#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

using numerelle::QuestionList;
using numerelle::ui::QuestionTypeDialog;
using numerelle::ui::MainWindow;

namespace {

void ExpectWindowFontEverywhere(QWidget &form, const QStringList &styled)
{
    form.show();
    QCoreApplication::processEvents();
    const QFontInfo formFace(form.font());
    ASSERT_EQ(formFace.pixelSize(), 13);
    for (const QString &name : styled) {
        auto *widget = form.findChild<QWidget *>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        ASSERT_FALSE(widget->styleSheet().isEmpty()) << name.toStdString() << " has no style sheet";
        const QFontInfo face(widget->font());
        EXPECT_EQ(face.pixelSize(), 13) << name.toStdString();
        EXPECT_EQ(face.family(), formFace.family()) << name.toStdString();
    }
    const auto children = form.findChildren<QWidget *>();
    for (QWidget *child : children) {
        // Dialogs the form owns (the save dialog) are windows of their own.
        if (child->window() != &form)
            continue;
        if (child->inherits("QAbstractButton") || child->inherits("QLabel") || child->inherits("QLineEdit")) {
            EXPECT_EQ(QFontInfo(child->font()).pixelSize(), 13) << child->objectName().toStdString();
        }
    }
}

TEST(FormFont, TheDialogUsesItsFontInEveryControl)
{
    QuestionTypeDialog dialog({});
    ExpectWindowFontEverywhere(dialog, {QStringLiteral("simpleShuffleCheck"), QStringLiteral("advancedShuffleCheck"), QStringLiteral("questionCountEdit")});
}

TEST(FormFont, TheMainWindowUsesItsFontInEveryControl)
{
    MainWindow window;
    ExpectWindowFontEverywhere(window, {QStringLiteral("newQuestionsButton"), QStringLiteral("printButton")});
}

} // namespace
