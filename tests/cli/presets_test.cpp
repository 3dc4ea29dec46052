// --preset and --save-preset through the binary, each test with a
// configuration folder of its own.
#include "cli_support.h"
#include "../common/qstring_printing.h"

#include "presets/presetstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::clitest;
using numerelle::presets::Preset;
using numerelle::presets::PresetStore;

namespace {

// Runs the binary against a temporary configuration folder made anew for each test, then checks
// the exit status, both output streams and the preset files left behind. `store` points into the
// same folder that `run` hands to the binary through XDG_CONFIG_HOME, so a test can write a preset
// for the binary to read, or read back what the binary wrote. `save` is `run` with the expectation
// of status 0. Expected sheets are computed inside the test from the same counts and seed, which
// is why runs whose text is compared carry a fixed --seed.
class PresetCommandLine : public ::testing::Test
{
protected:
    // Must stay declared before `store`: members are initialised in declaration order, and the
    // store's initialiser already asks this folder for a path.
    QTemporaryDir config;
    // Where the window keeps its presets for this user.
    PresetStore store{config.filePath(QStringLiteral("numerelle"))};

    ProcessResult run(const QStringList &arguments)
    {
        QProcessEnvironment environment = WithoutDisplay();
        // This is the parent of the store's folder. The binary is expected to add "numerelle"
        // itself, so that both sides end up at the same place.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        return Numerelle(arguments, environment);
    }

