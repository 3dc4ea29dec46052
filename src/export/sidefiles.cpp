#include "export/sidefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numerelle::report {

HeldFile &HeldFile::operator=(HeldFile &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

HeldFile::~HeldFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString sideFileName(const QString &target, const char *what, int attempt)
{
    const QFileInfo info(target);
    return info.dir().filePath(
        QStringLiteral(".%1.%2-%3").arg(info.fileName(), QLatin1String(what), QString::number(attempt)));
}

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString createTemporaryBeside(const QString &target, HeldFile &held)
{
    for (int attempt = 0;; ++attempt) {
        const QString name = sideFileName(target, "new", attempt);
        const QByteArray encoded = QFile::encodeName(name);
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return QString();
        }
        HeldFile file(fd);
        // Between the creation and the lock, a tidying write may have taken
        // the file for a dead writer's and removed it: then it is not ours
        // any more. A file system without locks leaves it unlocked, and
        // tidying there, unable to lock it either, leaves it alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) != 0)
            return QString();
        if (::lstat(encoded.constData(), &named) != 0) {
            if (errno == ENOENT)
                continue;
            return QString();
        }
        if (!sameFile(opened, named))
            continue;
        held = std::move(file);
        return name;
    }
}

QString freeBackupNameBeside(const QString &target)
{
    for (int attempt = 0;; ++attempt) {
        const QString name = sideFileName(target, "old", attempt);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

int moveToFreeName(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // FUSE and some network file systems take no flags.
    struct stat taken {};
    if (::lstat(to.constData(), &taken) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

namespace {

enum class Holder { Gone, Nobody, Alive };

// Whether a live process holds the regular file at `path`; Alive too when
// that cannot be told. With `removeUnheld`, a file nobody holds is removed
// while this process holds it, so that no write can take it up meanwhile.
Holder holderOf(const QByteArray &path, bool removeUnheld)
{
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0)
        return errno == ENOENT ? Holder::Gone : Holder::Alive;
    if (!S_ISREG(named.st_mode))
        return Holder::Alive;
    const HeldFile file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.fd() < 0 || ::fstat(file.fd(), &opened) != 0 || !sameFile(opened, named))
        return Holder::Alive;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
        return Holder::Alive;
    if (removeUnheld) {
        // Still the file that was locked, not one made since under its name.
        if (::lstat(path.constData(), &named) != 0 || !sameFile(opened, named) || ::unlink(path.constData()) != 0)
            return Holder::Alive;
    }
    return Holder::Nobody;
}

struct Leftovers
{
    QStringList temporaries;
    std::map<int, QString> backups; // in the order they were made
};

} // namespace

void tidyLeftoversIn(const QString &folder)
{
    static const QRegularExpression kSideFile(QStringLiteral("^\\.(.+)\\.(new|old)-([0-9]{1,9})$"));
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    std::map<QString, Leftovers> byTarget;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = kSideFile.match(name);
        if (!match.hasMatch())
            continue;
        Leftovers &leftovers = byTarget[match.captured(1)];
        if (match.captured(2) == QLatin1String("new"))
            leftovers.temporaries << dir.filePath(name);
        else
            leftovers.backups.emplace(match.captured(3).toInt(), dir.filePath(name));
    }

    for (const auto &[targetName, leftovers] : byTarget) {
        // A live writer holds its temporary until it takes the target's
        // place, and the target from then until its backups are removed:
        // looking in that order, its backups are never taken for a dead one's.
        bool alive = false;
        for (const QString &temporary : leftovers.temporaries)
            alive = holderOf(QFile::encodeName(temporary), true) == Holder::Alive || alive;
        if (alive || leftovers.backups.empty())
            continue;
        const QByteArray target = QFile::encodeName(dir.filePath(targetName));
        const Holder targetHolder = holderOf(target, false);
        if (targetHolder == Holder::Alive)
            continue;
        bool targetExists = targetHolder == Holder::Nobody;
        struct stat current {};
        for (const auto &[order, backupName] : leftovers.backups) {
            const QByteArray backup = QFile::encodeName(backupName);
            struct stat old {};
            if (::lstat(backup.constData(), &old) != 0 || !S_ISREG(old.st_mode))
                continue;
            if (!targetExists) {
                // Killed between moving the old file aside and putting the
                // new one in: the old one goes back, unless a file has come
                // under the name since.
                targetExists = moveToFreeName(backup, target) == 0;
                continue;
            }
            if (::lstat(target.constData(), &current) == 0 && sameFile(current, old))
                ::unlink(backup.constData()); // a second name of the target, nothing more
        }
    }
}

} // namespace numerelle::report
