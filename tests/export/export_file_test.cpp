#include "export_support.h"
#include "../common/page_items.h"

#include "core/error.h"
#include "export/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::exportfixture;

namespace {

TEST(ExportExtension, TheLastDotSlashBackslashOrColonDecides)
{
    struct Case
    {
        QString name;
        ExportFormat format;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\Work\\sheet"), ExportFormat::Rtf, QStringLiteral("C:\\Work\\sheet.rtf")},
        {QStringLiteral("C:\\Work\\sheet.doc"), ExportFormat::Rtf, QStringLiteral("C:\\Work\\sheet.rtf")},
        {QStringLiteral("C:\\Data.old\\sheet"), ExportFormat::Rtf, QStringLiteral("C:\\Data.old\\sheet.rtf")},
        {QStringLiteral("sheet.a.b"), ExportFormat::Rtf, QStringLiteral("sheet.a.rtf")},
        {QStringLiteral("/home/x.y/sheet"), ExportFormat::Rtf, QStringLiteral("/home/x.y/sheet.rtf")},
        {QStringLiteral("a.rtf"), ExportFormat::Xls, QStringLiteral("a.xls")},
        {QStringLiteral("/tmp/sheet.RTF"), ExportFormat::Text, QStringLiteral("/tmp/sheet.txt")},
        {QStringLiteral("/tmp/sheet.TXT"), ExportFormat::Pdf, QStringLiteral("/tmp/sheet.pdf")},
        {QStringLiteral("C:sheet"), ExportFormat::Xls, QStringLiteral("C:sheet.xls")},
        {QStringLiteral("C:.profile"), ExportFormat::Text, QStringLiteral("C:.txt")},
        {QStringLiteral("/home/x/.hidden"), ExportFormat::Rtf, QStringLiteral("/home/x/.rtf")},
        {QStringLiteral("sheet."), ExportFormat::Rtf, QStringLiteral("sheet.rtf")},
        {QStringLiteral("练习.表"), ExportFormat::Xls, QStringLiteral("练习.xls")},
        {QString(), ExportFormat::Rtf, QStringLiteral(".rtf")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withExportExtension(c.name, c.format), c.expected) << c.name.toStdString();
}

TEST(ExportFilters, TheDialogsFourTypesInOrder)
{
    EXPECT_EQ(exportFilters(), QStringList({QStringLiteral("Rich Text Files (*.RTF)"), QStringLiteral("Execl 文档 (*.XLS)"),
                                            QStringLiteral("Text Files (*.TXT)"), QStringLiteral("PDF 文档 (*.PDF)")}));
    for (ExportFormat format : {ExportFormat::Rtf, ExportFormat::Xls, ExportFormat::Text, ExportFormat::Pdf}) {
        EXPECT_EQ(exportFormatForFilter(exportFilter(format)), format);
        EXPECT_EQ(exportFormatFromIndex(int(format)), format);
    }
    EXPECT_EQ(exportFormatForFilter(QStringLiteral("All Files (*)")), ExportFormat::Rtf);
    EXPECT_EQ(exportFormatFromIndex(0), ExportFormat::Rtf);
    EXPECT_EQ(exportFormatFromIndex(5), ExportFormat::Rtf);
}

TEST(ExportReport, WritesEachFormatUnderTheGivenPath)
{
    fixture::EnsureGuiApplication();
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(2));
    QTemporaryDir dir;
    const std::pair<ExportFormat, QByteArray> cases[] = {
        {ExportFormat::Rtf, "{\\rtf1"},
        {ExportFormat::Xls, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
        {ExportFormat::Text, "                                         \xE6\x95\xB0"},
        {ExportFormat::Pdf, "%PDF-"},
    };
    for (const auto &[format, magic] : cases) {
        const QString path = dir.filePath(QStringLiteral("sheet") + exportExtension(format));
        WriteAll(path, "old contents");
        exportReport(report, path, format);
        EXPECT_TRUE(ReadAll(path).startsWith(magic)) << path.toStdString();
    }
    // Nothing but the four files: no temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral("sheet.pdf"), QStringLiteral("sheet.rtf"), QStringLiteral("sheet.txt"),
                           QStringLiteral("sheet.xls")}));
}

// A failed write tells the path and the reason and leaves what was there.
class SafeWriting : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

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
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
}

TEST_F(SafeWriting, AFolderThatIsAFile)
{
    WriteAll(m_dir.filePath(QStringLiteral("plain")), "x");
    const QString path = m_dir.filePath(QStringLiteral("plain/sheet.rtf"));
    expectFailure([&] { writeFileSafely(path, QByteArray("new")); }, path);
    EXPECT_EQ(ReadAll(m_dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(SafeWriting, AFolderNobodyMayWriteIn)
{
    expectFailure([&] { writeFileSafely(QStringLiteral("/proc/sheet.rtf"), QByteArray("new")); },
                  QStringLiteral("/proc/sheet.rtf"));
}

TEST_F(SafeWriting, AReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write in read-only folders";
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/sheet.xls");
    const QByteArray old("old workbook\0with a zero", 24);
    WriteAll(path, old);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    expectFailure([&] { exportReport(HandBuiltWorksheet(7), path, ExportFormat::Xls); }, path);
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
                                     device.write(QByteArray(100000, 'n'));
                                     throw std::runtime_error("renderer failed");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("sheet.rtf")}));
}

TEST_F(SafeWriting, AnExportThatCannotBeMadeKeepsTheOldFileAndNamesIt)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.xls"));
    const QByteArray old("old workbook");
    WriteAll(path, old);
    PreparedReport tooMany = HandBuiltWorksheet(1);
    tooMany.pages.resize(2000, tooMany.pages.front());
    expectFailure([&] { exportReport(tooMany, path, ExportFormat::Xls); }, path);
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(SafeWriting, ReplacesAnExistingFileWhole)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.txt"));
    WriteAll(path, QByteArray(5000, 'o'));
    writeFileSafely(path, QByteArray("short"));
    EXPECT_EQ(ReadAll(path), QByteArray("short"));
}

} // namespace
