// The interface language: which language a list of preferences picks, and the
// window and its worksheet in English once English is chosen.
#include "mainwindow_support.h"

#include "../common/question_lists.h"
#include "i18n/interfacelanguage.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

using namespace numerelle;
using numerelle::i18n::InterfaceLanguageFor;

TEST(InterfaceLanguage, FirstPreferenceWithATranslationElseChinese)
{
    const struct
    {
        QStringList preferences;
        QString language;
    } cases[] = {
        {{"en-US"}, "en"},
        {{"en-GB", "zh-CN"}, "en"},
        {{"fr-FR", "de-DE", "en-US"}, "en"},
        {{"zh-Hans-CN", "en-US"}, "zh"},
        {{"zh-TW"}, "zh"},
        {{"fr-FR", "de"}, "zh"},
        {{"C"}, "zh"},
        {{}, "zh"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InterfaceLanguageFor(c.preferences), c.language) << c.preferences.join(' ').toStdString();
}

TEST(InterfaceLanguage, ALanguageWithoutATranslationIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(i18n::SelectInterfaceLanguage(QStringLiteral("en")));
    EXPECT_FALSE(i18n::SelectInterfaceLanguage(QStringLiteral("fr")));
    EXPECT_FALSE(i18n::SelectInterfaceLanguage(QStringLiteral("nonsense")));
    EXPECT_EQ(i18n::InterfaceLanguage(), QStringLiteral("en"));
    EXPECT_EQ(QCoreApplication::translate("Worksheet", "数学口算练习"), QStringLiteral("Mental Maths"));
    ASSERT_TRUE(i18n::SelectInterfaceLanguage(QStringLiteral("zh_CN")));
    EXPECT_EQ(QCoreApplication::translate("Worksheet", "数学口算练习"), QStringLiteral("数学口算练习"));
}

// Every text of the worksheet's pages, in page order.
QStringList PageTexts(const report::PreparedReport &pages)
{
    QStringList texts;
    for (const auto &page : pages.pages)
        for (const auto &item : page.texts)
            texts << item.text;
    return texts;
}

class EnglishWindow : public uitest::ShownMainWindow
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(i18n::SelectInterfaceLanguage(QStringLiteral("en")));
        ShownMainWindow::SetUp();
    }
    void TearDown() override
    {
        ShownMainWindow::TearDown();
        i18n::SelectInterfaceLanguage(QStringLiteral("zh"));
    }
};

TEST_F(EnglishWindow, CaptionsWorksheetAndQtsOwnButtonsSpeakEnglish)
{
    EXPECT_EQ(ui().newQuestionsButton->text(), QStringLiteral("New set"));
    EXPECT_EQ(ui().printButton->text(), QStringLiteral("Print"));
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("Make some questions first"));
    // The toolbar's captions keep the Chinese boxes' sizes, so the English must fit them.
    for (const QLabel *label : ui().toolbarPanel->findChildren<QLabel *>())
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString() << " \""
                                                             << label->text().toStdString() << '"';

    for (int i = 0; i < 30; ++i)
        list().append(QStringLiteral("%1+1=").arg(i % 9));
    ui().answerKeyCheck->setChecked(true);
    window->refreshWorksheet();
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("Questions: 30, pages: 2"));
    // With NUMERELLE_SCREENSHOT_DIR set, the English window is saved for the documentation.
    if (const QString dir = qEnvironmentVariable("NUMERELLE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(dir).filePath(QStringLiteral("main-en.png"))));
    }
    const QStringList texts = PageTexts(*shown());
    for (const char *expected : {"Mental Maths", "Name:", "Date:", "Time:", "On this page: 30    ",
                                 "Mental Maths (Answers)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << "\n" << texts.join('|').toStdString();
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("数学")) || text.contains(QStringLiteral("题"))) << text.toStdString();

    QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

using ChineseWindow = uitest::ShownMainWindow;

TEST_F(ChineseWindow, WithoutAChoiceTheWindowStaysChinese)
{
    EXPECT_EQ(ui().newQuestionsButton->text(), QStringLiteral("开始出题"));
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
}

} // namespace