    // Uses EXPECT, not ASSERT, because the fatal assertions of gtest need a function returning
    // void. A failed save is therefore reported here and the test carries on with the result.
    ProcessResult save(const QStringList &arguments)
    {
        const ProcessResult saved = run(arguments);
        EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        return saved;
    }
};

// Decodes as UTF-8 so that Chinese preset names reach the binary intact. The list is returned by
// value, so callers can append paths known only at run time with <<.
QStringList Args(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

TEST_F(PresetCommandLine, ASavedSimplePresetMakesTheSameSheetAndGivenOptionsWin)
{
    const ProcessResult saved =
        save(Args({"--save-preset", "周练", "--simple", "1=5,2=3", "--no-shuffle", "--columns", "4", "--seed", "7"}));
    // With a mode given, the sheet is made as well.
    EXPECT_EQ(saved.out, Printed(SimpleList({{1, QStringLiteral("5")}, {2, QStringLiteral("3")}}, 7, true, false)));
    // The notice goes to standard error, which leaves standard output holding nothing but the
    // sheet compared above.
    EXPECT_EQ(saved.err, QStringLiteral("numerelle: 方案已保存到 %1\n").arg(store.filePath(QStringLiteral("周练"))).toUtf8());
    EXPECT_EQ(store.names(), QStringList{QStringLiteral("周练")});
    // The expected text takes no column count, so the layout option has to be checked in the
    // stored preset.
    EXPECT_EQ(store.load(QStringLiteral("周练")).layout.columns, 4);

    ProcessResult used = run(Args({"--preset", "周练", "--seed", "7"}));
    EXPECT_EQ(used.exitCode, 0) << used.err.toStdString();
    EXPECT_EQ(used.out, Printed(SimpleList({{1, QStringLiteral("5")}, {2, QStringLiteral("3")}}, 7, true, false)));
    // --simple names the counts anew, the types it leaves out make none; the
    // preset's other settings (no shuffle) stay.
    used = run(Args({"--preset", "周练", "--simple", "3=4", "--seed", "7"}));
    EXPECT_EQ(used.out, Printed(SimpleList({{3, QStringLiteral("4")}}, 7, true, false)));
}

TEST_F(PresetCommandLine, AnAdvancedPresetKeepsItsSettingsUnderANewCount)
{
    save(Args({"--advanced", "12", "--operators", "3", "--pairs", "0", "--max", "50", "--integer", "--allow-negative",
               "--seed", "1", "--save-preset", "adv"}));
    // The same settings as the options above, written as fields: --max 50 is largestText,
    // --allow-negative is atLeastZero = false. Fields not set here keep their defaults, so the
    // comparison below also needs the binary to use those defaults for options that were not
    // given.
    AdvancedBatchSettings settings;
    settings.countText = QStringLiteral("12");
    settings.operators = 3;
    settings.pairs = 0;
    settings.largestText = QStringLiteral("50");
    settings.integerOnly = true;
    settings.atLeastZero = false;
    settings.decimalSeparator = QStringLiteral(".");
    const ProcessResult used = run(Args({"--preset", "adv", "--seed", "5"}));
    ASSERT_EQ(used.exitCode, 0) << used.err.toStdString();
    // With a mode given, the command line also makes the sheet.
    EXPECT_EQ(QString::fromUtf8(used.out).count(QLatin1Char('\n')), 12);
    // Only the count differs from the saved preset. An equal sheet therefore shows that 4 replaced
    // 12 while operators, pairs and limit still came from the preset.
    settings.countText = QStringLiteral("4");
    EXPECT_EQ(run(Args({"--preset", "adv", "--advanced", "4", "--seed", "5"})).out, Printed(AdvancedList(settings, 5)));
    // Options of the advanced mode go with a preset of it, not with a simple one.
    save(Args({"--save-preset", "plain", "--simple", "1=2"}));
    ExpectUsageError(run(Args({"--preset", "plain", "--pairs", "2"})), "simple preset",
                     QStringLiteral("选项 --pairs 只用于 --advanced (用 --help 查看用法)"));
}

TEST_F(PresetCommandLine, APresetFromTheWindowWithRulesAndLayout)
{
    Preset preset;
    preset.page = presets::PresetPage::Custom;
    // Two values for a and two for b give 2 x 2 = 4 possible exercises. That is the 4 expected
    // from --count-only, not the 3 that n asks for.
    preset.custom.rules = QStringList{QStringLiteral("n=3 form=a+b a=1..2 b=1..2")};
    preset.layout.fontSize = 20;
    store.save(QStringLiteral("rules"), preset);
    const ProcessResult counted = run(Args({"--preset", "rules", "--count-only"}));
    EXPECT_EQ(counted.exitCode, 0) << counted.err.toStdString();
    EXPECT_EQ(counted.out, QByteArray("4\tn=3 form=a+b a=1..2 b=1..2\n"));

    // Building on it: the layout option given replaces the preset's, the rest
    // stays; with no mode nor -o on the command line, only the preset is made.
    EXPECT_TRUE(save(Args({"--save-preset", "rules 2", "--preset", "rules", "--columns", "2"})).out.isEmpty());
    const Preset derived = store.load(QStringLiteral("rules 2"));
    EXPECT_EQ(derived.page, presets::PresetPage::Custom);
    EXPECT_EQ(derived.custom.rules, preset.custom.rules);
    EXPECT_EQ(derived.layout.fontSize, 20);
    EXPECT_EQ(derived.layout.columns, 2);
}

TEST_F(PresetCommandLine, APresetFileTravelsByPath)
{
    // Lies outside the configuration folder, so the preset can only be found through its path.
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("share.json"));
    save({QStringLiteral("--simple"), QStringLiteral("4=6"), QStringLiteral("--save-preset"), file});
    EXPECT_TRUE(store.names().isEmpty()); // a path is a file, not a preset of the store
    const ProcessResult used = run({QStringLiteral("--preset"), file, QStringLiteral("--seed"), QStringLiteral("2")});
    // Shuffling and duplicate avoidance are left at the defaults of SimpleList, as the saving run
    // named neither option.
    EXPECT_EQ(used.out, Printed(SimpleList({{4, QStringLiteral("6")}}, 2)));
}

TEST_F(PresetCommandLine, UnreadablePresetsAreRefusedAndKept)
{
    ExpectUsageError(run(Args({"--preset", "nothing"})), "missing",
                     QStringLiteral("--preset: 没有名为“nothing”的方案。 (用 --help 查看用法)"));
    // Nothing has been saved in this test yet, and QFile does not create missing parent folders
    // when it opens a file for writing.
    QDir().mkpath(store.presetDirectory());
    const QString path = store.filePath(QStringLiteral("broken"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the
        // binary reads the preset.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    const ProcessResult refused = run(Args({"--preset", "broken"}));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("无法读取")) << refused.err.toStdString();
    // An unreadable preset leaves its place but is not deleted: it must turn up in the
    // "unreadable" subfolder with its bytes unchanged.
    EXPECT_FALSE(QFile::exists(path));
    const QStringList aside = QDir(store.presetDirectory() + QStringLiteral("/unreadable")).entryList(QDir::Files);
    // Fatal, because aside.first() below needs a non-empty list. The name is taken from the
    // listing, so the test does not depend on how the file is named there.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(store.presetDirectory() + QStringLiteral("/unreadable/") + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{ not json"));

    ExpectUsageError(run(Args({"--save-preset", "x", "--allow-short"})), "allow-short",
                     QStringLiteral("选项 --allow-short 只用于 --advanced (用 --help 查看用法)"));
    // The refusal has to come before the save, so the rejected command line leaves no preset "x"
    // behind.
    EXPECT_FALSE(store.contains(QStringLiteral("x")));
}

TEST_F(PresetCommandLine, APresetKeepsTheClassAndTheCommandLineOverridesIt)
{
    const QString names = config.filePath(QStringLiteral("names.txt"));
    // The blank line must not count as a name: the preset is expected to hold three names, in the
    // order of the file.
    WriteAll(names, "张三\n\n李四\n王五\n");
    save(Args({"--save-preset", "二班", "--simple", "1=5", "--roster"}) << names << QStringLiteral("--print-code"));
    const Preset saved = store.load(QStringLiteral("二班"));
    EXPECT_EQ(saved.classSet.names,
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}));
    EXPECT_TRUE(saved.classSet.printCode);
    QFile::remove(names); // the names are the preset's own, not the file's

    const QString set = config.filePath(QStringLiteral("set.txt"));
    ProcessResult used = run(Args({"--preset", "二班", "--seed", "3", "-o"}) << set);
    ASSERT_EQ(used.exitCode, 0) << used.err.toStdString();
    // Three names give three copies of 5 exercises each: 15 exercises on 3 pages. Only the start
    // of the line is compared, so what follows the seed is left open.
    EXPECT_TRUE(used.err.startsWith(QStringLiteral("numerelle: 3 份, 总题量: 15 题, 总页数: 3 页, 种子 3,").toUtf8()))
        << used.err.toStdString();
    // Form feeds separate the pages. Skipping empty parts keeps one at the end of the file from
    // counting as a fourth page.
    const QStringList pages = QString::fromUtf8(ReadAll(set)).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("姓名:李四")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("卷号:")));

    // Options given win: copies in place of the names; a single sheet on
    // standard output draws no class.
    used = run(Args({"--preset", "二班", "--seed", "3", "--copies", "2", "-o"}) << set);
    ASSERT_EQ(used.exitCode, 0) << used.err.toStdString();
    EXPECT_TRUE(used.err.startsWith(QStringLiteral("numerelle: 2 份, 总题量: 10 题").toUtf8())) << used.err.toStdString();
    // This run writes to the same file as the one before, so a missing first name shows that the
    // named copies were replaced, not added to.
    EXPECT_FALSE(QString::fromUtf8(ReadAll(set)).contains(QStringLiteral("姓名:张三")));
    used = run(Args({"--preset", "二班", "--seed", "3"}));
    EXPECT_EQ(used.out, Printed(SimpleList({{1, QStringLiteral("5")}}, 3)));

    // The override must also reach a derived preset: --copies 4 empties the list of names, while
    // printCode, not mentioned here, is carried over.
    save(Args({"--save-preset", "四份", "--preset", "二班", "--copies", "4"}));
    const Preset copies = store.load(QStringLiteral("四份"));
    EXPECT_EQ(copies.classSet.copies, 4);
    EXPECT_TRUE(copies.classSet.names.isEmpty());
    EXPECT_TRUE(copies.classSet.printCode);
}

