#include "export/textexport.h"

#include "export/exportlayout.h"

#include <QStringConverter>
#include <algorithm>
#include <cmath>
#include <map>

namespace numerelle::report {

namespace {

struct Placed
{
    int start = 0;
    QString text;
};

int textWidth(const QString &text)
{
    int width = 0;
    for (char32_t cp : text.toUcs4())
        width += textCellWidth(cp);
    return width;
}

QString printable(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u' ';
    return out;
}

int startCell(const TextItem &text, double left, int width)
{
    double cell = 0;
    switch (text.hAlign) {
    case HAlign::Left: cell = (text.rect.left() + text.gapX - left) / kTextCellWidth; break;
    case HAlign::Center: cell = (text.rect.center().x() - left) / kTextCellWidth - width / 2.0; break;
    case HAlign::Right: cell = (text.rect.right() - text.gapX - left) / kTextCellWidth - width; break;
    }
    return std::max(0, int(std::lround(cell)));
}

QString renderLine(std::vector<const TextItem *> texts, double left)
{
    std::vector<Placed> placed;
    placed.reserve(texts.size());
    for (const TextItem *text : texts) {
        QString s = printable(text->text);
        placed.push_back({startCell(*text, left, textWidth(s)), std::move(s)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.start < b.start; });

    QString line;
    int column = 0;   // cells written so far
    int end = -1;     // one past the last non-blank cell of the previous text
    for (Placed &p : placed) {
        int start = p.start;
        if (end >= 0 && start <= end)
            start = end + 1;
        if (start < column) {
            // Only trailing blanks of the previous text stand there.
            line.chop(column - start);
            column = start;
        }
        line += QString(start - column, u' ');
        line += p.text;
        const int width = textWidth(p.text);
        column = start + width;
        const QString trimmed = p.text.trimmed();
        if (!trimmed.isEmpty()) {
            int trailing = 0;
            for (int i = int(p.text.size()) - 1; i >= 0 && p.text.at(i) == u' '; --i)
                ++trailing;
            end = column - trailing;
        }
    }
    int keep = int(line.size());
    while (keep > 0 && line.at(keep - 1).isSpace())
        --keep;
    line.truncate(keep);
    return line;
}

} // namespace

int textCellWidth(char32_t cp)
{
    // East Asian Width W and F. The multiplication and division signs are
    // Ambiguous and count as one cell, as in every non-CJK terminal and in
    // the half-width digits around them, so that questions keep their columns.
    static constexpr std::pair<char32_t, char32_t> wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (const auto &[from, to] : wide)
        if (cp >= from && cp <= to)
            return 2;
    return 1;
}

QString renderTextPages(const PreparedReport &report)
{
    QString out;
    for (const PreparedPage &page : report.pages) {
        const double left = page.printableArea.left();
        std::vector<const TextItem *> header, footer;
        std::map<int, std::vector<const TextItem *>> rows;
        for (const TextItem &text : page.texts) {
            if (text.band == BandKind::PageHeader)
                header.push_back(&text);
            else if (text.band == BandKind::PageFooter)
                footer.push_back(&text);
            else
                rows[text.row].push_back(&text);
        }
        // Reading order follows the bands; within the master data rows are
        // kept apart by their number, so short rows never run together.
        std::vector<std::vector<const TextItem *>> lines;
        for (ExportTextLine &line : groupTextLines(header))
            lines.push_back(std::move(line.texts));
        for (auto &[row, texts] : rows)
            lines.push_back(std::move(texts));
        for (ExportTextLine &line : groupTextLines(footer))
            lines.push_back(std::move(line.texts));

        for (auto &texts : lines) {
            const QString line = renderLine(std::move(texts), left);
            if (!line.isEmpty()) {
                out += line;
                out += u"\r\n";
            }
        }
        out += u'\f';
    }
    return out;
}

QByteArray renderText(const PreparedReport &report)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(renderTextPages(report));
}

} // namespace numerelle::report
