#pragma once
// Small heap blocks recycled by size. Things made and dropped many times a frame (Bullet's
// broadphase nodes and manifolds, the frames of timed sequences) take their memory here, so a
// steady frame does not call the heap for them. Blocks are kept for reuse, never given back:
// the pool stays as large as the busiest moment needed. Sanitizer builds use the heap for
// every block, so that its checks see each one.

#include <cstddef>

namespace platform {

// A block of at least `size` bytes, aligned as malloc's; null when the heap is out.
[[nodiscard]] void* take_small_block(std::size_t size) noexcept;
// Takes back a block from take_small_block (null is fine).
void give_back_small_block(void* block) noexcept;

}  // namespace platform
