// The save dialog the windows use is Qt's own and answers with what was
// typed into its file-name box.
#include "window_support.h"

#include "ui/filedialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace numerelle::ui;
using namespace numerelle::uitest;

namespace {

// The order matters: the first test touches no filter in the dialog and expects the front entry
// back as the selected one.
const QStringList kFilters = {QStringLiteral("RTF 文件 (*.rtf)"), QStringLiteral("文本文件 (*.txt)")};

TEST(ChooseSaveFile, ReturnsTheNameTypedIntoQtsOwnDialog)
{
    ModalWatchdog watchdog;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    // The process-wide working directory moves into the temporary folder only for the call. It is
    // put back before the assertions on the result, so a failing ASSERT there cannot leave later
    // tests in a folder that is already deleted.
    QDir::setCurrent(folder.path());

    bool ownDialog = false;
    // Must be registered before ChooseSaveFile, which does not return until the dialog is
    // answered. An ASSERT in here leaves only the lambda, not the test.
    WhenShown<QFileDialog>([&](QFileDialog *dialog) {
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(folder.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        QInputMethodEvent typed; // Chinese text cannot be typed key by key
        typed.setCommitString(QStringLiteral("口算练习.rtf"));
        QCoreApplication::sendEvent(name, &typed);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    const auto choice = ChooseSaveFile(nullptr, QStringLiteral("导出"), kFilters);
    QDir::setCurrent(before);

    // The flag starts as false, so this also fails if the callback never ran.
    EXPECT_TRUE(ownDialog);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fileName, QDir(folder.path()).filePath(QStringLiteral("口算练习.rtf")));
    EXPECT_EQ(choice->selectedFilter, kFilters.front());
}

TEST(ChooseSaveFile, GivesNothingWhenCancelled)
{
    ModalWatchdog watchdog;
    // Rejecting must give an empty optional, not a choice with an empty name.
    WhenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(ChooseSaveFile(nullptr, QStringLiteral("导出"), kFilters).has_value());
}

} // namespace
