// Bullet's memory. The broadphase moves proxies between its trees and the contact code makes and
// drops manifolds every tick, each a small heap block; recycling them by size keeps a steady
// frame from calling the heap at all. Blocks are kept for reuse, never given back: the pool
// stays as large as the busiest moment needed.
//
// Installed before main, ahead of any Bullet object, since a block must go back to the
// allocator it came from. Sanitizer builds keep the heap, so that its checks see every block.

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif

constexpr std::size_t kHeader = 16;  // keeps the block as aligned as malloc's
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 32;  // up to 512 bytes; larger ones (arrays) use the heap
constexpr std::size_t kHeapClass = kClasses;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // Bullet runs on the game thread; this is for tests that do not
  std::array<FreeBlock*, kClasses> free{};
};

Pool& pool() {
  static Pool* p = new Pool;  // outlives every static that might still free into it
  return *p;
}

void* allocate(std::size_t size) {
  const std::size_t cls = (size + kStep - 1) / kStep;
  if (cls >= kClasses) {
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = kHeapClass;
    return block + kHeader;
  }
  Pool& p = pool();
  unsigned char* block = nullptr;
  {
    std::lock_guard lock(p.mutex);
    if (FreeBlock* f = p.free[cls]) {
      p.free[cls] = f->next;
      block = reinterpret_cast<unsigned char*>(f);
    }
  }
  if (!block) block = static_cast<unsigned char*>(std::malloc(kHeader + cls * kStep));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = cls;
  return block + kHeader;
}

void release(void* memory) {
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

const bool g_installed = [] {
  if (kPool) btAlignedAllocSetCustom(&allocate, &release);
  return kPool;
}();

}  // namespace

// Referenced by the physics world, so the linker keeps this file (and its installer).
bool bullet_pool_installed() { return g_installed; }

}  // namespace platform
