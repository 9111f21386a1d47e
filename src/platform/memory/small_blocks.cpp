#include "platform/memory/small_blocks.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "platform/memory/checked_heap.hpp"

namespace platform {
namespace {

constexpr bool kPool = !kHeapChecked;

constexpr std::size_t kHeader = 16;  // keeps the block as aligned as malloc's
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;  // up to 1 KB; larger ones (arrays) use the heap
constexpr std::size_t kHeapClass = kClasses;

// A class with no free block takes a slab of this many bytes from the heap at once (at least
// kMinPerSlab blocks), so a pool that grows with the colony calls the heap rarely.
constexpr std::size_t kSlabBytes = 4096;
constexpr std::size_t kMinPerSlab = 8;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // the game thread takes nearly all; this is for the ones that do not
  std::array<FreeBlock*, kClasses> free{};
};

Pool& pool() {
  static Pool* p = new Pool;  // outlives every static that might still free into it
  return *p;
}

// Threads a new slab's blocks of class CLS onto its free list. Slabs are never freed, like the
// blocks they hold.
bool add_slab(Pool& p, std::size_t cls) {
  const std::size_t block_bytes = kHeader + cls * kStep;
  const std::size_t count = std::max(kMinPerSlab, kSlabBytes / block_bytes);
  auto* slab = static_cast<unsigned char*>(std::malloc(block_bytes * count));
  if (!slab) return false;
  for (std::size_t i = count; i-- > 0;) {
    auto* f = reinterpret_cast<FreeBlock*>(slab + i * block_bytes);
    f->next = p.free[cls];
    p.free[cls] = f;
  }
  return true;
}

}  // namespace

void* take_small_block(std::size_t size) noexcept {
  const std::size_t cls = (size + kStep - 1) / kStep;
  if (!kPool || cls >= kClasses) {
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = kHeapClass;
    return block + kHeader;
  }
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  if (!p.free[cls] && !add_slab(p, cls)) return nullptr;
  FreeBlock* f = p.free[cls];
  p.free[cls] = f->next;
  auto* block = reinterpret_cast<unsigned char*>(f);
  *reinterpret_cast<std::size_t*>(block) = cls;
  return block + kHeader;
}

void give_back_small_block(void* memory) noexcept {
  if (!memory) return;
  unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
  const std::size_t cls = *reinterpret_cast<std::size_t*>(block);
  if (cls == kHeapClass) {
    std::free(block);
    return;
  }
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  auto* f = reinterpret_cast<FreeBlock*>(block);
  f->next = p.free[cls];
  p.free[cls] = f;
}

}  // namespace platform
