#include "export/exportfile.h"

#include "core/error.h"
#include "core/safefile.h"
#include "export/exportformats.h"
#include "export/sidefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace numerelle::report {

namespace {

QString failure(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("ExportFile", "无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

QString reasonOf(const QFileDevice &file, int savedErrno)
{
    return fileErrorReason(file, savedErrno);
}

// The signal that stopped the running export, 0 while none did. A handler may
// store into it: the store is lock-free.
std::atomic<int> g_cancelSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void noteCancelSignal(int signal)
{
    g_cancelSignal.store(signal, std::memory_order_relaxed);
}

// While an export runs, the signals that end the program only ask the writer
// to stop; once the temporary file is removed (this object outlives it), the
// old dispositions are back and the signal is raised again under them. A
// signal the program ignores stays ignored.
class CancelOnTerminationSignals
{
public:
    CancelOnTerminationSignals()
    {
        g_cancelSignal.store(0);
        for (size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction previous {};
            if (sigaction(kSignals[i], nullptr, &previous) != 0
                || (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN))
                continue;
            struct sigaction action {};
            action.sa_handler = noteCancelSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART; // writes go on; the writer decides when to stop
            m_installed[i] = sigaction(kSignals[i], &action, &m_previous[i]) == 0;
        }
    }
    ~CancelOnTerminationSignals()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            if (m_installed[i])
                sigaction(kSignals[i], &m_previous[i], nullptr);
        if (const int signal = g_cancelSignal.exchange(0))
            std::raise(signal);
    }
    CancelOnTerminationSignals(const CancelOnTerminationSignals &) = delete;
    CancelOnTerminationSignals &operator=(const CancelOnTerminationSignals &) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kSignals)] {};
    bool m_installed[std::size(kSignals)] = {};
};

// The stop flag of the export running on this thread, if it has one.
thread_local const std::atomic<bool> *t_stop = nullptr;

class StopFlagInScope
{
public:
    explicit StopFlagInScope(const std::atomic<bool> *stop) : m_previous(t_stop) { t_stop = stop; }
    ~StopFlagInScope() { t_stop = m_previous; }
    StopFlagInScope(const StopFlagInScope &) = delete;
    StopFlagInScope &operator=(const StopFlagInScope &) = delete;

private:
    const std::atomic<bool> *m_previous;
};

// A device that refused bytes; carries the reason alone until the safe
// writing, which knows the file's name, words the message.
using DeviceWriteError = FileWriteError;

void throwIfCancelled()
{
    if (exportCancelRequested())
        throw ExportCancelled();
}

} // namespace

bool exportCancelRequested() noexcept
{
    return g_cancelSignal.load(std::memory_order_relaxed) != 0
           || (t_stop && t_stop->load(std::memory_order_relaxed));
}


void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    try {
        replaceFileSafely(path, write, throwIfCancelled);
    } catch (const FileWriteError &e) {
        throw UserError(failure(path, e.message()));
    }
}

void writeFileSafely(const QString &path, const QByteArray &contents)
{
    writeFileSafely(path, [&](QIODevice &device) { writeBytes(device, contents); });
}

void writeBytes(QIODevice &device, const QByteArray &contents)
{
    // In pieces, so that a signal stops a long write soon. A short write
    // sets no error of its own: keep writing until done or refused.
    constexpr qint64 kPiece = 1 << 20;
    const char *data = contents.constData();
    qint64 left = contents.size();
    while (left > 0) {
        throwIfCancelled();
        errno = 0;
        const qint64 written = device.write(data, std::min(left, kPiece));
        if (written <= 0) {
            const int savedErrno = errno;
            auto *file = qobject_cast<QFileDevice *>(&device);
            throw DeviceWriteError(file ? reasonOf(*file, savedErrno) : device.errorString());
        }
        data += written;
        left -= written;
    }
}

