/*
 * Holds the PDF of writePdf against one that Qt's own engine paints from the same page. Both files
 * are read back by separate programs: pdftotext gives the words with their boxes, pdftoppm the
 * pixels. Boxes show small shifts of a word, pixels show wrong or missing glyphs. The remaining
 * tests check that an empty report becomes one blank page and that a device's refusal surfaces as
 * an error carrying the device's own text.
 */
#include "export_support.h"
#include "../common/page_items.h"

#include "core/error.h"
#include "export/pdfexport.h"
#include "render/pagepainter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace numerelle::report;
using namespace numerelle::report::exportfixture;

namespace {

struct Word
{
    QString text;
    // Left, top, right and bottom in points, in the order in which pdftotext prints them.
    double box[4];
};

std::vector<Word> WordsOf(const QString &pdf)
{
    // Groups 1 to 4 are the box, group 5 the text up to the closing tag. Escapes such as &amp; are
    // left undecoded, which does not matter as both documents are read the same way.
    static const QRegularExpression word(QStringLiteral(
        R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re"));
    std::vector<Word> words;
    const QString boxes = QString::fromUtf8(RunProgram(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}).out);
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), {m.captured(1).toDouble(), m.captured(2).toDouble(),
                                         m.captured(3).toDouble(), m.captured(4).toDouble()}});
    }
    return words;
}

QImage Rendered(const QString &pdf, const QString &stem)
{
    // With -singlefile the program writes exactly one page and adds only ".png" to the stem. At
    // 100 dots per inch an A4 page is about 827 by 1170 pixels. If no picture appears, the result
    // is a null image, which the caller's assertions notice.
    RunProgram(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The same page through Qt's own PDF engine, every text laid out by the painter.
void PaintWithQt(const PreparedPage &page, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the writer's width and height cover the whole sheet, so page coordinates
    // land where writePdf has to put them.
    writer.setPageMargins(QMarginsF());
    // Declared after the writer and so destroyed first, which ends the painting before the writer
    // goes. The file is complete when the function returns.
    QPainter painter(&writer);
    PaintPreparedPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
}

TextItem Text(const QString &text, const QRectF &rect, const QString &family, double pixels, HAlign h = HAlign::Left,
              VAlign v = VAlign::Top, bool clip = false)
{
    TextItem item;
    item.text = text;
    item.rect = rect;
    item.font.family = family;
    item.font.pixelSize = pixels;
    item.hAlign = h;
    item.vAlign = v;
    item.clip = clip;
    return item;
}

// Texts of every kind the worksheets draw: questions drawn from the glyph
// table, and texts the layout must place (aligned, clipped, several lines,
// blanks at the end, fonts mixed in one text, letters, colour, bold).
PreparedPage MixedPage()
{
    PreparedPage page;
    page.paperSize = QSizeF(210 * kUnitsPerMm, 297 * kUnitsPerMm);
    const QString hei = QStringLiteral("WenQuanYi Zen Hei");
    const QString sans = QStringLiteral("Liberation Sans");
    page.texts.push_back(Text(QStringLiteral("数学口算练习"), QRectF(40, 30, 714, 30), hei, 29, HAlign::Center));
    page.texts.push_back(Text(QStringLiteral("本页题量:50    "), QRectF(40, 1050, 714, 22), hei, 13, HAlign::Right,
                              VAlign::Center, true));
    page.texts.push_back(Text(QStringLiteral("第一行\n第二行 two"), QRectF(40, 900, 300, 80), hei, 16, HAlign::Center,
                              VAlign::Bottom));
    page.texts.push_back(Text(QStringLiteral("Office affine Wave"), QRectF(400, 900, 300, 40), sans, 20));
    page.texts.push_back(Text(QStringLiteral("clipped 123456789"), QRectF(400, 960, 60, 30), sans, 18, HAlign::Left,
                              VAlign::Top, true));
    TextItem bold = Text(QStringLiteral("姓名: 日期:"), QRectF(40, 70, 300, 20), hei, 15);
    bold.font.bold = true;
    bold.color = QColor(200, 30, 30);
    page.texts.push_back(bold);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The numbers vary with row and column: the first question reads 0×2÷1-99=, the last
            // 136×5÷20-80=. As no two are equal, a misplaced question cannot be mistaken for
            // another.
            const QString question = QStringLiteral("%1×%2÷%3-%4=").arg(row * 7 + column).arg(column + 2).arg(row + 1).arg(99 - row);
            page.texts.push_back(Text(question, QRectF(40 + column * 180, 120 + row * 36, 180, 30), hei, 21));
        }
    }
    LineItem rule;
    rule.from = QPointF(40, 100);
    rule.to = QPointF(754, 100);
    rule.width = 1.5;
    rule.color = QColor(120, 120, 120);
    page.lines.push_back(rule);
    return page;
}

