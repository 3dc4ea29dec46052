// Preloaded into the program under test: link() and linkat() fail with EPERM,
// as on FAT and exFAT. With REFUSE_RENAME_ONTO set, moving a set's temporary
// (".NAME.new-N") onto a path that ends with its value fails with EPERM too.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Refused(const char *from, const char *to)
{
    const char *suffix = std::getenv("REFUSE_RENAME_ONTO");
    if (!suffix || !*suffix || !from || !to || !std::strstr(from, ".new-"))
        return false;
    const std::size_t length = std::strlen(to), suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(to + length - suffixLength, suffix) == 0;
}

template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int link(const char *, const char *)
{
    errno = EPERM;
    return -1;
}

extern "C" int linkat(int, const char *, int, const char *, int)
{
    errno = EPERM;
    return -1;
}

extern "C" int rename(const char *from, const char *to)
{
    if (Refused(from, to)) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(const char *, const char *)>("rename");
    return next(from, to);
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (Refused(from, to)) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(int, const char *, int, const char *)>("renameat");
    return next(fromDir, from, toDir, to);
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if (Refused(from, to)) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    return next(fromDir, from, toDir, to, flags);
}
