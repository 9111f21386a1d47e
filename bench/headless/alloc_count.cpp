/*
 * Counts heap requests by standing in for the C allocation functions: each adds one call and its
 * requested bytes to the current frame phase's counters, then hands the work to glibc. The
 * counters only grow, so a caller measures a stretch of work by taking a snapshot before and after
 * it and subtracting.
 */
#include "alloc_count.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace burrow_bench {
namespace {

constexpr std::size_t kPhases = static_cast<std::size_t>(platform::FramePhase::Count);
std::array<std::atomic<std::uint64_t>, kPhases> g_count{};
std::array<std::atomic<std::uint64_t>, kPhases> g_bytes{};

// Runs inside malloc, so it must not allocate, or it would call itself without end. With no
// profile set, the request goes under Other.
void note(std::size_t size) {
  const platform::FrameProfile* p = platform::frame_profile();
  const auto phase = static_cast<std::size_t>(p ? p->current : platform::FramePhase::Other);
  // Relaxed order is enough, since no other data is published through these counters.
  g_count[phase].fetch_add(1, std::memory_order_relaxed);
  g_bytes[phase].fetch_add(size, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t AllocCounts::total_count() const {
  std::uint64_t n = 0;
  for (auto c : count) n += c;
  return n;
}

std::uint64_t AllocCounts::total_bytes() const {
  std::uint64_t n = 0;
  for (auto b : bytes) n += b;
  return n;
}

AllocCounts alloc_counts() {
  AllocCounts out;
  for (std::size_t i = 0; i < kPhases; ++i) {
    out.count[i] = g_count[i].load(std::memory_order_relaxed);
    out.bytes[i] = g_bytes[i].load(std::memory_order_relaxed);
  }
  return out;
}

// The later snapshot goes on the left; the fields are unsigned, so swapped operands wrap round.
AllocCounts operator-(const AllocCounts& a, const AllocCounts& b) {
  AllocCounts out;
  for (std::size_t i = 0; i < kPhases; ++i) {
    out.count[i] = a.count[i] - b.count[i];
    out.bytes[i] = a.bytes[i] - b.bytes[i];
  }
  return out;
}

}  // namespace burrow_bench

// The C allocator itself is replaced (glibc lets a program interpose it), so operator new,
// Bullet's aligned allocations and SQLite's all count; the work is glibc's own.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t align, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(std::size_t size) noexcept {
  burrow_bench::note(size);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  burrow_bench::note(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  // Counts the full new size: growing 100 bytes to 150 adds 150, not 50.
  burrow_bench::note(size);
  return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) noexcept {
  burrow_bench::note(size);
  return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
  burrow_bench::note(size);
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
  burrow_bench::note(size);
  void* p = __libc_memalign(align, size);
  // On failure the caller's pointer stays untouched.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}
