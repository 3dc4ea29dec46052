#pragma once

// NUMERELLE_SANITIZED is defined in a build with AddressSanitizer, whose
// shadow memory and allocator do not bear limits on memory or a program's
// own operator new.
#if defined(__SANITIZE_ADDRESS__)
#define NUMERELLE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMERELLE_SANITIZED 1
#endif
#endif
