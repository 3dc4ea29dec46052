// The interface language: which language a list of preferences picks, and the
// window and its worksheet in English once English is chosen.
#include "mainwindow_support.h"

#include "../common/question_lists.h"
#include "core/sheetrecipe.h"
#include "i18n/interfacelanguage.h"
#include "ui/fontfamilybox.h"

#include <algorithm>

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QSpinBox>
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

bool HasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.script() == QChar::Script_Han; });
}

// Every text of the window a user can read, with where it stands; the font
// list's installed faces aside, which are names.
QStringList WindowTexts(QMainWindow &window)
{
    QStringList texts{window.windowTitle()};
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window)
            continue;
        const QString name = w->objectName() + QStringLiteral(": ");
        texts << name + w->toolTip();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << name + label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << name + button->text();
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            texts << name + spin->prefix() + spin->suffix();
        if (auto *fonts = qobject_cast<ui::FontFamilyBox *>(w))
            texts << name + fonts->currentText() << name + fonts->itemText(0) << name + fonts->itemText(1);
    }
    for (QAction *action : window.findChildren<QAction *>())
        texts << action->objectName() + QStringLiteral(": ") + action->text() + QLatin1Char(' ') + action->toolTip();
    return texts;
}

// No Chinese left: every caption, tool tip and note in English, labels that
// say what they are, the font choices under English names (the sheet still
// written in the family it always was), and a count of one in the singular.
TEST_F(EnglishWindow, NoChineseLeftAndCountsReadRight)
{
    EXPECT_EQ(uitest::Control<QLabel>(*window, "columnsLabel")->text(), QStringLiteral("Columns"));
    EXPECT_EQ(uitest::Control<QLabel>(*window, "rowSpacingLabel")->text(), QStringLiteral("Row spacing"));
    EXPECT_EQ(ui().fontCombo->currentText(), QStringLiteral("Heiti (sans)"));
    EXPECT_EQ(ui().fontCombo->itemText(1), QStringLiteral("Songti (serif)"));
    EXPECT_EQ(window->worksheetSettings().fontFamily, QStringLiteral("黑体"));
    // Latin text in the platform's face, not in 宋体's Latin letters.
    EXPECT_EQ(QFontInfo(ui().newQuestionsButton->font()).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());

    // Long enough questions for the layout note, then a class of one.
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1+67890-12345+6789=").arg(10000 + i);
    list().setText(lines.join(QStringLiteral("\r\n")));
    window->refreshWorksheet();
    ASSERT_TRUE(window->layoutNote()->isVisible());
    for (const QString &text : WindowTexts(*window))
        EXPECT_FALSE(HasChinese(text)) << text.toStdString();

    SheetRecipe recipe;
    recipe.simple.countTexts[0] = QStringLiteral("20");
    window->setSheetRecipe(recipe, 7);
    presets::ClassSetup one;
    one.names = QStringList{QStringLiteral("Ann")};
    window->setClassSetup(one);
    EXPECT_TRUE(ui().totalsLabel->text().startsWith(QStringLiteral("1 sheet, questions: 20, pages: ")))
        << ui().totalsLabel->text().toStdString();
    presets::ClassSetup two;
    two.copies = 2;
    window->setClassSetup(two);
    EXPECT_TRUE(ui().totalsLabel->text().startsWith(QStringLiteral("2 sheets, questions: 40, pages: ")))
        << ui().totalsLabel->text().toStdString();
    for (const QString &text : WindowTexts(*window))
        EXPECT_FALSE(HasChinese(text)) << text.toStdString();
}

using ChineseWindow = uitest::ShownMainWindow;

TEST_F(ChineseWindow, WithoutAChoiceTheWindowStaysChinese)
{
    EXPECT_EQ(ui().newQuestionsButton->text(), QStringLiteral("开始出题"));
    EXPECT_EQ(ui().totalsLabel->text(), QStringLiteral("请先出题"));
}

} // namespace
