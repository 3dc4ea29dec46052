/*
 * Tests the plain-text export under a GBK locale, where characters can lack an encoding. The
 * fixture has localedef build the locale in a temporary folder and points the environment at it,
 * and the tests skip where that is impossible. They then check that the bytes are GBK and convert
 * back to the same sheet, that a character outside GBK raises a UserError, and that the failed
 * export leaves an existing file as it was. This is done both for a whole report and for pages
 * handed over one by one.
 */
#include "export_support.h"

#include "core/error.h"
#include "export/exportfile.h"
#include "../common/export_formats.h"
#include "export/textexport.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <locale.h>

using namespace numerelle::report;
using numerelle::testcommon::Format;
using namespace numerelle::report::exportfixture;

namespace {

// Decodes through iconv, independently of the exporter. Sets ok to false when a sequence is
// invalid or input is left over; the return value then holds what was converted before that point.
QString FromGbk(const QByteArray &bytes, bool *ok)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    // Room enough for the worst growth: a two-byte GBK character becomes at most three bytes of
    // UTF-8.
    QByteArray in = bytes, out(bytes.size() * 2 + 16, '\0');
    char *inPtr = in.data(), *outPtr = out.data();
    // iconv advances both pointers and lowers both counts, so afterwards outPtr marks the end of
    // the output.
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    *ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(cd);
    out.truncate(qsizetype(outPtr - out.data()));
    return QString::fromUtf8(out);
}

// The text file under a GBK locale, made for the test with localedef.
class GbkLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QProcess localedef;
        // The output name contains a slash, which makes localedef write to that path and leave the
        // system's locales alone.
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("zh_CN"), QStringLiteral("-f"), QStringLiteral("GBK"),
                         m_dir.filePath(QStringLiteral("zh_CN.GBK"))});
        // A missing localedef also ends here, since waitForFinished returns false for a process
        // that never started.
        if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
            GTEST_SKIP() << "localedef could not make zh_CN.GBK (needs the locales sources zh_CN and GBK): "
                         << localedef.readAllStandardError().toStdString();
        // The user's settings, as a GBK desktop sets them; the process's own
        // LC_CTYPE stays as it is, as the application object leaves it UTF-8.
        m_hadLcAll = qEnvironmentVariableIsSet("LC_ALL");
        m_saved = qgetenv("LC_ALL");
        // Both variables must be set before newlocale, which takes the locale's name from the
        // environment when given an empty string and searches LOCPATH for it. The object is a mere
        // probe and is freed at once.
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        qputenv("LC_ALL", "zh_CN.GBK");
        locale_t gbk = newlocale(LC_CTYPE_MASK, "", locale_t(0));
        if (!gbk)
            GTEST_SKIP() << "the C library does not take the locale made by localedef";
        freelocale(gbk);
    }

    void TearDown() override
    {
        // The flag separates an LC_ALL that was unset from one that was set but empty.
        if (m_hadLcAll)
            qputenv("LC_ALL", m_saved);
        else
            qunsetenv("LC_ALL");
        qunsetenv("LOCPATH");
    }

    // Holds the locale as well as the exported files, and is deleted with the fixture object,
    // after TearDown has run.
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadLcAll = false;
};

TEST_F(GbkLocale, TheTextFileIsGbkAndReadsBackAsTheSheet)
{
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(2));
    const QString sheet = renderTextPages(report);
    // Makes sure the sheet has the characters whose GBK bytes are looked for below.
    ASSERT_TRUE(sheet.contains(QStringLiteral("数学口算练习")));
    const QByteArray bytes = renderText(report);
    EXPECT_NE(bytes, sheet.toUtf8());
    EXPECT_TRUE(bytes.contains("\xca\xfd\xd1\xa7")); // 数学 in GBK
    bool ok = false;
    EXPECT_EQ(FromGbk(bytes, &ok), sheet);
    EXPECT_TRUE(ok);
}

TEST_F(GbkLocale, ACharacterGbkLacksIsAnErrorAndTheOldFileStays)
{
    PreparedReport report = HandBuiltWorksheet(4);
    // Replaces the title on the first page with a text that has no GBK form.
    report.pages.front().texts.front().text = QStringLiteral("12+7=\U0001F600");
    const QString path = m_dir.filePath(QStringLiteral("sheet.txt"));
    {
        // The inner scope closes the file, so its content is on disk before the export starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    try {
        exportReport(report, path, Format(".txt"));
        // Reached only if the export did not throw.
        ADD_FAILURE() << "no error";
    } catch (const numerelle::UserError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\U0001F600"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("GBK"))) << e.message().toStdString();
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(GbkLocale, PageByPageTheFileIsTheSameAndACharacterGbkLacksStillStopsIt)
{
    PreparedReport report = HandBuiltWorksheet(QuestionsForPages(3));
    // Hands each page to the sink as a copy. The report is captured by reference, so the second
    // replay further down sees the character put in after the first.
    const auto replay = [&report](const PageSink &sink) {
        for (const PreparedPage &page : report.pages)
            sink(PreparedPage(page));
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeExportFormatPages(Format(".txt"), replay, buffer));
    EXPECT_EQ(buffer.data(), renderText(report));
    EXPECT_TRUE(buffer.data().contains("\xca\xfd\xd1\xa7")); // 数学 in GBK

    // The footer of the second of three pages: the first page has already gone to the sink when
    // the error arises, and the old file must survive that too.
    report.pages[1].texts.back().text = QStringLiteral("12+7=\U0001F600");
    const QString path = m_dir.filePath(QStringLiteral("pages.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    try {
        exportPages(replay, path, Format(".txt"));
        ADD_FAILURE() << "no error";
    } catch (const numerelle::UserError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\U0001F600"))) << e.message().toStdString();
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

} // namespace
