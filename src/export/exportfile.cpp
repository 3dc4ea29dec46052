#include "export/exportfile.h"

#include "core/error.h"
#include "render/pdfexport.h"
#include "export/rtfexport.h"
#include "export/textexport.h"
#include "export/xlsexport.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <new>

namespace numerelle::report {

namespace {

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

// Qt reports some failed writes as "Unknown error"; the system's reason is
// more use to the user then.
QString reasonOf(const QFileDevice &file, int savedErrno)
{
    if (file.error() != QFileDevice::UnspecifiedError && file.error() != QFileDevice::NoError)
        return file.errorString();
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return file.errorString();
}

} // namespace

QStringList exportFilters()
{
    return {QStringLiteral("Rich Text Files (*.RTF)"), QStringLiteral("Execl 文档 (*.XLS)"),
            QStringLiteral("Text Files (*.TXT)"), QStringLiteral("PDF 文档 (*.PDF)")};
}

QString exportFilter(ExportFormat format)
{
    return exportFilters().value(int(format) - 1);
}

ExportFormat exportFormatForFilter(const QString &filter)
{
    const int index = int(exportFilters().indexOf(filter));
    return exportFormatFromIndex(index + 1);
}

ExportFormat exportFormatFromIndex(int index)
{
    return index >= 1 && index <= 4 ? ExportFormat(index) : ExportFormat::Rtf;
}

QString exportExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Rtf: return QStringLiteral(".rtf");
    case ExportFormat::Xls: return QStringLiteral(".xls");
    case ExportFormat::Text: return QStringLiteral(".txt");
    case ExportFormat::Pdf: return QStringLiteral(".pdf");
    }
    return QStringLiteral(".rtf");
}

QString withExportExtension(const QString &fileName, ExportFormat format)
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
    return fileName.left(cut) + exportExtension(format);
}

void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(path);
    // Never fall back to writing over the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(failure(path, file.errorString()));
    write(file); // an exception leaves the temporary file to QSaveFile, which removes it
    // QSaveFile renames the temporary file even when its last buffered bytes
    // could not be written, so everything must be on disk before the commit.
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        throw UserError(failure(path, reason));
    }
    errno = 0;
    if (!file.commit())
        throw UserError(failure(path, reasonOf(file, errno)));
}

void writeFileSafely(const QString &path, const QByteArray &contents)
{
    writeFileSafely(path, [&](QIODevice &device) {
        // A short write sets no error of its own: keep writing until done or refused.
        const char *data = contents.constData();
        qint64 left = contents.size();
        while (left > 0) {
            errno = 0;
            const qint64 written = device.write(data, left);
            if (written <= 0) {
                const int savedErrno = errno;
                auto *file = qobject_cast<QFileDevice *>(&device);
                throw UserError(failure(path, file ? reasonOf(*file, savedErrno) : device.errorString()));
            }
            data += written;
            left -= written;
        }
    });
}

void exportReport(const PreparedReport &report, const QString &path, ExportFormat format)
{
    try {
        if (format == ExportFormat::Pdf) {
            writeFileSafely(path, [&](QIODevice &device) { writePdf(report, device); });
            return;
        }
        QByteArray contents;
        try {
            contents = format == ExportFormat::Xls    ? renderXls(report)
                       : format == ExportFormat::Text ? renderText(report)
                                                      : renderRtf(report);
        } catch (const UserError &e) {
            throw UserError(failure(path, e.message()));
        }
        writeFileSafely(path, contents);
    } catch (const UserError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw UserError(failure(path, QStringLiteral("内存不足")));
    } catch (const std::exception &e) {
        throw UserError(failure(path, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace numerelle::report
