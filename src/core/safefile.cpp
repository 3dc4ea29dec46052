#include "core/safefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace numerelle {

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
    case EEXIST: return QCoreApplication::translate("ExportFile", "已有同名的文件");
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

QString errnoReason(int error)
{
    const QString reason = systemErrorReason(error);
    return reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : reason;
}

QString fileErrorReason(const QFileDevice &file, int savedErrno)
{
    // Qt refuses to open a folder itself, leaving errno as it was.
    if (savedErrno == 0 && QFileInfo(file.fileName()).isDir())
        savedErrno = EISDIR;
    if (const QString reason = systemErrorReason(savedErrno); !reason.isEmpty())
        return reason;
    if (file.error() != QFileDevice::UnspecifiedError && file.error() != QFileDevice::NoError)
        return file.errorString();
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return file.errorString();
}

void replaceFileSafely(const QString &path, const std::function<void(QIODevice &)> &write,
                     const std::function<void()> &checkpoint)
{
    const auto check = [&checkpoint] {
        if (checkpoint)
            checkpoint();
    };
    check();
    QSaveFile file(path);
    // Never fall back to writing over the target in place.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int openErrno = errno;
        // QSaveFile refuses these itself, before the system is asked.
        const QFileInfo target(path);
        const int error = target.isDir()                             ? EISDIR
                          : target.exists() && !target.isWritable() ? EACCES
                                                                    : openErrno;
        throw FileWriteError(fileErrorReason(file, error));
    }
    write(file); // an exception leaves the temporary file to QSaveFile, which removes it
    check();
    // QSaveFile renames the temporary file even when its last buffered bytes
    // could not be written, so everything must be on disk before the commit.
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = fileErrorReason(file, errno);
        file.cancelWriting();
        throw FileWriteError(reason);
    }
    check();
    errno = 0;
    if (!file.commit())
        throw FileWriteError(fileErrorReason(file, errno));
}

void replaceFileSafely(const QString &path, const QByteArray &contents)
{
    replaceFileSafely(path, [&contents](QIODevice &device) {
        // A short write sets no error of its own: keep writing until done or refused.
        const char *data = contents.constData();
        qint64 left = contents.size();
        while (left > 0) {
            errno = 0;
            const qint64 written = device.write(data, left);
            if (written <= 0) {
                const int savedErrno = errno;
                throw FileWriteError(fileErrorReason(static_cast<QFileDevice &>(device), savedErrno));
            }
            data += written;
            left -= written;
        }
    });
}

} // namespace numerelle
