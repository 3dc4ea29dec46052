// numerelle lists questions on QtCore alone and hands the window and files
// to its partner program; without the partner it says what is missing.
#include "cli_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace numerelle::clitest {
namespace {

TEST(Installation, ListingQuestionsLoadsNoGuiLibrary)
{
    // The dynamic loader names every library it opens, dlopen()ed ones too.
    QProcessEnvironment environment = WithoutDisplay();
    // glibc's loader writes this trace to standard error, which is why the checks below search
    // run.err while run.out holds the normal listing.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    // Two listings and the help cover the modes that need neither a window nor a file, so loading
    // the partner's libraries in one of them would show up here.
    for (const QStringList &arguments : {QStringList{"--simple", "1=3", "--seed", "1"},
                                        QStringList{"--advanced", "3", "--seed", "1"}, QStringList{"--help"}}) {
        const ProcessResult run = Numerelle(arguments, environment);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_FALSE(run.out.isEmpty()) << what;
        // Finding QtCore shows that the trace really was written. Without this check, an empty
        // trace would let the absence checks below pass for nothing.
        EXPECT_TRUE(run.err.contains("libQt6Core.so")) << what;
        for (const char *library : {"libQt6Gui.so", "libQt6Widgets.so", "libQt6PrintSupport.so", "libfontconfig.so"})
            EXPECT_FALSE(run.err.contains(library)) << what << " loads " << library;
    }
}

TEST(Installation, WithoutItsPartnerTheProgramStillListsAndNamesWhatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lonely = dir.filePath(QStringLiteral("bin/numerelle"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    // QFile::copy creates no folders, so bin has to be made first. The copy has no libexec folder
    // beside it, which is what leaves the partner out.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUMERELLE_BINARY), lonely));
    const QString missing = dir.filePath(QStringLiteral("libexec/numerelle/numerelle-gui"));

    const ProcessResult listed = RunProgram(lonely, {"--simple", "1=3", "--seed", "1"}, WithoutDisplay());
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // The fixed seed makes the two runs comparable: the lone copy has to list the same bytes as
    // the installed program.
    EXPECT_EQ(listed.out, Numerelle({"--simple", "1=3", "--seed", "1"}).out);

    // With a display named, the missing partner is the fault to be reported, not a missing
    // display.
    QProcessEnvironment withDisplay = WithoutDisplay();
    withDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    for (const QStringList &arguments : {QStringList{"--simple", "1=3", "-o", sheet}, QStringList{}}) {
        const ProcessResult run = RunProgram(lonely, arguments, withDisplay);
        const QString err = QString::fromUtf8(run.err);
        const std::string what = arguments.isEmpty() ? "the window" : "a file";
        EXPECT_EQ(run.exitCode, 1) << what << ": " << err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_EQ(err, QStringLiteral("numerelle: 无法启动打开窗口和写入文件的 %1 (No such file or directory); "
                                      "安装不完整, 请重新安装 numerelle\n")
                           .arg(missing))
            << what;
    }
    // The refused run must not leave an empty or partial sheet behind.
    EXPECT_FALSE(QFile::exists(sheet));
}

} // namespace
} // namespace numerelle::clitest
