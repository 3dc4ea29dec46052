#pragma once

#include <cstddef>

namespace numerelle {

// True when the process runs under a limit on its address space (ulimit -v).
bool AddressSpaceIsLimited();

// Under such a limit, throws std::bad_alloc unless `bytes` more of address
// space can still be had. For libraries that do not survive an allocation
// that fails: the work that calls them must not start short of memory.
// Without a limit it does nothing.
void EnsureAddressSpaceFor(size_t bytes);

} // namespace numerelle
