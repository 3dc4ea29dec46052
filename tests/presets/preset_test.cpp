// Presets: the file format and the store of one user's presets.
#include "../common/qstring_printing.h"

#include "presets/preset.h"
#include "presets/presetstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace numerelle;
using namespace numerelle::presets;

namespace {

// Builds a valid preset with at least one value set in every group, so a value lost on the way
// through JSON or the store shows up as a difference in ExpectSame. A setting added to Preset
// needs a value here that is not its default, and a line in ExpectSame, or the round trip cannot
// notice its loss.
Preset Unusual()
{
    Preset p;
    p.page = PresetPage::Custom;
    p.simple.countTexts[0] = QStringLiteral("20");
    // The array counts from 0 but the file's keys count from 1, so index 15 is the last type and a
    // key of 17 is refused below.
    p.simple.countTexts[15] = QStringLiteral("1x"); // kept as typed: the batch refuses it
    p.simple.avoidDuplicates = false;
    p.advanced.countText = QStringLiteral("50");
    // Must stay within 3 to 100, the range the reader accepts, or the round trip would throw.
    p.advanced.operators = 7;
    p.advanced.pairs = 2;
    p.advanced.largestText = QStringLiteral("99");
    p.advanced.atLeastZero = false;
    p.advanced.atLeastOne = true;
    p.advanced.integerOnly = true;
    p.advanced.shuffle = false;
    p.custom.rules = QStringList{QStringLiteral("n=5 form=a+b a=10..99 b=10..99"), QStringLiteral("n=3 form=a*b")};
    p.custom.withSimple = true;
    p.custom.shuffle = false;
    p.layout.fontFamily = QStringLiteral("宋体");
    p.layout.fontSize = 20;
    p.layout.columns = 4;
    p.layout.answerPages = report::AnswerPages::Only;
    p.layout.answerPlace = report::AnswerPlace::AfterEachSheet;
    // Negative, so that the sign has to survive as well.
    p.rowSpacing = -2;
    p.classSet.copies = 7;
    // The comma inside the second name shows that names are kept as separate list entries; joined
    // by commas and split again they would come back as three.
    p.classSet.names = QStringList{QStringLiteral("王小明"), QStringLiteral("Anna, B.")};
    p.classSet.printCode = true;
    return p;
}

// Compares field by field with EXPECT, which does not stop at the first difference, so one run
// reports every setting that went wrong. A failure is reported at the line in here, not at the
// caller's.
void ExpectSame(const Preset &a, const Preset &b)
{
    EXPECT_EQ(a.page, b.page);
    EXPECT_EQ(a.simple.countTexts, b.simple.countTexts);
    EXPECT_EQ(a.simple.avoidDuplicates, b.simple.avoidDuplicates);
    EXPECT_EQ(a.simple.shuffle, b.simple.shuffle);
    const AdvancedBatchSettings &x = a.advanced, &y = b.advanced;
    EXPECT_EQ(x.countText, y.countText);
    EXPECT_EQ(x.operators, y.operators);
    EXPECT_EQ(x.pairs, y.pairs);
    EXPECT_EQ(x.largestText, y.largestText);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas would otherwise split the macro's arguments. A failure prints the five flags in the
    // order listed.
    EXPECT_EQ((std::array{x.atLeastZero, x.atLeastOne, x.integerOnly, x.avoidDuplicates, x.shuffle}),
              (std::array{y.atLeastZero, y.atLeastOne, y.integerOnly, y.avoidDuplicates, y.shuffle}));
    EXPECT_EQ(a.custom.rules, b.custom.rules);
    EXPECT_EQ(a.custom.avoidDuplicates, b.custom.avoidDuplicates);
    EXPECT_EQ(a.custom.shuffle, b.custom.shuffle);
    EXPECT_EQ(a.custom.withSimple, b.custom.withSimple);
    EXPECT_EQ(a.layout.fontFamily, b.layout.fontFamily);
    EXPECT_EQ(a.layout.fontSize, b.layout.fontSize);
    EXPECT_EQ(a.layout.columns, b.layout.columns);
    EXPECT_EQ(a.layout.answerPages, b.layout.answerPages);
    EXPECT_EQ(a.layout.answerPlace, b.layout.answerPlace);
    EXPECT_EQ(a.rowSpacing, b.rowSpacing);
    EXPECT_EQ(a.classSet.copies, b.classSet.copies);
    EXPECT_EQ(a.classSet.names, b.classSet.names);
    EXPECT_EQ(a.classSet.printCode, b.classSet.printCode);
}

// Puts raw bytes on disk without going through the store, creating the parent folders first and
// replacing an existing file. The file is closed when the function returns, so the store can read
// it straight away. A failed ASSERT leaves only this helper; the calling test goes on.
void WriteFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so compare
// the result only with contents that are not empty.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Covers three inputs: a full round trip, the bare marker, and a partial file with unknown keys.
TEST(PresetFormat, EverySettingComesBackAndMissingOnesAreTheDefaults)
{
    ExpectSame(PresetFromJson(PresetToJson(Unusual())), Unusual());
    // A file with the marker alone is the dialog and the toolbar as they open.
    ExpectSame(PresetFromJson(R"({"format": "numerelle-preset", "version": 1})"), Preset());
    // Keys of a later addition are skipped, and a count may be written as a number.
    const Preset p = PresetFromJson(R"({"format": "numerelle-preset", "version": 1, "classSet": {"a": 1},
                                        "simple": {"counts": {"3": 12}}, "layout": {"columns": 3}})");
    // Key "3" lands at index 2, and the JSON number 12 becomes the text "12", the same as if it
    // had been typed.
    EXPECT_EQ(p.simple.countTexts[2], QStringLiteral("12"));
    EXPECT_EQ(p.layout.columns, 3);
    // The layout group is present but has no font size: defaults are filled in for each missing
    // key, not just for a missing group.
    EXPECT_EQ(p.layout.fontSize, report::kFontSizeLimits.initial);
}

