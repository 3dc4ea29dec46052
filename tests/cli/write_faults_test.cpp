#include "cli_support.h"
#include "../common/qstring_printing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <vector>

#include "../common/sanitized.h"

using namespace numerelle::clitest;

namespace {

QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

// At 8000 each, a sheet whose PDF takes the program a few seconds.
QStringList EverySimpleType(int countEach)
{
    QStringList counts;
    for (int type = 1; type <= 16; ++type)
        counts << QStringLiteral("%1=%2").arg(type).arg(countEach);
    return {QStringLiteral("--simple"), counts.join(u','), QStringLiteral("--seed"), QStringLiteral("1")};
}

// The child gets the termination signals at their defaults whatever the
// test runner ignores, and at most `addressSpace` bytes when that is set.
void StartProgram(QProcess &process, const QStringList &arguments, const QProcessEnvironment &environment,
                  rlim_t addressSpace = 0)
{
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([addressSpace] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, SIG_DFL);
        if (addressSpace != 0) {
            const rlimit limit{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
    });
    process.start(QStringLiteral(NUMERELLE_BINARY), arguments);
    process.closeWriteChannel();
}

TEST(WriteFaults, RunningOutOfMemoryWhileWritingAPdfExitsWithOneAndKeepsTheOldFile)
{
#ifdef NUMERELLE_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space cap";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("o.pdf"));
    const QByteArray older("the older sheet");
    const QStringList arguments = EverySimpleType(10) + QStringList{"--answers", "-o", path};

    // Ends the program under a cap of `mib` MiB; true when it wrote the sheet.
    // Whatever runs out, the program must end on its own and keep the old file.
    QString err;
    const auto succeedsUnder = [&](rlim_t mib) {
        WriteAll(path, older);
        QProcess process;
        StartProgram(process, arguments, QProcessEnvironment::systemEnvironment(), mib << 20);
        const bool finished = process.waitForFinished(60000);
        err = QString::fromUtf8(process.readAllStandardError());
        const std::string where = std::to_string(mib) + " MiB: " + err.toStdString();
        if (!finished || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << where << (finished ? " ended by signal " : " still running, signal ")
                          << process.exitCode();
            return false;
        }
        EXPECT_EQ(Entries(dir.path()), QStringList{"o.pdf"}) << where;
        if (process.exitCode() == 0) {
            EXPECT_TRUE(ReadAll(path).startsWith("%PDF-")) << where;
            return true;
        }
        EXPECT_EQ(process.exitCode(), 1) << where;
        EXPECT_TRUE(err.contains(QStringLiteral("内存不足"))) << where;
        EXPECT_EQ(ReadAll(path), older) << where;
        return false;
    };

    // The PDF writer copies the Chinese face it embeds, tens of MiB beyond
    // what making and laying out a small sheet takes, whatever the libraries
    // need on this machine. Coming down in steps much smaller than that, the
    // first cap that fails is one the writer runs out under, its painter active.
    constexpr rlim_t kCoarse = 64, kFine = 4;
    rlim_t cap = 1024;
    ASSERT_TRUE(succeedsUnder(cap)) << "the sheet must be written under " << cap << " MiB";
    while (cap > kCoarse && succeedsUnder(cap - kCoarse))
        cap -= kCoarse;
    ASSERT_GT(cap, kCoarse) << "the sheet was written under every cap";
    while (succeedsUnder(cap - kFine))
        cap -= kFine;
    if (HasFailure())
        return;
    EXPECT_EQ(err, QStringLiteral("numerelle: 无法保存文件“%1”：内存不足\n").arg(path))
        << "the first cap that fails, " << cap - kFine << " MiB, should fail the write";
}

// Below what a sheet needs, fontconfig, the Qt font database and the XLSX
// library each ran out in turn and crashed. Every cap, whatever runs out
// under it, must end the program with the sheet written or with 内存不足
// and the old file whole.
TEST(WriteFaults, EveryFormatUnderEveryCapDownTo96MiBEndsWithTheSheetOrOutOfMemory)
{
#ifdef NUMERELLE_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space cap";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray older("the older sheet");
    struct Run
    {
        QStringList sheet;
        QString path;
        rlim_t mib;
        std::unique_ptr<QProcess> process;
    };
    // A sheet of a few pages in every format, and for the spreadsheets,
    // which keep every cell until the end, a long one of long questions.
    const QStringList small{"--advanced", "1000", "--seed", "2", "--answers"};
    const QStringList large{"--advanced", "20000", "--operators", "6", "--seed", "5"};
    std::vector<Run> runs;
    const auto add = [&](const QStringList &sheet, const char *format) {
        for (rlim_t mib = 96; mib <= 192; mib += 8)
            runs.push_back({sheet,
                            dir.filePath(QStringLiteral("%1-%2.%3").arg(mib).arg(runs.size()).arg(QLatin1String(format))),
                            mib, nullptr});
    };
    for (const char *format : {"pdf", "xlsx", "xls", "rtf", "txt"})
        add(small, format);
    for (const char *format : {"xlsx", "xls"})
        add(large, format);

    // A few children at a time: each takes a fraction of a second.
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < runs.size(); first += kAtOnce) {
        const size_t end = std::min(runs.size(), first + kAtOnce);
        for (size_t i = first; i < end; ++i) {
            Run &run = runs[i];
            WriteAll(run.path, older);
            run.process = std::make_unique<QProcess>();
            StartProgram(*run.process, run.sheet + QStringList{"-o", run.path},
                         QProcessEnvironment::systemEnvironment(), run.mib << 20);
        }
        for (size_t i = first; i < end; ++i) {
            Run &run = runs[i];
            QProcess &process = *run.process;
            const bool finished = process.waitForFinished(60000);
            const QString err = QString::fromUtf8(process.readAllStandardError());
            const std::string where = run.sheet.join(u' ').toStdString() + " to "
                                      + QFileInfo(run.path).suffix().toStdString() + " under "
                                      + std::to_string(run.mib) + " MiB: " + err.toStdString();
            if (!finished || process.exitStatus() != QProcess::NormalExit) {
                ADD_FAILURE() << where << (finished ? " ended by signal " : " still running, signal ")
                              << process.exitCode();
                continue;
            }
            if (process.exitCode() == 0) {
                EXPECT_NE(ReadAll(run.path), older) << where;
                continue;
            }
            EXPECT_EQ(process.exitCode(), 1) << where;
            EXPECT_TRUE(err.contains(QStringLiteral("内存不足"))) << where;
            EXPECT_EQ(ReadAll(run.path), older) << where;
        }
    }
    // No temporary file of any write is left beside the targets.
    EXPECT_EQ(Entries(dir.path()).size(), runs.size());
}

