#pragma once
// Whether a sanitizer watches this build's heap. Pools and arenas then hand every block to the
// heap itself, so that the sanitizer's checks see each one. The macro is for code that must
// decide before compiling (replacing operator new); everything else reads kHeapChecked.

#if defined(__SANITIZE_ADDRESS__)
#define BURROW_HEAP_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BURROW_HEAP_CHECKED 1
#endif
#endif
#ifndef BURROW_HEAP_CHECKED
#define BURROW_HEAP_CHECKED 0
#endif

namespace platform {

inline constexpr bool kHeapChecked = BURROW_HEAP_CHECKED != 0;

}  // namespace platform