// From the fourth case on the marker is right, and from the sixth the version is too, so each
// later case is refused for the one setting it gets wrong. The reason must name that setting by
// its path in the file, such as “layout.columns”.
TEST(PresetFormat, RefusesWhatIsNoPresetOrOutOfRange)
{
    const struct
    {
        const char *json;
        // A fragment the message must contain, so the rest of the wording may change without
        // touching the table.
        const char *reasonHas;
        // Expected only for a version above the current one. The store relies on this difference:
        // it leaves a newer file in place but moves an unreadable one away.
        bool newer;
    } cases[] = {
        {"not json", "JSON", false},
        {R"([1, 2])", "不是 Numerelle 的方案文件", false},
        {R"({"format": "other", "version": 1})", "不是 Numerelle 的方案文件", false},
        {R"({"format": "numerelle-preset"})", "版本号", false},
        {R"({"format": "numerelle-preset", "version": 2})", "较新版本", true},
        {R"({"format": "numerelle-preset", "version": 1, "page": "fancy"})", "“page”应为 simple, advanced, custom", false},
        {R"({"format": "numerelle-preset", "version": 1, "simple": []})", "“simple”应为一组设置", false},
        {R"({"format": "numerelle-preset", "version": 1, "simple": {"counts": {"17": "1"}}})", "题型“17”", false},
        {R"({"format": "numerelle-preset", "version": 1, "simple": {"shuffle": 1}})", "“simple.shuffle”应为 true 或 false", false},
        {R"({"format": "numerelle-preset", "version": 1, "advanced": {"operators": 2}})", "“advanced.operators”应为 3 到 100 的整数", false},
        {R"({"format": "numerelle-preset", "version": 1, "advanced": {"pairs": 1.5}})", "“advanced.pairs”", false},
        {R"({"format": "numerelle-preset", "version": 1, "custom": {"rules": [1]}})", "“custom.rules”", false},
        {R"({"format": "numerelle-preset", "version": 1, "layout": {"columns": 0}})", "“layout.columns”应为 1 到 100 的整数", false},
        {R"({"format": "numerelle-preset", "version": 1, "layout": {"font": ""}})", "“layout.font”", false},
        {R"({"format": "numerelle-preset", "version": 1, "layout": {"answers": true}})", "“layout.answers”", false},
        {R"({"format": "numerelle-preset", "version": 1, "layout": {"answersAt": "back"}})", "“layout.answersAt”应为 end, each", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"copies": 0}})", "“classSet.copies”应为 1 到 200 的整数", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"copies": 201}})", "“classSet.copies”", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"names": "王小明"}})", "“classSet.names”", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"names": ["a", " "]}})", "“classSet.names”", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"names": ["a\nb"]}})", "“classSet.names”", false},
        {R"({"format": "numerelle-preset", "version": 1, "classSet": {"printCode": "yes"}})", "“classSet.printCode”", false},
    };
    for (const auto &c : cases) {
        try {
            PresetFromJson(c.json);
            // Reached only when nothing was thrown. An exception of a type other than
            // PresetFormatError is not caught here and fails the whole test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const PresetFormatError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reasonHas)))
                << c.json << " -> " << error.message().toStdString();
            EXPECT_EQ(error.newer(), c.newer) << c.json;
        }
    }
}