// Where the file system has no unnamed temporary files, the write goes
// through a named one beside the target; a signal must not leave it there.
TEST(WriteFaults, ATerminationSignalDuringAnExportRemovesTheTemporaryFileAndEndsTheProgramByIt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(NO_TMPFILE_SHIM));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string where = "signal " + std::to_string(signal);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        WriteAll(path, "the older sheet");

        QProcess process;
        StartProgram(process, EverySimpleType(8000) + QStringList{"-o", path}, environment);
        ASSERT_TRUE(process.waitForStarted()) << where;
        // The named temporary file shows that the write is under way.
        bool writing = false;
        for (int tries = 0; tries < 1200 && !writing && process.state() == QProcess::Running; ++tries) {
            writing = Entries(dir.path()).size() > 1;
            if (!writing)
                QThread::msleep(50);
        }
        ASSERT_TRUE(writing) << where << ": " << process.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0) << where;
        ASSERT_TRUE(process.waitForFinished(120000)) << where;

        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << where << ": exit code " << process.exitCode();
        EXPECT_EQ(process.exitCode(), signal) << where;
        EXPECT_EQ(ReadAll(path), QByteArray("the older sheet")) << where;
        EXPECT_EQ(Entries(dir.path()), QStringList{"old.pdf"}) << where;
    }
}