void PiecewiseWrite::write(const QByteArray &bytes)
{
    writeBytes(m_device, bytes);
    m_unsent += bytes.size();
    constexpr qint64 kSendEvery = 8 << 20;
    if (m_unsent < kSendEvery)
        return;
    m_unsent = 0;
#ifdef Q_OS_LINUX
    // Only a hint, for what has reached the system; the device's own buffer
    // is left alone, so that any failure shows in the writes and the sync.
    auto *file = qobject_cast<QFileDevice *>(&m_device);
    if (file && file->handle() >= 0)
        ::sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

namespace {

void exportWith(const std::function<void(QIODevice &)> &write, const QString &path, const std::atomic<bool> *stop)
{
    const CancelOnTerminationSignals cancelOnSignals;
    const StopFlagInScope stopFlag(stop);
    try {
        tidyLeftoversIn(QFileInfo(path).absolutePath());
        writeFileSafely(path, [&](QIODevice &device) {
            try {
                write(device);
            } catch (const DeviceWriteError &) {
                throw;
            } catch (const ExportCancelled &) {
                throw;
            } catch (const UserError &e) {
                // What the writer could not make of the pages.
                throw UserError(failure(path, e.message()));
            }
        });
    } catch (const ExportCancelled &e) {
        if (stop && stop->load())
            throw;
        throw UserError(failure(path, e.message()));
    } catch (const UserError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw UserError(failure(path, QCoreApplication::translate("ExportFile", "内存不足")));
    } catch (const std::exception &e) {
        throw UserError(failure(path, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

void exportReport(const PreparedReport &report, const QString &path, const ExportFormat &format,
                  const std::atomic<bool> *stop)
{
    exportWith([&](QIODevice &device) { writeExportFormat(format, report, device); }, path, stop);
}

void exportPages(const PageProducer &produce, const QString &path, const ExportFormat &format,
                 const std::atomic<bool> *stop)
{
    exportWith(
        [&](QIODevice &device) {
            if (writeExportFormatPages(format, produce, device))
                return;
            PreparedReport report;
            produce([&report](PreparedPage &&page) { report.pages.push_back(std::move(page)); });
            writeExportFormat(format, report, device);
        },
        path, stop);
}

} // namespace numerelle::report

namespace numerelle::report {

namespace {

// A file of the set on its way: written beside its target, then moved in.
struct StagedFile
{
    QString target;
    QString temporary;
    QString backup;                // a name of the target's old content, while it has one
    bool backupIsOnlyName = false; // moved aside, not linked: it must go back
    bool committed = false;
    HeldFile held;                 // the temporary's lock, kept past its move into place
};

// Undoes what a failed set did, in reverse order, so that the folders and
// files are as before it.
class StagedSet
{
public:
    ~StagedSet()
    {
        if (m_done)
            return;
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) {
            if (!file->backup.isEmpty() && (file->committed || file->backupIsOnlyName))
                std::rename(QFile::encodeName(file->backup).constData(), QFile::encodeName(file->target).constData());
            else if (!file->backup.isEmpty())
                QFile::remove(file->backup);
            else if (file->committed)
                QFile::remove(file->target);
            if (!file->temporary.isEmpty())
                QFile::remove(file->temporary);
        }
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            QDir().rmdir(*folder);
    }

    // Makes the folders of `path` that are missing, remembering them.
    void makeFolders(const QString &path)
    {
        QStringList missing;
        for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.exists();
             folder = QFileInfo(folder.absolutePath()))
            missing.prepend(folder.absoluteFilePath());
        for (const QString &folder : missing) {
            errno = 0;
            if (!QDir().mkdir(folder))
                throw UserError(failure(path, errnoReason(errno)));
            m_folders << folder;
        }
    }

    StagedFile &add(const QString &target)
    {
        m_files.push_back({target, {}, {}, false, false, {}});
        return m_files.back();
    }

    std::vector<StagedFile> &files() { return m_files; }

    void finish()
    {
        for (StagedFile &file : m_files)
            if (!file.backup.isEmpty())
                QFile::remove(file.backup);
        m_done = true;
    }

private:
    std::vector<StagedFile> m_files;
    QStringList m_folders;
    bool m_done = false;
};

// How file systems without hard links (FAT, exFAT, many network shares)
// refuse one.
bool refusesHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EXDEV || error == EMLINK
           || error == ENOSYS;
}

// Gives the target's old content a backup name: a second name where the
// file system allows one, so that the target is never missing, else its
// only name until the set is in. Killed between moving it aside and putting
// the new file in, a write leaves the target missing and its old content
// under the backup name, which the next write to the folder puts back.
void backUp(StagedFile &staged)
{
    const QByteArray target = QFile::encodeName(staged.target);
    for (;;) {
        staged.backup = freeBackupNameBeside(staged.target);
        const QByteArray backup = QFile::encodeName(staged.backup);
        if (::link(target.constData(), backup.constData()) == 0)
            return;
        const int linkError = errno;
        if (linkError == EEXIST)
            continue; // taken since it was found free
        if (!refusesHardLinks(linkError)) {
            staged.backup.clear();
            throw UserError(failure(staged.target, QCoreApplication::translate("ExportFile", "文件系统拒绝为原有的文件留备份 (%1)")
                                                        .arg(errnoReason(linkError))));
        }
        const int moveError = moveToFreeName(target, backup);
        if (moveError == EEXIST)
            continue;
        if (moveError != 0) {
            staged.backup.clear();
            throw UserError(failure(staged.target, QCoreApplication::translate("ExportFile", "文件系统拒绝给原有的文件改名 (%1)")
                                                        .arg(errnoReason(moveError))));
        }
        staged.backupIsOnlyName = true;
        return;
    }
}

} // namespace

void exportReportSet(const std::vector<ReportFile> &files, const ExportFormat &format,
                     const std::atomic<bool> *stop)
{
    const CancelOnTerminationSignals cancelOnSignals;
    const StopFlagInScope stopFlag(stop);
    StagedSet set;
    try {
        QStringList folders;
        for (const ReportFile &file : files)
            folders << QFileInfo(file.path).absolutePath();
        folders.removeDuplicates();
        for (const QString &folder : folders)
            tidyLeftoversIn(folder);
        for (const ReportFile &file : files) {
            set.makeFolders(file.path);
            StagedFile &staged = set.add(file.path);
            staged.temporary = createTemporaryBeside(file.path, staged.held);
            if (staged.temporary.isEmpty())
                throw UserError(failure(file.path, errnoReason(errno)));
            QFile out;
            errno = 0;
            if (!out.open(staged.held.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
                throw UserError(failure(file.path, reasonOf(out, errno)));
            try {
                writeExportFormat(format, *file.report, out);
            } catch (const DeviceWriteError &e) {
                throw UserError(failure(file.path, e.message()));
            } catch (const ExportCancelled &) {
                throw;
            } catch (const UserError &e) {
                throw UserError(failure(file.path, e.message()));
            }
            errno = 0;
            if (!out.flush() || out.error() != QFileDevice::NoError || ::fsync(out.handle()) != 0)
                throw UserError(failure(file.path, reasonOf(out, errno)));
            out.close();
            throwIfCancelled();
        }
        // Everything is on disk: now each file takes its target's place. An
        // existing target keeps its old content under a backup name until
        // the whole set is in.
        for (StagedFile &staged : set.files()) {
            if (QFileInfo(staged.target).isFile())
                backUp(staged);
            if (std::rename(QFile::encodeName(staged.temporary).constData(), QFile::encodeName(staged.target).constData())
                != 0) {
                const int error = errno;
                throw UserError(failure(staged.target,
                                        QCoreApplication::translate("ExportFile", "文件系统拒绝把新文件改成这个名字 (%1)")
                                            .arg(errnoReason(error))));
            }
            staged.temporary.clear();
            staged.committed = true;
        }
        set.finish();
    } catch (const ExportCancelled &e) {
        if (stop && stop->load())
            throw;
        throw UserError(e.message());
    } catch (const UserError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw UserError(QCoreApplication::translate("ExportFile", "内存不足"));
    } catch (const std::exception &e) {
        throw UserError(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace numerelle::report