// Follows presets through their whole life in one store. The steps build on each other: the counts
// of 4 and 3 below depend on exactly which names were saved and removed before them.
TEST(PresetStore, SavesListsLoadsAndDeletesByName)
{
    QTemporaryDir config;
    // The store can be const because saving and deleting change files under the config folder, not
    // the object.
    const PresetStore store(config.path());
    EXPECT_TRUE(store.names().isEmpty()); // no folder yet
    // Names a file system would refuse or hide are kept as the user wrote them.
    const QStringList names{QStringLiteral("三年级 每周"), QStringLiteral("a/b: c?"), QStringLiteral(".hidden 50%")};
    for (const QString &name : names)
        store.save(name, Unusual());
    Preset plain;
    plain.layout.columns = 2;
    store.save(QStringLiteral(" Anna "), plain); // trimmed
    // The three names above and "Anna", which was saved with blanks around it and is listed
    // without them.
    EXPECT_EQ(store.names().size(), 4);
    for (const QString &name : names + QStringList{QStringLiteral("Anna")})
        EXPECT_TRUE(store.names().contains(name)) << name.toStdString();
    // Hidden files are listed too; without that flag a file starting with a dot would be left out
    // and the check would pass unseen. The names themselves contain a leading dot, a slash and a
    // colon, so they cannot be used as file names unchanged.
    for (const QString &file : QDir(store.presetDirectory()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(file.startsWith(QLatin1Char('.')) || file.contains(QLatin1Char(':'))) << file.toStdString();
    ExpectSame(store.load(QStringLiteral("a/b: c?")), Unusual());
    EXPECT_EQ(store.load(QStringLiteral("Anna")).layout.columns, 2);

    // Saving again replaces, leaving no temporary file behind.
    store.save(QStringLiteral("Anna"), Unusual());
    ExpectSame(store.load(QStringLiteral("Anna")), Unusual());
    // Still 4 files for 4 presets. A leftover temporary file, hidden or not, would make it 5.
    EXPECT_EQ(QDir(store.presetDirectory()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // Has to come before the removal, which must clear the default along with the preset.
    store.setDefaultName(QStringLiteral("Anna"));
    EXPECT_EQ(store.defaultName(), QStringLiteral("Anna"));
    store.remove(QStringLiteral("Anna"));
    EXPECT_FALSE(store.contains(QStringLiteral("Anna")));
    EXPECT_EQ(store.defaultName(), QString()); // the default went with it
    EXPECT_EQ(store.names().size(), 3);
    try {
        store.load(QStringLiteral("Anna"));
        ADD_FAILURE() << "loaded a deleted preset";
    } catch (const UserError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("没有名为“Anna”的方案。"));
    }
    // The first name is empty once trimmed, the second is 81 characters long. The preset itself
    // was saved without trouble above, so only the name can be the cause.
    for (const QString &bad : {QStringLiteral("  "), QString(81, QLatin1Char('x'))})
        EXPECT_THROW(store.save(bad, plain), UserError);
}

// Listing is not a pure read: names() moves a file it cannot parse into the "unreadable" folder
// and reports it. The test therefore checks both the returned list and what is left on disk.
TEST(PresetStore, AFileOfAnotherKindIsSetAsideNotLost)
{
    QTemporaryDir config;
    const PresetStore store(config.path());
    store.save(QStringLiteral("good"), Preset());
    const QString corrupt = QDir(store.presetDirectory()).filePath(QStringLiteral("broken.json"));
    const QString newer = QDir(store.presetDirectory()).filePath(QStringLiteral("future.json"));
    // Cut off inside the layout object, so it is no valid JSON, while the next file is valid but
    // has a version above 1.
    WriteFile(corrupt, "{\"format\": \"numerelle-preset\", \"version\": 1, \"layout\": {");
    WriteFile(newer, R"({"format": "numerelle-preset", "version": 9})");

    std::vector<PresetFileProblem> problems;
    EXPECT_EQ(store.names(&problems), QStringList{QStringLiteral("good")});
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(problems.size(), 2u);
    // The order of the reports is not fixed, so each is picked by its path: if the first is about
    // broken.json the second is the newer file, and the other way round.
    const auto &broken = problems[0].path == corrupt ? problems[0] : problems[1];
    const auto &future = problems[0].path == corrupt ? problems[1] : problems[0];
    // The unreadable one is out of the way with every byte; the later
    // version's is left where it is, for the program that wrote it.
    EXPECT_FALSE(QFile::exists(corrupt));
    // The prefix ends in a dot because a further suffix follows the old file name; that suffix
    // varies, so it is not compared.
    EXPECT_TRUE(broken.keptAs.startsWith(QDir(store.presetDirectory()).filePath(QStringLiteral("unreadable/broken.json."))));
    EXPECT_EQ(ReadFile(broken.keptAs), QByteArray("{\"format\": \"numerelle-preset\", \"version\": 1, \"layout\": {"));
    EXPECT_TRUE(broken.message().contains(QStringLiteral("已移到")));
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_TRUE(future.keptAs.isEmpty());

    // Loading one by name sets it aside the same way, and says so; a second
    // file set aside the same second takes a name of its own.
    WriteFile(corrupt, "[]");
    try {
        // The file now holds "[]", which parses as JSON but is no object with the marker, so a
        // different reason is expected than for the cut-off file.
        store.load(QStringLiteral("broken"));
        ADD_FAILURE() << "loaded a broken preset";
    } catch (const UserError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("不是 Numerelle 的方案文件"))) << error.message().toStdString();
    }
    // One file from the listing and one from this load, both once named broken.json; had the
    // second overwritten the first, there would be 1.
    EXPECT_EQ(QDir(store.presetDirectory() + QStringLiteral("/unreadable")).entryList(QDir::Files).size(), 2);

    // A broken default counts as none.
    WriteFile(config.filePath(QStringLiteral("default-preset.json")), "garbage");
    // The vector still holds the two reports from the listing, which would upset the count of 1
    // below.
    problems.clear();
    EXPECT_EQ(store.defaultName(&problems), QString());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(problems[0].keptAs.isEmpty());
    EXPECT_EQ(ReadFile(problems[0].keptAs), QByteArray("garbage"));
}

// Uses the static writeFile and readFile, which take a path anywhere on disk, and then a store
// that finds a file it did not write itself.
TEST(PresetStore, OneFileCarriesAPresetToAnotherStore)
{
    QTemporaryDir mine, theirs, outside;
    const QString shared = outside.filePath(QStringLiteral("每周.json"));
    PresetStore::writeFile(shared, Unusual());
    ExpectSame(PresetStore::readFile(shared), Unusual());
    // Copied into a colleague's folder, it is a preset named after the file.
    const PresetStore colleague(theirs.path());
    // Nothing has been saved in this store yet, so its folder may not exist, and QFile::copy does
    // not create folders.
    QDir().mkpath(colleague.presetDirectory());
    ASSERT_TRUE(QFile::copy(shared, QDir(colleague.presetDirectory()).filePath(QStringLiteral("每周.json"))));
    EXPECT_EQ(colleague.names(), QStringList{QStringLiteral("每周")});
    ExpectSame(colleague.load(QStringLiteral("每周")), Unusual());
    EXPECT_THROW(PresetStore::readFile(outside.filePath(QStringLiteral("missing.json"))), UserError);
}

// Every failure names the preset or its file and gives the reason in words a
// teacher reads, not the system's English nor a parser's byte offset.
TEST(PresetStore, FailuresNameThePresetAndGiveTheReason)
{
    QTemporaryDir dir;
    // The config folder is not created here; the calls in the table use paths of their own and do
    // not need it.
    const PresetStore store(dir.filePath(QStringLiteral("config")));
    // A folder whose name looks like a preset file, used for both a failed read and a failed
    // write.
    const QString folder = dir.filePath(QStringLiteral("folder.json"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString plain = dir.filePath(QStringLiteral("plain"));
    WriteFile(plain, "x");
    const QString empty = dir.filePath(QStringLiteral("empty.json"));
    WriteFile(empty, "");
    const QString comma = dir.filePath(QStringLiteral("comma.json"));
    WriteFile(comma, "{\n  \"format\": \"numerelle-preset\",\n}\n");
    const QString missing = dir.filePath(QStringLiteral("missing.json"));

    const struct
    {
        // The lambdas capture the paths by reference; they are run in the loop below, while those
        // locals still exist.
        std::function<void()> act;
        QString message;
    } cases[] = {
        {[&] { PresetStore::readFile(missing); },
         QStringLiteral("方案文件“%1”无法读取: 没有那个文件或目录。").arg(missing)},
        {[&] { PresetStore::readFile(folder); }, QStringLiteral("方案文件“%1”无法读取: 这是一个目录。").arg(folder)},
        {[&] { PresetStore::readFile(empty); }, QStringLiteral("方案文件“%1”无法读取: 文件是空的。").arg(empty)},
        {[&] { PresetStore::readFile(comma); },
         QStringLiteral("方案文件“%1”无法读取: 不是有效的 JSON 文件 (第 3 行: 逗号后面缺少内容)。").arg(comma)},
        {[&] { PresetStore::writeFile(plain + QStringLiteral("/a.json"), Preset()); },
         QStringLiteral("无法创建文件夹“%1”: 已有同名的文件。").arg(plain)},
        {[&] { PresetStore::writeFile(folder, Preset()); }, QStringLiteral("无法写入方案文件“%1”: 这是一个目录。").arg(folder)},
    };
    for (const auto &c : cases) {
        try {
            c.act();
            ADD_FAILURE() << "no error: " << c.message.toStdString();
        } catch (const UserError &error) {
            // The whole message is compared, path included, so any change of wording has to be
            // made here too.
            EXPECT_EQ(error.message(), c.message);
        }
    }

    // One of the store is named by its preset as well.
    QDir().mkpath(store.presetDirectory());
    // Asks the store for the path, so that the file written by hand is the one load() opens for
    // this name.
    const QString broken = store.filePath(QStringLiteral("周练"));
    // The text stops after a comma with no closing brace, so it is reported as incomplete, unlike
    // comma.json, which has its brace and gets a line number.
    WriteFile(broken, "{\"format\": \"numerelle-preset\", \"version\": 1,");
    try {
        store.load(QStringLiteral("周练"));
        ADD_FAILURE() << "loaded a broken preset";
    } catch (const UserError &error) {
        // Only the start is compared, because the message goes on with the path the file was moved
        // to, which the test does not know in advance.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("方案“周练”无法读取 (文件“%1”): 文件内容不完整, 可能没有保存完。它已移到“").arg(broken)))
            << error.message().toStdString();
    }
}