// FAT and exFAT refuse hard links; the old files of a set are moved aside
// instead, and put back when the set cannot be written whole.
TEST(WriteFaults, AClassSetIsReplacedAllOrNothingOnAFileSystemWithoutHardLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(NO_HARDLINK_SHIM));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    const QString pattern = dir.filePath(QStringLiteral("set{n}.txt"));
    const QStringList names = {"set1.txt", "set2.txt", "set3.txt"};
    const auto write = [&](const char *seed) {
        return Numerelle({"--simple", "1=10", "--copies", "3", "--seed", seed, "-o", pattern}, environment);
    };
    const auto contents = [&] {
        QList<QByteArray> all;
        for (const QString &name : names)
            all << ReadAll(dir.filePath(name));
        return all;
    };

    const ProcessResult first = write("1");
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QList<QByteArray> firstSet = contents();
    const ProcessResult second = write("2");
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const QList<QByteArray> secondSet = contents();
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(secondSet[k], firstSet[k]) << k;
    EXPECT_EQ(Entries(dir.path()), names);

    // The second file cannot take its place: the first goes back to its old
    // content, and the message says what the file system refused.
    environment.insert(QStringLiteral("REFUSE_RENAME_ONTO"), QStringLiteral("/set2.txt"));
    const ProcessResult refused = write("3");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, QStringLiteral("numerelle: 无法保存文件“%1”：文件系统拒绝把新文件改成这个名字 (不允许的操作)\n")
                               .arg(dir.filePath(QStringLiteral("set2.txt")))
                               .toUtf8());
    EXPECT_EQ(contents(), secondSet);
    EXPECT_EQ(Entries(dir.path()), names);
}

// A write killed outright leaves its hidden temporaries; the next write to
// that folder removes them, but none that a live process holds, nor any
// file of other naming.
TEST(WriteFaults, TheTemporariesOfAKilledWriteGoWithTheNextWriteToTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pattern = dir.filePath(QStringLiteral("s{n}.pdf"));
    QProcess process;
    StartProgram(process, EverySimpleType(8000) + QStringList{"--copies", "2", "-o", pattern},
                 QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(process.waitForStarted());
    const QString firstTemporary = dir.filePath(QStringLiteral(".s1.pdf.new-0"));
    bool writing = false;
    for (int tries = 0; tries < 60000 && !writing && process.state() == QProcess::Running; ++tries) {
        writing = QFileInfo::exists(firstTemporary);
        if (!writing)
            QThread::usleep(1000);
    }
    ASSERT_TRUE(writing) << process.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGKILL), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(firstTemporary));

    // A temporary of a write still under way, held by this process.
    const QString held = dir.filePath(QStringLiteral(".s2.pdf.new-7"));
    WriteAll(held, "being written");
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(heldFd, 0);
    ASSERT_EQ(::flock(heldFd, LOCK_EX | LOCK_NB), 0);
    const QStringList others = {".s1.pdf.new-x", ".s1.pdf.tmp", "s1.pdf.new-0"};
    for (const QString &name : others)
        WriteAll(dir.filePath(name), "not ours");

    const ProcessResult next = Numerelle({"--simple", "1=5", "--copies", "2", "-o", pattern});
    ::close(heldFd);
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    QStringList expected = others + QStringList{".s2.pdf.new-7", "s1.pdf", "s2.pdf"};
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
    EXPECT_EQ(ReadAll(held), "being written");
}