// A full disk under the presets: the old preset stays as it was, and the
// teacher is told which preset and why, with the status of a failed write.
TEST_F(PresetCommandLine, ASaveOnAFullDiskKeepsTheOldPresetAndSaysWhy)
{
    QTemporaryDir shared;
    const QString file = shared.filePath(QStringLiteral("共享.json"));
    // Both old presets are written while saving still works, one in the store and one by path.
    // This one has 4 columns and the failing runs ask for 2, so the final check can tell old from
    // new.
    save(Args({"--save-preset", "周练", "--simple", "1=5", "--columns", "4"}));
    save({QStringLiteral("--save-preset"), file, QStringLiteral("--simple"), QStringLiteral("1=5")});
    const QByteArray before = ReadAll(store.filePath(QStringLiteral("周练")));
    const QByteArray fileBefore = ReadAll(file);

    // Each case gives the argument of --save-preset, the folder that is to be full, the file that
    // must survive, the message and the old bytes. A named preset and a path have different
    // messages.
    const struct
    {
        QString argument, full, path, message;
        QByteArray old;
    } cases[] = {
        {QStringLiteral("周练"), store.presetDirectory(), store.filePath(QStringLiteral("周练")),
         QStringLiteral("无法保存方案“周练”到“%1”: 设备上没有空间。已有的同名方案没有改动。")
             .arg(store.filePath(QStringLiteral("周练"))),
         before},
        {file, shared.path(), file, QStringLiteral("无法写入方案文件“%1”: 设备上没有空间。原来的文件没有改动。").arg(file),
         fileBefore},
    };
    for (const auto &c : cases) {
        const std::string where = c.argument.toStdString();
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // The dynamic linker loads this library ahead of the program's other ones. The variable is
        // set only in the environment passed to the binary, so the test itself can still write.
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FULL_DISK_SHIM));
        // canonicalFilePath() resolves symbolic links and returns an empty string for a path that
        // does not exist, so the saves above must already have created the store's folder.
        environment.insert(QStringLiteral("NUMERELLE_FULL_FOLDER"), QFileInfo(c.full).canonicalFilePath());
        // AddressSanitizer stops a program when its runtime is not first among the loaded
        // libraries, which a preloaded one can cause. The setting is appended, so options already
        // in the environment stay.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        // Settings only, then a sheet on standard output as well.
        for (const QStringList &more : {QStringList{QStringLiteral("--columns"), QStringLiteral("2")},
                                        QStringList{QStringLiteral("--simple"), QStringLiteral("2=3")}}) {
            const ProcessResult failed = Numerelle(QStringList{QStringLiteral("--save-preset"), c.argument} + more, environment);
            EXPECT_EQ(failed.exitCode, 1) << where << ": " << failed.err.toStdString();
            EXPECT_EQ(QString::fromUtf8(failed.err), QStringLiteral("numerelle: %1\n").arg(c.message)) << where;
            EXPECT_EQ(ReadAll(c.path), c.old) << where;
            // Hidden files are listed too: a temporary file left over from the failed write would
            // make the count 2.
            EXPECT_EQ(QDir(c.full).entryList(QDir::Files | QDir::Hidden).size(), 1) << where;
        }
    }
    EXPECT_EQ(store.load(QStringLiteral("周练")).layout.columns, 4);
}

