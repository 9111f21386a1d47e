// Bullet's memory. The broadphase moves proxies between its trees and the contact code makes and
// drops manifolds every tick, each a small heap block: they come from the small-block pool.
//
// Installed before main, ahead of any Bullet object, since a block must go back to the
// allocator it came from.

#include <LinearMath/btAlignedAllocator.h>

#include "platform/memory/small_blocks.hpp"

namespace platform {
namespace {

void* allocate(std::size_t size) { return take_small_block(size); }
void release(void* memory) { give_back_small_block(memory); }

const bool g_installed = [] {
  btAlignedAllocSetCustom(&allocate, &release);
  return true;
}();

}  // namespace

// Referenced by the physics world, so the linker keeps this file (and its installer).
bool bullet_pool_installed() { return g_installed; }

}  // namespace platform
