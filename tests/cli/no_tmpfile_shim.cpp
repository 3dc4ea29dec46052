// Preloaded into the program under test: open(..., O_TMPFILE) fails with
// EOPNOTSUPP, as on file systems without unnamed temporary files (vfat, NFS,
// SMB, FUSE), so that a safe write has to use a named temporary file.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

// Both flag tests go through here, so the shim agrees with itself on which calls are refused and
// which carry a mode.
bool Refused(int flags)
{
    // On Linux O_TMPFILE contains the O_DIRECTORY bit. Testing for a nonzero result would also
    // refuse the plain opening of folders, so the whole mask has to match.
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// Callers pass the third argument just for these flags. Reading it with va_arg when it was not
// passed is undefined behaviour.
bool TakesMode(int flags)
{
    return (flags & O_CREAT) || Refused(flags);
}

// RTLD_NEXT starts the search after this library, so the result is the real function. An ordinary
// lookup could return the shim itself and recurse without end.
template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The parameter list must name its last fixed parameter "flags", since the body tests it and
// va_start begins after it. The real function is looked up once, on the first call let through. It
// is handed a mode every time, 0 if the caller gave none, which it ignores unless a file is
// created.
#define NUMERELLE_FORWARD(name, parameters, arguments, Signature)                                              \
    extern "C" int name parameters                                                                             \
    {                                                                                                          \
        mode_t mode = 0;                                                                                       \
        if (TakesMode(flags)) {                                                                                \
            va_list rest;                                                                                      \
            va_start(rest, flags);                                                                             \
            mode = va_arg(rest, mode_t);                                                                       \
            va_end(rest);                                                                                      \
        }                                                                                                      \
        if (Refused(flags)) {                                                                                  \
            errno = EOPNOTSUPP;                                                                                \
            return -1;                                                                                         \
        }                                                                                                      \
        static const auto next = Next<Signature>(#name);                                                       \
        return next arguments;                                                                                 \
    }

using OpenFunction = int (*)(const char *, int, ...);
using OpenAtFunction = int (*)(int, const char *, int, ...);

// The 64 names are separate symbols that programs built for large files call, so wrapping the
// plain names alone would let their calls past the shim.
NUMERELLE_FORWARD(open, (const char *path, int flags, ...), (path, flags, mode), OpenFunction)
NUMERELLE_FORWARD(open64, (const char *path, int flags, ...), (path, flags, mode), OpenFunction)
NUMERELLE_FORWARD(openat, (int dir, const char *path, int flags, ...), (dir, path, flags, mode), OpenAtFunction)
NUMERELLE_FORWARD(openat64, (int dir, const char *path, int flags, ...), (dir, path, flags, mode), OpenAtFunction)