class PdfWriter : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::EnsureGuiApplication(); }
    QTemporaryDir m_dir;
};

TEST_F(PdfWriter, PutsEveryWordAndPixelWhereQtsOwnEngineDoes)
{
    const PreparedPage page = MixedPage();
    const QString ours = m_dir.filePath(QStringLiteral("ours.pdf"));
    const QString qt = m_dir.filePath(QStringLiteral("qt.pdf"));
    {
        // The inner block closes the file before the other programs read it. Bytes still buffered
        // would be missing from what they see.
        QFile file(ours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        PreparedReport report;
        report.pages.push_back(page);
        writePdf(report, file);
    }
    PaintWithQt(page, qt);

    // Words compared by their text: the readers may list them in another order.
    std::multimap<QString, Word> expected;
    for (const Word &word : WordsOf(qt))
        expected.emplace(word.text, word);
    const std::vector<Word> found = WordsOf(ours);
    // Equal counts, together with a match for each word found, mean that no word is missing
    // either.
    ASSERT_EQ(found.size(), expected.size());
    for (const Word &word : found) {
        SCOPED_TRACE(word.text.toStdString());
        const auto match = expected.find(word.text);
        ASSERT_NE(match, expected.end());
        // 0.05 points are less than 0.02 mm.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(word.box[i], match->second.box[i], 0.05) << i;
        // Each expected word is used up by its match, so a word that occurs twice must also be
        // found twice.
        expected.erase(match);
    }

    const QImage a = Rendered(ours, m_dir.filePath(QStringLiteral("ours")));
    const QImage b = Rendered(qt, m_dir.filePath(QStringLiteral("qt")));
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    long differing = 0, inked = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            // Only a difference of more than 96 of the 255 grey levels counts, which lets slight
            // differences in smoothing pass.
            differing += std::abs(int(p[x]) - int(q[x])) > 96;
            inked += q[x] < 128;
        }
    }
    // Rules out nearly blank pages, which would agree without showing anything. It also keeps the
    // limit below meaningful: 60000 dark pixels allow fewer than 60 to differ.
    ASSERT_GT(inked, 5000);
    // Antialiasing at glyph edges may differ by a few pixels, never a glyph.
    EXPECT_LT(differing, inked / 1000) << differing << " of " << inked;
}

TEST_F(PdfWriter, AnEmptyDocumentIsOneBlankA4Page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writePdf(PreparedReport(), buffer);
    const QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
    WriteAll(path, buffer.data());
    const QString info = QString::fromUtf8(RunProgram(QStringLiteral("pdfinfo"), {path}).out);
    // The line break in the pattern keeps a count such as 10 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(WordsOf(path).empty());
}

// A device that takes `room` bytes, then refuses.
class FullDevice : public QIODevice
{
public:
    // Opens itself, so the tests can hand it to the writer directly.
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        // Nothing is taken of a write that does not fit, so written counts accepted bytes only and
        // never exceeds the room.
        if (written + size > m_room) {
            setErrorString(QStringLiteral("no room"));
            return -1;
        }
        written += size;
        return size;
    }

private:
    qint64 m_room;
};

TEST_F(PdfWriter, ADeviceThatRefusesFailsTheWriteWherePagesAreHandedIn)
{
    const PreparedReport report = HandBuiltWorksheet(QuestionsForPages(60));
    // No room at all fails on the first bytes. Room for 100000 lets the document begin and fails
    // further on, which is why the report has sixty pages.
    for (const qint64 room : {qint64(0), qint64(100000)}) {
        SCOPED_TRACE(room);
        FullDevice device(room);
        bool raised = false;
        try {
            writePdf(report, device);
        } catch (const numerelle::UserError &error) {
            raised = true;
            // The reason given by the device has to reach the user, not just the fact that writing
            // failed.
            EXPECT_TRUE(error.message().contains(QStringLiteral("no room"))) << error.message().toStdString();
        }
        EXPECT_TRUE(raised);
        EXPECT_LE(device.written, room);
    }
}

} // namespace
