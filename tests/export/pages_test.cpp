/*
 * Tests the export that takes pages one at a time from a producer, with the export of the whole
 * report as the measure. Replay turns a finished report into such a producer and counts how often
 * it is run, which shows the number of passes a format needed. Producers that throw or change
 * between runs, and devices that refuse bytes or cannot go back, drive the failure paths. There
 * the layout must stop early, and a file that existed before must keep its content.
 */
#include "export_support.h"
#include "../common/export_formats.h"

#include "core/safefile.h"
#include "export/exportfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::exportfixture;
using numerelle::testcommon::Format;

namespace {

// Hands over copies of the report's pages, counting the runs.
PageProducer Replay(const PreparedReport &report, int *runs = nullptr)
{
    // Holds the report by reference and the counter by pointer, so both must outlive the producer.
    // Pages are copied because the sink takes them over, and a further run has to find the report
    // intact.
    return [&report, runs](const PageSink &sink) {
        if (runs)
            ++*runs;
        for (const PreparedPage &page : report.pages)
            sink(PreparedPage(page));
    };
}

QByteArray Whole(const ExportFormat &format, const PreparedReport &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeExportFormat(format, report, buffer);
    return buffer.data();
}

// A pipe's worth of device: bytes go on at the end, no going back.
class SequentialSink : public QIODevice
{
public:
    // This is how a writer learns that it cannot seek back to change what it has written.
    bool isSequential() const override { return true; }
    QByteArray data;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 length) override
    {
        data.append(bytes, length);
        return length;
    }
};

// Takes `room` bytes, then refuses.
class FullDevice : public QBuffer
{
public:
    explicit FullDevice(qint64 room) : m_room(room) {}

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // A write that does not fit is refused whole: with room for 100 bytes and 90 taken,
        // another 20 leave the size at 90.
        if (size() + length > m_room) {
            // Gives the writer a reason to report along with the -1.
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 m_room;
};

void WriteOld(const QString &path)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
}

// A file that is missing or cannot be opened reads as empty, which the comparisons with "old" show
// as a failure.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PageByPage, TextAndRtfAreTheBytesOfTheWholeReportInOneRun)
{
    struct Case
    {
        const char *extension;
        // 0 stands for an empty report, which must also come out the same both ways.
        int pages;
        int columns;
    };
    for (const Case &c : {Case{".txt", 0, 6}, Case{".txt", 1, 6}, Case{".txt", 3, 6}, Case{".txt", 2, 1},
                          Case{".rtf", 0, 6}, Case{".rtf", 1, 6}, Case{".rtf", 3, 6}, Case{".rtf", 2, 1}}) {
        SCOPED_TRACE(std::string(c.extension) + " pages " + std::to_string(c.pages) + " columns "
                     + std::to_string(c.columns));
        const PreparedReport report =
            c.pages == 0 ? PreparedReport() : HandBuiltWorksheet(QuestionsForPages(c.pages), c.columns);
        // Guards the setup: with fewer pages than asked for, the cases of several pages would
        // prove nothing.
        ASSERT_GE(int(report.pages.size()), c.pages);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        int runs = 0;
        ASSERT_TRUE(writeExportFormatPages(Format(c.extension), Replay(report, &runs), buffer));
        EXPECT_EQ(buffer.data(), Whole(Format(c.extension), report));
        // RTF gets by with one run here as well, unlike the next test, whose later pages bring in
        // a new font and colours.
        EXPECT_EQ(runs, 1);
    }
}

