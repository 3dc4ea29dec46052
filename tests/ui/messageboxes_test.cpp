// The application's error box: its text and title, the guard every slot
// passes through, the last-resort catch in the application object, and
// Qt's own texts in Chinese.
#include "window_support.h"

#include "core/error.h"
#include "i18n/interfacelanguage.h"
#include "ui/application.h"
#include "ui/messageboxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace numerelle::ui;
using numerelle::uitest::BoxRecorder;

namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    const struct { const char *message, *shown; } cases[] = {
        {"''5a'' is not a valid integer value", "''5a'' is not a valid integer value."},
        {"Floating point division by zero", "Floating point division by zero."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a slash/", "ends with a slash/."},   // '/' is U+002F
        {"ends with a digit 7", "ends with a digit 7."},
        {"ends with a bang!", "ends with a bang!"},      // '!' is U+0021
        {"ends with a comma,", "ends with a comma,"},    // ',' is U+002C
        {"ends with a hyphen-", "ends with a hyphen-"},  // '-' is U+002D
        {"'NAN' is not a valid floating point value'", "'NAN' is not a valid floating point value'"},
        {"无法写入文件", "无法写入文件."},
        {"无法写入文件。", "无法写入文件。"},            // full-width stops end a sentence too
        {"真的要删除吗？", "真的要删除吗？"},
        {"完成！", "完成！"},
        {"题数：", "题数：."},                          // a full-width colon is no stop
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(Guarded, ShowsTheMessageOfAnErrorThatLeavesAHandlerAndGoesOn)
{
    BoxRecorder boxes;
    QPushButton button;
    int after = 0;
    QObject::connect(&button, &QPushButton::clicked, Guarded([&] {
        throw numerelle::UserError(QStringLiteral("''x'' is not a valid integer value"));
    }));
    QObject::connect(&button, &QPushButton::clicked, [&] { ++after; });
    button.click();
    button.click();

    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("''x'' is not a valid integer value."));
    // The program's name, not the test's file name.
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Numerelle"));
    EXPECT_EQ(after, 2); // the program went on
}

// An object whose event handler fails, as a paint or key handler might.
class FailingObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(event);
    }
};

TEST(Application, ShowsAnErrorThatEscapesAnEventHandler)
{
    BoxRecorder boxes;
    FailingObject object;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("handler failed."));
}

TEST(Application, QtsOwnButtonsSpeakChinese)
{
    ASSERT_TRUE(numerelle::i18n::SelectInterfaceLanguage(QStringLiteral("zh")));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QMessageBox cancel(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Cancel);
    EXPECT_EQ(cancel.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
}

} // namespace
