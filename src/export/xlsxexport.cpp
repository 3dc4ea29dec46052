#include "export/xlsxexport.h"

#include "core/addressspace.h"
#include "core/error.h"
#include "export/exportfile.h"
#include "export/sheetmodel.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <QCoreApplication>

namespace numerelle::report {

namespace {

// Frees a workbook that was never closed, without writing it.
struct WorkbookFree
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

QString reasonOf(lxw_error error, int systemError = 0)
{
    // The library's own files fail for want of memory too, as the system
    // tells it; and a string it could not index is one it could not copy.
    if (systemError == ENOMEM || error == LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND)
        error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QCoreApplication::translate("XlsxExport", "内存不足");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return QCoreApplication::translate("XlsxExport", "无法写入临时文件夹中的工作簿");
    default: return QCoreApplication::translate("XlsxExport", "无法生成 XLSX 工作簿（%1）").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw UserError(reasonOf(error));
}

void throwIfCancelled()
{
    if (exportCancelRequested())
        throw ExportCancelled();
}

// lxw_color_t takes 0 for "not set": black has its own value.
lxw_color_t colorOf(int paletteIndex)
{
    const QRgb rgb = paletteColor(paletteIndex) & 0xFFFFFF;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

class Formats
{
public:
    Formats(lxw_workbook *workbook, const std::vector<FontKey> &fonts) : m_workbook(workbook), m_fonts(fonts) {}

    lxw_format *formatFor(const CellStyle &style)
    {
        const auto it = m_formats.find(style);
        if (it != m_formats.end())
            return it->second;
        lxw_format *format = workbook_add_format(m_workbook);
        if (!format)
            throw UserError(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
        if (style.font >= 0 && style.font < int(m_fonts.size())) {
            const FontKey &font = m_fonts[size_t(style.font)];
            format_set_font_name(format, font.family.toUtf8().constData());
            format_set_font_size(format, font.height / 20.0);
            if (font.bold)
                format_set_bold(format);
            if (font.italic)
                format_set_italic(format);
            if (font.color != kAutomaticColor)
                format_set_font_color(format, colorOf(font.color));
            if (isChineseFace(font.family))
                format_set_font_charset(format, 134); // GB2312
        }
        format_set_align(format, uint8_t(style.hAlign)); // 1 left, 2 centre, 3 right, as lxw counts
        format_set_align(format, style.vAlign == 1   ? LXW_ALIGN_VERTICAL_CENTER
                                 : style.vAlign == 2 ? LXW_ALIGN_VERTICAL_BOTTOM
                                                     : LXW_ALIGN_VERTICAL_TOP);
        // The border styles are numbered alike: 1 thin, 2 medium, 5 thick.
        if (style.top.style) {
            format_set_top(format, uint8_t(style.top.style));
            format_set_top_color(format, colorOf(style.top.color));
        }
        if (style.bottom.style) {
            format_set_bottom(format, uint8_t(style.bottom.style));
            format_set_bottom_color(format, colorOf(style.bottom.color));
        }
        m_formats.emplace(style, format);
        return format;
    }

private:
    lxw_workbook *m_workbook;
    const std::vector<FontKey> &m_fonts;
    std::map<CellStyle, lxw_format *> m_formats;
};

void fillSheet(lxw_workbook *workbook, lxw_worksheet *sheet, const SheetBuilder &cells, const PreparedPage &paper)
{
    Formats formats(workbook, cells.fonts());
    const int rowCount = int(cells.rows().size());
    for (int r = 0; r < rowCount; ++r) {
        if (r % 256 == 0)
            throwIfCancelled();
        const SheetRow &row = cells.rows()[size_t(r)];
        check(worksheet_set_row(sheet, lxw_row_t(r), row.height / 20.0, nullptr));
        for (const auto &[column, cell] : row.cells) {
            lxw_format *format = formats.formatFor(cell.style);
            if (cell.hasText)
                check(worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(column), cell.text.toUtf8().constData(),
                                             format));
            else
                check(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(column), format));
        }
    }

    // The file keeps a column's width with the padding Excel shows around
    // the digits; the library adds that padding to what it is given.
    const double digits = std::floor(cells.columnWidthInDigits() * 256) / 256;
    const double padding = 5.0 / 7;
    check(worksheet_set_column(sheet, 0, lxw_col_t(cells.columns() - 1), std::max(digits - padding, 0.0), nullptr));

    if (!cells.breaks().empty()) {
        std::vector<lxw_row_t> breaks(cells.breaks().begin(), cells.breaks().end());
        breaks.push_back(0);
        check(worksheet_set_h_pagebreaks(sheet, breaks.data()));
    }

    worksheet_set_paper(sheet, uint8_t(paperCode(paper.paperWidthMm, paper.paperHeightMm)));
    if (paper.paperHeightMm >= paper.paperWidthMm)
        worksheet_set_portrait(sheet);
    else
        worksheet_set_landscape(sheet);
    worksheet_set_margins(sheet, paper.leftMarginMm / kMmPerInch, paper.rightMarginMm / kMmPerInch,
                          paper.topMarginMm / kMmPerInch, paper.bottomMarginMm / kMmPerInch);
    // Empty header and footer, not none: readers put their own sheet name
    // and page number where a workbook sets nothing.
    lxw_header_footer_options header{};
    header.margin = paper.topMarginMm / 2 / kMmPerInch;
    lxw_header_footer_options footer{};
    footer.margin = paper.bottomMarginMm / 2 / kMmPerInch;
    check(worksheet_set_header_opt(sheet, "", &header));
    check(worksheet_set_footer_opt(sheet, "", &footer));
    worksheet_center_horizontally(sheet);
    // One page wide and as many tall as the breaks make.
    worksheet_fit_to_pages(sheet, 1, 0);
}

} // namespace

void writeXlsx(const PreparedReport &report, QIODevice &device)
{
    SheetBuilder cells;
    for (const PreparedPage &page : report.pages) {
        throwIfCancelled();
        cells.addPage(page);
        if (int(cells.rows().size()) > kXlsxMaxRows)
            throw UserError(QCoreApplication::translate("XlsxExport", "XLSX 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量。")
                                .arg(kXlsxMaxRows));
    }
    if (cells.columns() > LXW_COL_MAX)
        throw UserError(QCoreApplication::translate("XlsxExport", "XLSX 工作表最多 %1 列，这份练习有 %2 列。").arg(LXW_COL_MAX).arg(cells.columns()));
    if (int(cells.breaks().size()) > kXlsxMaxPageBreaks)
        throw UserError(QCoreApplication::translate("XlsxExport", "XLSX 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量。")
                            .arg(kXlsxMaxPageBreaks + 1)
                            .arg(report.pageCount()));

    // The library goes on after an allocation of its own fails, into a
    // crash: under a limit on memory it starts only with room for the
    // workbook's rows, cells and strings, and for zipping it.
    size_t workbookBytes = size_t(1) << 20;
    for (const SheetRow &row : cells.rows()) {
        workbookBytes += 128;
        for (const auto &[column, cell] : row.cells)
            workbookBytes += 128 + 3 * size_t(cell.text.size());
    }
    EnsureAddressSpaceFor(workbookBytes);

    // The library writes to a named file only: it goes to a private folder,
    // and from there into the device, which replaces the target safely.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw UserError(QCoreApplication::translate("XlsxExport", "无法创建临时文件夹：%1").arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
    const QByteArray encodedPath = QFile::encodeName(path);
    QByteArray encodedFolder = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = encodedFolder.data();
    Workbook workbook(workbook_new_opt(encodedPath.constData(), &options));
    if (!workbook)
        throw UserError(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    // Column widths count in the "0" of the workbook's first font, which the
    // cell model takes for Arial 10 pt, as in the XLS; the library's own
    // default (Calibri 11 pt) is substituted by a wider face where it is
    // missing, and Calc then prints the columns wider than the paper. The
    // library has no call for this: its first format is that default.
    if (lxw_format *normal = STAILQ_FIRST(workbook->formats)) {
        format_set_font_name(normal, "Arial");
        format_set_font_size(normal, 10);
        format_set_font_scheme(normal, "");
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), "Sheet1");
    if (!sheet)
        throw UserError(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    static const PreparedPage defaults;
    fillSheet(workbook.get(), sheet, cells, report.pages.empty() ? defaults : report.pages.front());
    throwIfCancelled();
    // Closing writes and zips the parts through files of the library's own.
    errno = 0;
    const lxw_error closed = workbook_close(workbook.release());
    const int systemError = errno;
    if (closed != LXW_NO_ERROR)
        throw UserError(reasonOf(closed, systemError));

    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        throw UserError(reasonOf(LXW_ERROR_READING_TMPFILE));
    writeBytes(device, written.readAll());
}

} // namespace numerelle::report
