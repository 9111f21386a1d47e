#include "soil/cut_arena.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/memory/checked_heap.hpp"

// Under a sanitizer the program keeps the library's allocation functions, and cuts use the heap.
#define BURROW_CUT_ARENA (!BURROW_HEAP_CHECKED)

namespace burrow {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kFirstBuffer = std::size_t{64} << 10;

// The buffer's bounds are read by operator delete on every thread; the rest belongs to the
// thread that cuts.
std::atomic<char*> g_begin{nullptr};
std::atomic<char*> g_end{nullptr};
char* g_top = nullptr;
std::size_t g_overflow = 0;  // bytes this arena had to take from the heap
std::size_t g_buffers = 0;
std::size_t g_heap_takes = 0;  // blocks a Take had to get from the heap, ever
bool g_open = false;
thread_local bool t_taking = false;

void replace_buffer(std::size_t bytes) {
  char* old = g_begin.load();
  g_end.store(nullptr);
  g_begin.store(nullptr);
  std::free(old);
  auto* fresh = static_cast<char*>(std::malloc(bytes));
  if (!fresh) return;  // no buffer: cuts use the heap
  ++g_buffers;
  g_begin.store(fresh);
  g_end.store(fresh + bytes);
}

[[maybe_unused]] void* take(std::size_t size) {
  const std::size_t n = (size + kAlign - 1) / kAlign * kAlign;
  if (t_taking) {
    char* end = g_end.load(std::memory_order_relaxed);
    if (g_top && n <= static_cast<std::size_t>(end - g_top)) {
      char* p = g_top;
      g_top += n;
      return p;
    }
    g_overflow += n;
    ++g_heap_takes;
  }
  return std::malloc(n == 0 ? kAlign : n);
}

[[maybe_unused]] bool in_buffer(const void* p) {
  const char* c = static_cast<const char*>(p);
  const char* begin = g_begin.load(std::memory_order_relaxed);
  const char* end = g_end.load(std::memory_order_relaxed);
  return begin && c >= begin && c < end;
}

}  // namespace

CutArena::CutArena() {
  if (!BURROW_CUT_ARENA || g_open) return;
  g_open = owner_ = true;
  if (!g_begin.load()) replace_buffer(kFirstBuffer);
  g_top = g_begin.load();
  g_overflow = 0;
}

CutArena::~CutArena() {
  if (!owner_) return;
  g_open = false;
  g_top = nullptr;
  if (g_overflow == 0) return;
  // Nothing made from the buffer is alive any more: it can be given back for a larger one.
  const std::size_t had = static_cast<std::size_t>(g_end.load() - g_begin.load());
  replace_buffer(2 * (had + g_overflow));
}

CutArena::Take::Take(CutArena& arena) {
  if (!arena.owner_ || t_taking) return;
  t_taking = taking_ = true;
}

CutArena::Take::~Take() {
  if (taking_) t_taking = false;
}

std::size_t CutArena::capacity() {
  const char* begin = g_begin.load();
  return begin ? static_cast<std::size_t>(g_end.load() - begin) : 0;
}

std::size_t CutArena::buffers_allocated() { return g_buffers; }

std::size_t CutArena::heap_takes() { return g_heap_takes; }

bool CutArena::holds(const void* p) { return in_buffer(p); }

bool CutArena::enabled() { return BURROW_CUT_ARENA != 0; }

}  // namespace burrow

#if BURROW_CUT_ARENA
// The program's allocation functions: the heap, except inside a Take. The aligned forms are the
// library's own (they never reach the buffer).
void* operator new(std::size_t size) {
  if (void* p = burrow::take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return burrow::take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return burrow::take(size);
}
void operator delete(void* p) noexcept {
  if (p && !burrow::in_buffer(p)) std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
#endif
