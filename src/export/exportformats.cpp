#include "export/exportformats.h"

#include <QCoreApplication>

#include <cerrno>

namespace numerelle::report {

namespace {

constexpr char kContext[] = "numerelle::report::ExportFormat";

} // namespace

const std::vector<ExportFormat> &exportFormats()
{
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
    for (const ExportFormat &format : exportFormats())
        if (exportFormatFilter(format) == filter)
            return format;
    return exportFormats().front();
}

const ExportFormat *FindExportFormatForPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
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

QString systemErrorReason(int error)
{
    switch (error) {
    case ENOSPC: return QCoreApplication::translate("ExportFile", "设备上没有空间");
    case EDQUOT: return QCoreApplication::translate("ExportFile", "超出磁盘配额");
    case EACCES: return QCoreApplication::translate("ExportFile", "权限不够");
    case EPERM: return QCoreApplication::translate("ExportFile", "不允许的操作");
    case ENOENT: return QCoreApplication::translate("ExportFile", "没有那个文件或目录");
    case ENOTDIR: return QCoreApplication::translate("ExportFile", "路径中有一部分不是目录");
    case EISDIR: return QCoreApplication::translate("ExportFile", "这是一个目录");
    case EROFS: return QCoreApplication::translate("ExportFile", "只读文件系统");
    case EIO: return QCoreApplication::translate("ExportFile", "输入/输出错误");
    case ENAMETOOLONG: return QCoreApplication::translate("ExportFile", "文件名过长");
    case EFBIG: return QCoreApplication::translate("ExportFile", "文件过大");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("ExportFile", "打开的文件过多");
    case ENOMEM: return QCoreApplication::translate("ExportFile", "内存不足");
    case EINVAL: return QCoreApplication::translate("ExportFile", "文件系统不接受这个文件名");
    case EBUSY: return QCoreApplication::translate("ExportFile", "设备或资源忙");
    case EXDEV: return QCoreApplication::translate("ExportFile", "不能跨文件系统改名");
    default: return QString();
    }
}

} // namespace numerelle::report
