#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace numerelle::report {

// An open descriptor, closed with this object. While it is open, the flock
// taken on it tells any later write that the file's owner is still alive.
class HeldFile
{
public:
    HeldFile() = default;
    explicit HeldFile(int fd) : m_fd(fd) {}
    HeldFile(HeldFile &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    HeldFile &operator=(HeldFile &&other) noexcept;
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    ~HeldFile();

    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// The files a set keeps beside each target, hidden: ".NAME.new-N" for the
// new content until it takes the target's place, ".NAME.old-N" for the old
// content until the whole set is in.
QString sideFileName(const QString &target, const char *what, int attempt);

// Makes a new temporary beside `target`, open for writing and locked for as
// long as `held` lives. Returns its path, or an empty string with errno set.
QString createTemporaryBeside(const QString &target, HeldFile &held);

// A backup name beside `target` that is not taken yet.
QString freeBackupNameBeside(const QString &target);

// Renames `from` to `to`, which must be free: never over a file that has
// taken that name meanwhile where the file system can promise it, else
// only once `to` is seen missing. Returns 0 or the errno.
int moveToFreeName(const QByteArray &from, const QByteArray &to);

// Tidies what killed writes left in `folder`: removes temporaries of ours
// that no live process holds; of the old content a dead writer moved aside,
// puts back what its target lacks and drops what is only a second name of
// the target. Anything else stays, as does all that a live write holds or
// that cannot be told. Never fails: a write goes on whatever stays.
void tidyLeftoversIn(const QString &folder);

} // namespace numerelle::report
