#include "core/addressspace.h"

#include <new>

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

namespace numerelle {

bool AddressSpaceIsLimited()
{
#if defined(Q_OS_UNIX)
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
#else
    return false;
#endif
}

void EnsureAddressSpaceFor(size_t bytes)
{
#if defined(Q_OS_UNIX)
    // The limit does not change while the program runs.
    static const bool limited = AddressSpaceIsLimited();
    if (!limited || bytes == 0)
        return;
    // A mapping that is never touched costs no memory, only address space.
    void *room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        throw std::bad_alloc();
    munmap(room, bytes);
#else
    Q_UNUSED(bytes);
#endif
}

} // namespace numerelle