TEST(PageByPage, RtfWhoseLaterPagesAddAFontAndAColourIsWrittenAgainWithTheFullTables)
{
    PreparedReport report = HandBuiltWorksheet(QuestionsForPages(4));
    ASSERT_GE(report.pages.size(), 4u);
    // RTF lists its fonts and colours ahead of the text. Blue first appears on page 2, Courier and
    // red on page 4, so tables made from the first page alone would be incomplete.
    report.pages[1].lines.front().color = QColor(0, 0, 255);
    TextItem &late = report.pages[3].texts.back();
    late.font.family = QStringLiteral("Courier");
    late.color = QColor(255, 0, 0);
    const QByteArray whole = Whole(Format(".rtf"), report);
    // Makes sure that both colours reach the table, blue before red as the pages use them.
    // Otherwise the comparison below would not test the growing tables.
    ASSERT_TRUE(whole.contains("\\red0\\green0\\blue255;\\red255\\green0\\blue0;"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int runs = 0;
    ASSERT_TRUE(writeExportFormatPages(Format(".rtf"), Replay(report, &runs), buffer));
    EXPECT_EQ(buffer.data(), whole);
    // The producer has to be able to deliver the same pages repeatedly, as tables that grow late
    // cost two further runs.
    EXPECT_EQ(runs, 3);
}

TEST(PageByPage, FailuresStopTheWriteAndKeepTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(3));

    // The layout fails after two pages.
    QStringList files;
    for (const char *extension : {".txt", ".rtf"}) {
        SCOPED_TRACE(extension);
        const QString path = dir.filePath(QStringLiteral("sheet") + QLatin1String(extension));
        WriteOld(path);
        // The file of the previous round is still in the directory, so the names add up. They are
        // sorted to match the listing by name.
        files << QFileInfo(path).fileName();
        files.sort();
        // The producer's own exception must come out of exportPages as it is, after two pages have
        // already gone to the sink.
        EXPECT_THROW(exportPages(
                         [&](const PageSink &sink) {
                             sink(PreparedPage(report.pages[0]));
                             sink(PreparedPage(report.pages[1]));
                             throw numerelle::UserError(QStringLiteral("no layout"));
                         },
                         path, Format(extension)),
                     numerelle::UserError);
        EXPECT_EQ(ReadFile(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files); // no temporary left
    }

    // Each run's second page adds a colour of its own, so the second run
    // cannot write what the first one measured.
    const QString path = dir.filePath(QStringLiteral("changing.rtf"));
    WriteOld(path);
    int runs = 0;
    // Caught by hand instead of with EXPECT_THROW because the message is examined too.
    try {
        exportPages(
            [&](const PageSink &sink) {
                ++runs;
                for (size_t i = 0; i < report.pages.size(); ++i) {
                    PreparedPage page = report.pages[i];
                    // The first run uses the colour (1,0,0), the second (2,0,0), so the colour
                    // table differs from run to run.
                    if (i == 1)
                        page.lines.front().color = QColor(runs, 0, 0);
                    sink(std::move(page));
                }
            },
            path, Format(".rtf"));
        ADD_FAILURE() << "no error";
    } catch (const numerelle::UserError &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    // Exporting gives up after the third run instead of trying for ever to catch up with a
    // changing layout.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
}

TEST(PageByPage, ADeviceThatRefusesStopsTheLayout)
{
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(12));
    for (const char *extension : {".txt", ".rtf"}) {
        SCOPED_TRACE(extension);
        // Far less than twelve pages of questions need, so the refusal comes while pages are still
        // outstanding.
        FullDevice device(100);
        device.open(QIODevice::WriteOnly);
        size_t handedOver = 0;
        EXPECT_THROW(writeExportFormatPages(Format(extension),
                                            [&](const PageSink &sink) {
                                                for (const PreparedPage &page : report.pages) {
                                                    sink(PreparedPage(page));
                                                    // Reached only if the sink returned, so the page on
                                                    // which it throws is not counted. A writer that kept
                                                    // everything back until the end would have let all
                                                    // pages through.
                                                    ++handedOver;
                                                }
                                            },
                                            device),
                     numerelle::FileWriteError);
        EXPECT_LT(handedOver, report.pages.size());
    }
}

TEST(PageByPage, RtfToADeviceThatCannotGoBackWaitsForAllPages)
{
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(2));
    SequentialSink device;
    device.open(QIODevice::WriteOnly);
    int runs = 0;
    // False means that the format cannot be written this way to this device. The producer has not
    // been run and the device is untouched, so the caller is free to collect all pages first.
    EXPECT_FALSE(writeExportFormatPages(Format(".rtf"), Replay(report, &runs), device));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(device.data.isEmpty());
    // Text is written straight through, so the same device will do.
    EXPECT_TRUE(writeExportFormatPages(Format(".txt"), Replay(report, &runs), device));
    EXPECT_EQ(device.data, Whole(Format(".txt"), report));
}

} // namespace