// Runs the program with arguments as bytes, which QProcess cannot pass: it
// encodes text. Its output goes to files in `scratch`, removed afterwards.
ProcessResult RunWithBytes(QList<QByteArray> arguments, const QString &scratch)
{
    arguments.prepend(NUMERELLE_BINARY);
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray out = QFile::encodeName(scratch + QStringLiteral("/.out"));
    const QByteArray err = QFile::encodeName(scratch + QStringLiteral("/.err"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(QFile::decodeName(out));
    result.err = ReadAll(QFile::decodeName(err));
    QFile::remove(QFile::decodeName(out));
    QFile::remove(QFile::decodeName(err));
    return result;
}

// A byte that is not UTF-8 would be read as U+FFFD and name another file.
TEST(WriteFaults, AnArgumentThatIsNotUtf8IsRefusedAndNoOtherFileIsTouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // The file a lossy decoding of the bad names would hit.
    const QString lookalike = dir.filePath(QStringLiteral("r\uFFFD.txt"));
    WriteAll(lookalike, "KEEP");

    const struct
    {
        QList<QByteArray> arguments;
        const char *message;
    } cases[] = {
        {{"-o", folder + "r\xe9.txt"}, "文件名不是有效的 UTF-8 文本: \"{dir}/r\\xE9.txt\""},
        {{"-o", folder + "r\xef\xbf.txt"}, "文件名不是有效的 UTF-8 文本: \"{dir}/r\\xEF\\xBF.txt\""},
        {{"--output=" + folder + "\xff" "r.txt"}, "文件名不是有效的 UTF-8 文本: \"{dir}/\\xFFr.txt\""},
        {{"-o", folder + "font.pdf", "--font", "Liberation Sans\xa0"}, "--font 的字体名不是有效的 UTF-8 文本: \"Liberation Sans\\xA0\""},
        {{"--roster", folder + "r\xe9.txt", "-o", folder + "class.pdf"},
         "--roster 的文件名不是有效的 UTF-8 文本: \"{dir}/r\\xE9.txt\" (用 --help 查看用法)"},
        // Read, the byte would only make the count or some other item wrong.
        {{"--custom", "n=5\xff form=a+b"}, "规则里有无法识别的字节 0xFF (规则须是 UTF-8 文本) (用 --help 查看用法)"},
        {{"--custom", "n=5 form=a+b", "--custom", "n=5 form=a\xd7" "b"},
         "第 2 条规则: 规则里有无法识别的字节 0xD7 (规则须是 UTF-8 文本) (用 --help 查看用法)"},
        {{"--code", "2222\xa0" "22223333"}, "卷号里有无法识别的字节 0xA0 (用 --help 查看用法)"},
    };
    for (const auto &c : cases) {
        const ProcessResult run = RunWithBytes(QList<QByteArray>{"--simple", "1=5"} + c.arguments, dir.path());
        const std::string where = c.arguments.back().toStdString();
        ExpectUsageError(run, where, QString::fromUtf8(c.message).replace(QStringLiteral("{dir}"), dir.path()));
        EXPECT_EQ(ReadAll(lookalike), QByteArray("KEEP")) << where;
        EXPECT_EQ(Entries(dir.path()), QStringList{"r\uFFFD.txt"}) << where;
    }

    // A name that holds U+FFFD itself is valid and written as given.
    const ProcessResult run = Numerelle({"--simple", "1=5", "-o", lookalike});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(ReadAll(lookalike), QByteArray("KEEP"));
}

} // namespace

// The same for preset names and preset files: neither read nor written under
// the name a lossy decoding would give.
TEST(WriteFaults, APresetNameThatIsNotUtf8IsRefusedAndNoOtherPresetIsTouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QString presets = dir.filePath(QStringLiteral("numerelle/presets"));
    ASSERT_TRUE(QDir().mkpath(presets));
    // A valid preset under each name that a lossy decoding would hit.
    const QByteArray preset = R"({"format": "numerelle-preset", "version": 1})";
    const QString lookalikeFile = dir.filePath(QStringLiteral("\uFFFD.json"));
    const QString lookalikeStored = presets + QStringLiteral("/a\uFFFD.json");
    WriteAll(lookalikeFile, preset);
    WriteAll(lookalikeStored, preset);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));

    const struct
    {
        QList<QByteArray> arguments;
        const char *message;
    } cases[] = {
        {{"--simple", "1=5", "--save-preset", folder + "\xff.json"}, "--save-preset 的文件名不是有效的 UTF-8 文本: \"{dir}/\\xFF.json\""},
        {{"--columns", "3", "--save-preset", "a\xff"}, "--save-preset 的方案名不是有效的 UTF-8 文本: \"a\\xFF\""},
        {{"--preset", folder + "\xff.json"}, "--preset 的文件名不是有效的 UTF-8 文本: \"{dir}/\\xFF.json\""},
        {{"--preset=a\xff", "--seed", "1"}, "--preset 的方案名不是有效的 UTF-8 文本: \"a\\xFF\""},
    };
    for (const auto &c : cases) {
        const ProcessResult run = RunWithBytes(c.arguments, dir.path());
        const std::string where = c.arguments.join(' ').toStdString();
        ExpectUsageError(run, where, QString::fromUtf8(c.message).replace(QStringLiteral("{dir}"), dir.path()));
        EXPECT_EQ(ReadAll(lookalikeFile), preset) << where;
        EXPECT_EQ(ReadAll(lookalikeStored), preset) << where;
        EXPECT_EQ(Entries(dir.path()), (QStringList{"numerelle", "\uFFFD.json"})) << where;
        EXPECT_EQ(Entries(presets), QStringList{"a\uFFFD.json"}) << where;
    }
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
