// Preloaded into the program under test: every write to a file under the
// folder named by NUMERELLE_FULL_FOLDER fails with ENOSPC, as on a full disk,
// while the rest of the program (its output, other folders) writes as usual.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool OnFullDisk(int fd)
{
    static const char *const folder = std::getenv("NUMERELLE_FULL_FOLDER");
    if (!folder || !*folder)
        return false;
    char link[64];
    char target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const size_t prefix = strlen(folder);
    return strncmp(target, folder, prefix) == 0 && (target[prefix] == '/' || target[prefix] == '\0');
}

template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    if (size > 0 && OnFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const void *, size_t)>("write");
    return next(fd, data, size);
}

extern "C" ssize_t writev(int fd, const struct iovec *parts, int count)
{
    if (count > 0 && OnFullDisk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    return next(fd, parts, count);
}
