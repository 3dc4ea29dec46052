/*
 * Keeps the table of export formats and answers lookups over it, by translated filter text or by
 * file extension. The lookups walk the same static table, so its order sets the order of the
 * filters and extensions and makes its first entry the fallback. References and pointers handed
 * out lead into that table.
 */
#include "export/exportformats.h"

#include <QCoreApplication>

namespace numerelle::report {

namespace {

constexpr char kContext[] = "numerelle::report::ExportFormat";

} // namespace

const std::vector<ExportFormat> &exportFormats()
{
    // Names are only marked for translation here; exportFormatFilter translates them at each call,
    // so the table does not depend on the language at its first use.
    static const std::vector<ExportFormat> formats = {
        {QT_TRANSLATE_NOOP("numerelle::report::ExportFormat", "Rich Text Files (*.RTF)"), ".rtf", ExportWriter::Rtf},
        {QT_TRANSLATE_NOOP("numerelle::report::ExportFormat", "Excel 文档 (*.XLS)"), ".xls", ExportWriter::Xls},
        {QT_TRANSLATE_NOOP("numerelle::report::ExportFormat", "Text Files (*.TXT)"), ".txt", ExportWriter::Text},
        {QT_TRANSLATE_NOOP("numerelle::report::ExportFormat", "PDF 文档 (*.PDF)"), ".pdf", ExportWriter::Pdf},
        {QT_TRANSLATE_NOOP("numerelle::report::ExportFormat", "Excel 工作簿 (*.XLSX)"), ".xlsx", ExportWriter::Xlsx},
    };
    return formats;
}

QString exportFormatFilter(const ExportFormat &format)
{
    return QCoreApplication::translate(kContext, format.nameFilter);
}

QStringList exportFilters()
{
    QStringList filters;
    for (const ExportFormat &format : exportFormats())
        filters << exportFormatFilter(format);
    return filters;
}

const ExportFormat &exportFormatForFilter(const QString &filter)
{
    // Translated texts are compared, so a filter made under another language may miss and fall
    // back to RTF.
    for (const ExportFormat &format : exportFormats())
        if (exportFormatFilter(format) == filter)
            return format;
    return exportFormats().front();
}

const ExportFormat *FindExportFormatForPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name does not count: "a.b/c" has its dot at 1 and its slash at 3. With
    // neither present both are -1, which ends here too.
    if (dot <= slash)
        return nullptr;
    const QStringView extension = QStringView(path).mid(dot);
    for (const ExportFormat &format : exportFormats())
        if (extension.compare(QLatin1String(format.extension), Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

QStringList exportExtensions()
{
    QStringList extensions;
    for (const ExportFormat &format : exportFormats())
        extensions << QLatin1String(format.extension);
    return extensions;
}

QString withExportExtension(const QString &fileName, const ExportFormat &format)
{
    qsizetype cut = fileName.size();
    // "a.b/c" stops at the slash and stays whole; "x.txt" is cut at 1.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar ch = fileName.at(i);
        if (ch == u'.' || ch == u'\\' || ch == u'/' || ch == u':') {
            if (ch == u'.')
                cut = i;
            break;
        }
    }
    return fileName.left(cut) + QLatin1String(format.extension);
}

} // namespace numerelle::report
