/*
 * Tests how reports reach the disk: choosing the file name's extension, finding a format by filter
 * or path, and writing the file so that a failed write keeps the old contents. The SafeWriting
 * tests give each case its own temporary folder, make the write fail in different ways and then
 * read back what is there. The last test sets up the files that interrupted writes leave behind,
 * including two still locked, and checks what the next write to that folder restores, removes or
 * keeps.
 */
#include "export_support.h"
#include "../common/page_items.h"

#include "core/error.h"
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "../common/export_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace numerelle;
using namespace numerelle::report;
using numerelle::testcommon::Format;
using namespace numerelle::report::exportfixture;

namespace {

// If a dot comes last of these characters, the name is cut there and the new extension added; if
// another one comes last, or there is none, the extension is appended. So C:\Data.old\sheet keeps
// its folder's dot, while C:.profile becomes C:.txt.
TEST(ExportExtension, TheLastDotSlashBackslashOrColonDecides)
{
    const struct
    {
        QString name;
        const char *format;
        QString expected;
    } cases[] = {
        {QStringLiteral("C:\\Work\\sheet"), ".rtf", QStringLiteral("C:\\Work\\sheet.rtf")},
        {QStringLiteral("C:\\Work\\sheet.doc"), ".rtf", QStringLiteral("C:\\Work\\sheet.rtf")},
        {QStringLiteral("C:\\Data.old\\sheet"), ".rtf", QStringLiteral("C:\\Data.old\\sheet.rtf")},
        {QStringLiteral("sheet.a.b"), ".rtf", QStringLiteral("sheet.a.rtf")},
        {QStringLiteral("/home/x.y/sheet"), ".rtf", QStringLiteral("/home/x.y/sheet.rtf")},
        {QStringLiteral("a.rtf"), ".xls", QStringLiteral("a.xls")},
        {QStringLiteral("/tmp/sheet.RTF"), ".txt", QStringLiteral("/tmp/sheet.txt")},
        {QStringLiteral("/tmp/sheet.TXT"), ".pdf", QStringLiteral("/tmp/sheet.pdf")},
        {QStringLiteral("C:sheet"), ".xls", QStringLiteral("C:sheet.xls")},
        {QStringLiteral("C:.profile"), ".txt", QStringLiteral("C:.txt")},
        {QStringLiteral("/home/x/.hidden"), ".rtf", QStringLiteral("/home/x/.rtf")},
        {QStringLiteral("sheet."), ".rtf", QStringLiteral("sheet.rtf")},
        {QStringLiteral("练习.表"), ".xls", QStringLiteral("练习.xls")},
        {QString(), ".rtf", QStringLiteral(".rtf")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withExportExtension(c.name, Format(c.format)), c.expected) << c.name.toStdString();
}

TEST(ExportFormats, TheDialogsTypesInOrderEachFoundByItsFilterAndExtension)
{
    EXPECT_EQ(exportFilters(), QStringList({QStringLiteral("Rich Text Files (*.RTF)"), QStringLiteral("Excel 文档 (*.XLS)"),
                                            QStringLiteral("Text Files (*.TXT)"), QStringLiteral("PDF 文档 (*.PDF)"),
                                            QStringLiteral("Excel 工作簿 (*.XLSX)")}));
    for (const ExportFormat &format : exportFormats()) {
        const QString extension = QString::fromLatin1(format.extension);
        // Compares addresses: the lookup must return the table's own entry, not an equal copy,
        // which is also why the loop takes references.
        EXPECT_EQ(&exportFormatForFilter(exportFormatFilter(format)), &format);
        // The dialog's pattern names the extension the file is given.
        EXPECT_TRUE(exportFormatFilter(format).endsWith(QStringLiteral("(*%1)").arg(extension.toUpper())));
        // The search must ignore case and must not be misled by a dot in the folder name.
        for (const QString &name : {QStringLiteral("sheet") + extension, QStringLiteral("a.b/SHEET") + extension.toUpper()})
            EXPECT_EQ(FindExportFormatForPath(name), &format) << name.toStdString();
    }
    // An unknown filter falls back to the first format, whereas an unknown path below gives a null
    // pointer.
    EXPECT_EQ(&exportFormatForFilter(QStringLiteral("All Files (*)")), &exportFormats().front());
    for (const char *name : {"sheet", "sheet.doc", "sheet.pdf.bak", "a.pdf/sheet", ".", ""})
        EXPECT_EQ(FindExportFormatForPath(QString::fromUtf8(name)), nullptr) << name;
}

TEST(ExportReport, WritesEachFormatUnderTheGivenPath)
{
    fixture::EnsureGuiApplication();
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(2));
    QTemporaryDir dir;
    // The bytes each format's file must begin with, keyed by extension. A new format needs an
    // entry here, or the assertion in the loop stops the test before at() can throw.
    const std::map<QString, QByteArray> starts = {
        {QStringLiteral(".rtf"), "{\\rtf1"},
        {QStringLiteral(".xls"), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
        {QStringLiteral(".txt"), "                                         \xE6\x95\xB0"},
        {QStringLiteral(".pdf"), "%PDF-"},
        {QStringLiteral(".xlsx"), "PK\x03\x04"},
    };
    for (const ExportFormat &format : exportFormats()) {
        const QString path = dir.filePath(QStringLiteral("sheet") + QLatin1String(format.extension));
        ASSERT_TRUE(starts.count(QLatin1String(format.extension))) << format.extension;
        const QByteArray &magic = starts.at(QLatin1String(format.extension));
        // An existing file in each place means that the export has to replace it, not just create
        // one.
        WriteAll(path, "old contents");
        exportReport(report, path, format);
        EXPECT_TRUE(ReadAll(path).startsWith(magic)) << path.toStdString();
    }
    // Nothing but the files written: no temporary file stays behind.
    QStringList written;
    for (const QString &extension : exportExtensions())
        written << QStringLiteral("sheet") + extension;
    written.sort();
    // Hidden files are listed too because the writer's temporary names begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
}

// A failed write tells the path and the reason and leaves what was there.
class SafeWriting : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Accepts only a UserError; any other exception passes through and fails the test. The path is
    // looked for in its native form, and some text has to follow it.
    static void expectFailure(const std::function<void()> &write, const QString &path)
    {
        try {
            write();
            ADD_FAILURE() << "no error writing " << path.toStdString();
        } catch (const UserError &e) {
            const QString native = QDir::toNativeSeparators(path);
            EXPECT_TRUE(e.message().contains(native)) << e.what();
            // Something after the path: the system's reason.
            const QString reason = e.message().mid(e.message().indexOf(native) + native.size());
            EXPECT_GT(reason.trimmed().size(), 2) << e.what();
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(SafeWriting, AFolderThatDoesNotExist)
{
    const QString path = m_dir.filePath(QStringLiteral("missing/sheet.rtf"));
    expectFailure([&] { writeFileSafely(path, QByteArray("new")); }, path);
    // The writer must report the missing folder and not create it.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
}

TEST_F(SafeWriting, AFolderThatIsAFile)
{
    WriteAll(m_dir.filePath(QStringLiteral("plain")), "x");
    const QString path = m_dir.filePath(QStringLiteral("plain/sheet.rtf"));
    expectFailure([&] { writeFileSafely(path, QByteArray("new")); }, path);
    // The plain file that stands where a folder is needed must come through untouched.
    EXPECT_EQ(ReadAll(m_dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(SafeWriting, AFolderNobodyMayWriteIn)
{
    // The kernel lets no one create ordinary files in /proc, not even the superuser, so unlike the
    // next test this one needs no skip.
    expectFailure([&] { writeFileSafely(QStringLiteral("/proc/sheet.rtf"), QByteArray("new")); },
                  QStringLiteral("/proc/sheet.rtf"));
}

TEST_F(SafeWriting, AReadOnlyFolderKeepsTheOldFile)
{
    // Permission bits do not hold back the superuser, so the write would succeed and the test
    // would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write in read-only folders";
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/sheet.xls");
    // The length is given because the text has a zero byte inside: 12 characters, the zero and 11
    // more make 24. Without it the array would end at the zero.
    const QByteArray old("old workbook\0with a zero", 24);
    WriteAll(path, old);
    // Without write permission no new file can be made in the folder; read and execute remain so
    // that the old one can still be reached.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    expectFailure([&] { exportReport(HandBuiltWorksheet(7), path, Format(".xls")); }, path);
    // Write permission is given back so that the temporary folder can be deleted with its contents
    // at the end.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(SafeWriting, AWriterThatFailsHalfwayKeepsTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.rtf"));
    const QByteArray old("old document");
    WriteAll(path, old);
    EXPECT_THROW(writeFileSafely(path,
                                 [](QIODevice &device) {
                                     // Data goes out before the exception, so the failure comes in
                                     // the middle of the write. The exception must reach the
                                     // caller unchanged, not turned into a UserError.
                                     device.write(QByteArray(100000, 'n'));
                                     throw std::runtime_error("renderer failed");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(path), old);
    // The partly written file must be gone as well, hidden names included.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("sheet.rtf")}));
}

TEST_F(SafeWriting, AnExportThatCannotBeMadeKeepsTheOldFileAndNamesIt)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.xls"));
    const QByteArray old("old workbook");
    WriteAll(path, old);
    PreparedReport tooMany = HandBuiltWorksheet(1);
    // Repeats the one page up to 2000, which the .xls export is expected to refuse. The failure
    // comes from making the workbook, not from the disk, yet the message still has to name the
    // path.
    tooMany.pages.resize(2000, tooMany.pages.front());
    expectFailure([&] { exportReport(tooMany, path, Format(".xls")); }, path);
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(SafeWriting, ReplacesAnExistingFileWhole)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.txt"));
    // The old file is far longer than the new one, so any tail left by writing over it would show.
    WriteAll(path, QByteArray(5000, 'o'));
    writeFileSafely(path, QByteArray("short"));
    EXPECT_EQ(ReadAll(path), QByteArray("short"));
}

// Holds `path` as a write under way does, until destroyed.
class HeldByThisProcess
{
public:
    // Opening for reading is enough for flock. O_CLOEXEC keeps a program started meanwhile from
    // inheriting the descriptor and with it the lock.
    explicit HeldByThisProcess(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0) << path.toStdString();
        // The lock belongs to this open of the file, so another open conflicts with it even within
        // the same process. LOCK_NB makes a lock that is already taken fail the test at once
        // instead of hanging it.
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0) << path.toStdString();
    }
    // Closing the only descriptor releases the lock.
    ~HeldByThisProcess() { ::close(m_fd); }

private:
    int m_fd;
};

// What killed writes left beside their targets is tidied by the next write
// to the folder, as far as it can be told that the writer is gone.
TEST_F(SafeWriting, TheNextWriteTidiesWhatAKilledWriteLeftAndNothingElse)
{
    fixture::EnsureGuiApplication();
    const auto path = [&](const char *name) { return m_dir.filePath(QString::fromUtf8(name)); };
    // Moved aside, then killed before the new file went in: it goes back.
    WriteAll(path(".moved.txt.old-0"), "old moved");
    // Killed before the new file went in: the backup is a second name.
    WriteAll(path("linked.txt"), "old linked");
    // A hard link gives both names the same file, so the backup name can go without losing
    // anything.
    ASSERT_EQ(::link(QFile::encodeName(path("linked.txt")).constData(),
                     QFile::encodeName(path(".linked.txt.old-0")).constData()),
              0);
    // Killed once the new file was in: the old content is all that is left of it.
    WriteAll(path("replaced.txt"), "new replaced");
    // Here the backup differs from its target and holds the only copy of the old content, so it is
    // expected to stay.
    WriteAll(path(".replaced.txt.old-0"), "old replaced");
    // A write under way, its new file still beside the target and then in.
    WriteAll(path(".busy.txt.old-0"), "old busy");
    WriteAll(path(".busy.txt.new-0"), "new busy");
    // The lock on the new file marks its writer as alive, so neither it nor the backup beside it
    // may be touched. The object needs a name, since a temporary would release the lock at the end
    // of this line.
    const HeldByThisProcess busy(path(".busy.txt.new-0"));
    WriteAll(path("going.txt"), "new going");
    WriteAll(path(".going.txt.old-0"), "old going");
    // The lock follows the file, not its name: once the new file is in, it is the target itself
    // that is locked, and its backup must stay.
    const HeldByThisProcess going(path("going.txt"));
    // Nobody holds this one, so it is removed; the next name has a letter after the number, does
    // not fit the pattern and stays.
    WriteAll(path(".stale.txt.new-3"), "dead writer's");
    WriteAll(path(".stale.txt.new-3x"), "of other naming");

    // Writes to an unrelated target, so the tidying must cover the whole folder and not just the
    // leftovers of sheet.txt.
    exportReport(HandBuiltWorksheet(1), path("sheet.txt"), Format(".txt"));

    // Missing from the list are .moved.txt.old-0, which went back to its own name,
    // .linked.txt.old-0 and .stale.txt.new-3.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".busy.txt.new-0", ".busy.txt.old-0", ".going.txt.old-0", ".replaced.txt.old-0",
                           ".stale.txt.new-3x", "going.txt", "linked.txt", "moved.txt", "replaced.txt",
                           "sheet.txt"}));
    // The names alone do not show which content survived, so the files are read as well.
    EXPECT_EQ(ReadAll(path("moved.txt")), "old moved");
    EXPECT_EQ(ReadAll(path("linked.txt")), "old linked");
    EXPECT_EQ(ReadAll(path("replaced.txt")), "new replaced");
    EXPECT_EQ(ReadAll(path(".replaced.txt.old-0")), "old replaced");
    EXPECT_EQ(ReadAll(path(".busy.txt.old-0")), "old busy");
    EXPECT_EQ(ReadAll(path(".going.txt.old-0")), "old going");
}

} // namespace
