#pragma once

#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "core/error.h"

class QIODevice;

namespace numerelle::report {

struct ExportFormat;

// Raised by a write that SIGINT, SIGTERM or SIGHUP stopped.
class ExportCancelled : public UserError
{
public:
    ExportCancelled() : UserError(QCoreApplication::translate("ExportFile", "写入已中断。")) {}
};

// True once one of those signals arrived during the running export, or the
// stop flag of the export running on this thread was set; the writers check
// it between pages and chunks.
bool exportCancelRequested() noexcept;


// Writes through a temporary file in the target's folder that replaces the
// target only once `write` has returned and everything is on disk. Any
// failure, including an exception from `write`, leaves an existing target
// as it was; I/O failures raise UserError naming the path and the reason.
void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write);
void writeFileSafely(const QString &path, const QByteArray &contents);

// Writes all of `contents` to `device` in pieces, checking for a termination
// signal between them. Raises UserError with the reason alone (the safe
// writing above names the file) when the device refuses.
void writeBytes(QIODevice &device, const QByteArray &contents);

// writeBytes for a file written in many pieces: every few megabytes the
// system is asked to start putting what has come on the disk, so that the
// sync that ends a safe write of a long file has little left to wait for.
class PiecewiseWrite
{
public:
    explicit PiecewiseWrite(QIODevice &device) : m_device(device) {}
    void write(const QByteArray &bytes);

private:
    QIODevice &m_device;
    qint64 m_unsent = 0;
};

// Writes every page to `device` in the format. Raises UserError with the bare
// reason (the caller names the file) and ExportCancelled once a termination
// signal asked it to stop.
void writeExportFormat(const ExportFormat &format, const PreparedReport &report, QIODevice &device);
// The same for pages made while the file is written, held no longer than
// their write; false, and nothing written, for a format that needs them all.
// `produce` may be run more than once (RTF) and must make the same pages.
bool writeExportFormatPages(const ExportFormat &format, const PageProducer &produce, QIODevice &device);

// Writes every page of the report to `path` in the given format, safely as
// above. Raises UserError on any failure. SIGINT, SIGTERM and SIGHUP during
// the export stop it; once the temporary file is gone the signal takes its
// course as it would have without the export (the program ends by it).
// Setting `stop`, from any thread, stops it the same way: the target stays
// as it was and ExportCancelled is raised.
void exportReport(const PreparedReport &report, const QString &path, const ExportFormat &format,
                  const std::atomic<bool> *stop = nullptr);

// The same for pages that `produce` makes while the file is written: a
// format that writes page by page holds one page at a time, any other gets
// them all once they are made. What `produce` throws fails the export too;
// it may be run more than once and must make the same pages each time.
void exportPages(const PageProducer &produce, const QString &path, const ExportFormat &format,
                 const std::atomic<bool> *stop = nullptr);

// One file of a set: the pages and where they go.
struct ReportFile
{
    const PreparedReport *report = nullptr;
    QString path;
};

// Writes every report of the set to its file, all or nothing: each is
// written to a temporary file beside its target first, and only when all
// are on disk do they take their targets' places. Should any write or
// replacement fail, no new file stays, every existing target is as it was,
// and so are the folders (those made for the set are removed again).
// Raises UserError naming the file that failed; stopped as exportReport.
void exportReportSet(const std::vector<ReportFile> &files, const ExportFormat &format,
                     const std::atomic<bool> *stop = nullptr);

} // namespace numerelle::report
