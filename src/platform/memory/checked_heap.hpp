#pragma once
// Whether a sanitizer watches this build's heap. Pools and arenas then hand every block to the
// heap itself, so that the sanitizer's checks see each one.

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHeapChecked = true;
#else
inline constexpr bool kHeapChecked = false;
#endif
#else
inline constexpr bool kHeapChecked = false;
#endif

}  // namespace platform
