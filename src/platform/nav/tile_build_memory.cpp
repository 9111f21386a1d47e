#include "platform/nav/tile_build_memory.hpp"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <cstdlib>
#include <mutex>

#include "platform/memory/checked_heap.hpp"

namespace platform {
namespace {

constexpr bool kBuffer = !kHeapChecked;

// Every block starts with what it is, so one free() serves both kinds; 16 keeps malloc's
// alignment.
constexpr std::size_t kHeader = 16;
enum Kind : std::size_t { kHeap = 0, kInBuffer = 1 };

struct ThreadBuffer {
  unsigned char* memory = nullptr;
  std::size_t size = 0;
  std::size_t top = 0;
  std::size_t overflow = 0;  // bytes the open build had to take from the heap
  std::size_t heap_takes = 0;
  int open = 0;
  ~ThreadBuffer() { std::free(memory); }
};
thread_local ThreadBuffer t_buffer;

void* take(std::size_t size, bool from_buffer) {
  const std::size_t n = kHeader + (size + kHeader - 1) / kHeader * kHeader;
  ThreadBuffer& b = t_buffer;
  if (kBuffer && from_buffer && b.open > 0) {
    if (n <= b.size - b.top) {
      unsigned char* block = b.memory + b.top;
      b.top += n;
      *reinterpret_cast<std::size_t*>(block) = kInBuffer;
      return block + kHeader;
    }
    b.overflow += n;
    ++b.heap_takes;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(n));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = kHeap;
  return block + kHeader;
}

void give_back(void* memory) {
  if (!memory) return;
  unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
  // A buffer block is taken back with the rest of its build.
  if (*reinterpret_cast<std::size_t*>(block) == kHeap) std::free(block);
}

void* recast_alloc(std::size_t size, rcAllocHint /*hint*/) { return take(size, true); }
void* detour_alloc(std::size_t size, dtAllocHint hint) { return take(size, hint == DT_ALLOC_TEMP); }

}  // namespace

void TileBuildMemory::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    rcAllocSetCustom(recast_alloc, give_back);
    dtAllocSetCustom(detour_alloc, give_back);
  });
}

TileBuildMemory::TileBuildMemory() {
  ThreadBuffer& b = t_buffer;
  if (b.open++ > 0) return;  // nested: the outer scope owns the buffer
  b.top = 0;
  b.overflow = 0;
}

TileBuildMemory::~TileBuildMemory() {
  ThreadBuffer& b = t_buffer;
  if (--b.open > 0) return;
  b.top = 0;
  if (b.overflow == 0) return;
  // Every block of this build is dead: the buffer can be replaced by one that holds it all,
  // with a quarter more for a busier tile.
  const std::size_t need = b.size + b.overflow;
  std::free(b.memory);
  b.size = 0;
  b.memory = static_cast<unsigned char*>(std::malloc(need + need / 4));
  if (b.memory) b.size = need + need / 4;
}

std::size_t TileBuildMemory::buffer_bytes() { return t_buffer.size; }
std::size_t TileBuildMemory::heap_takes() { return t_buffer.heap_takes; }

}  // namespace platform
