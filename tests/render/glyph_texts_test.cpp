#include "../common/page_items.h"

#include "render/pagepainter.h"
#include "worksheet/textmeasure.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// Texts placed at their top-left that the painter may draw from its glyph
// table, and ones it must leave to the layout: a trailing blank, letters
// that a font may join, a right-to-left word, a character outside the
// question font.
const QStringList kTexts{
    QStringLiteral("   6-(8-3-4)×5="), QStringLiteral("(10÷6+4+4-3)=19"), QStringLiteral("12+7=19"),
    QStringLiteral("姓名: 7"),          QStringLiteral("9×9= "),           QStringLiteral("office fi ffl"),
    QStringLiteral("AV To 11"),         QStringLiteral("שלום 12"),        QStringLiteral("3½+¼=∞"),
};

PreparedPage PageOf(const FontSpec &font, const QStringList &texts)
{
    PreparedPage page;
    page.paperSize = QSizeF(400, 40 + 30 * texts.size());
    double top = 10.3;
    for (const QString &text : texts) {
        TextItem item;
        item.text = text;
        item.font = font;
        item.rect = QRectF(7.7, top, 300, 26.5);
        item.clip = false;
        item.gapX = 1.9;
        item.gapY = 0.6;
        page.texts.push_back(item);
        top += 30.1;
    }
    return page;
}

// The page as the text layout draws each text by itself. At one pixel a
// unit a raster image shows every glyph where the PDF puts it.
QImage LaidOut(const PreparedPage &page)
{
    QImage image(page.paperSize.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TextItem &text : page.texts) {
        painter.setFont(ToQFont(text.font));
        painter.setPen(text.color);
        const QRectF &r = text.rect;
        painter.drawText(QRectF(r.left() + text.gapX, r.top() + text.gapY, r.width() - 2 * text.gapX,
                                r.height() - 2 * text.gapY),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    }
    return image;
}

QImage Painted(PagePainter &pagePainter, const PreparedPage &page)
{
    QImage image(page.paperSize.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pagePainter.paint(painter, page, QPointF(0, 0), 1);
    return image;
}

} // namespace

TEST(GlyphTexts, DrawEveryTextWhereTheLayoutDoes)
{
    EnsureGuiApplication();
    PagePainter pagePainter(PagePainter::Texts::FromGlyphTable); // kept over every page, as a PDF keeps it
    for (const char *family : {"宋体", "Liberation Sans", "DejaVu Serif", "Noto Sans Mono CJK SC"}) {
        for (const double pixels : {13.0, 15.0, 21.0}) {
            const PreparedPage page = PageOf({QString::fromUtf8(family), pixels, false, false}, kTexts);
            // Twice: measured the first time, from the table the second.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_TRUE(Painted(pagePainter, page) == LaidOut(page))
                    << family << " " << pixels << " px, pass " << pass;
        }
    }
}

TEST(GlyphTexts, KeepTheirOwnColourAndFontBesideOthers)
{
    EnsureGuiApplication();
    PreparedPage page = PageOf({QStringLiteral("Liberation Sans"), 15, false, false}, kTexts.mid(0, 4));
    page.texts[1].color = Qt::red;
    page.texts[2].font.pixelSize = 21;
    page.texts[3].font.bold = true;
    PagePainter pagePainter(PagePainter::Texts::FromGlyphTable);
    EXPECT_TRUE(Painted(pagePainter, page) == LaidOut(page));
}
