#include "platform/memory/small_blocks.hpp"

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
constexpr std::size_t kClasses = 64;  // up to 1 KB; larger ones (arrays) use the heap
constexpr std::size_t kHeapClass = kClasses;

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