// The preset holds the settings of a sheet that was made: a run refused
// (status 2) or one whose sheet could not be written (status 1) saves none.
TEST_F(PresetCommandLine, ARunThatFailsSavesNoPreset)
{
    save(Args({"--save-preset", "高级", "--advanced", "10", "--seed", "1"}));
    const QByteArray before = ReadAll(store.filePath(QStringLiteral("高级")));
    // Output file of the first case only. The second writes below /proc, where no folder can be
    // created, so its failure does not depend on the user's permissions.
    const QString sheet = config.filePath(QStringLiteral("a.pdf"));
    const struct
    {
        QStringList arguments;
        int status;
    } cases[] = {
        {Args({"--advanced", "1000", "--pairs", "10", "--seed", "1", "-o"}) << sheet, 2},
        {Args({"--simple", "1=5", "-o", "/proc/self/no-such-folder/a.pdf"}), 1},
    };
    for (const auto &c : cases) {
        const std::string where = c.arguments.join(u' ').toStdString();
        // The first name already exists and the second does not, so a failed run may neither
        // overwrite a preset nor create one.
        for (const char *name : {"高级", "新的"}) {
            const ProcessResult failed = run(c.arguments + Args({"--save-preset", name}));
            EXPECT_EQ(failed.exitCode, c.status) << where << ": " << failed.err.toStdString();
            EXPECT_FALSE(failed.err.contains("方案已保存")) << where << ": " << failed.err.toStdString();
        }
        EXPECT_EQ(ReadAll(store.filePath(QStringLiteral("高级"))), before) << where;
        EXPECT_EQ(store.names(), QStringList{QStringLiteral("高级")}) << where;
        EXPECT_FALSE(QFile::exists(sheet)) << where;
    }
}
