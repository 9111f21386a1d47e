#pragma once
// Small heap blocks recycled by size. Things made and dropped many times a frame (Bullet's
// broadphase nodes and manifolds, the frames of timed sequences) take their memory here, so a
// steady frame does not call the heap for them. Blocks are kept for reuse, never given back:
// the pool stays as large as the busiest moment needed. It grows by slabs of blocks. Sanitizer
// builds use the heap for every block, so that its checks see each one.

#include <cstddef>
#include <new>

namespace platform {

// A block of at least `size` bytes, aligned as malloc's; null when the heap is out.
[[nodiscard]] void* take_small_block(std::size_t size) noexcept;
// Takes back a block from take_small_block (null is fine).
void give_back_small_block(void* block) noexcept;

// A base for what `new` makes and `delete` drops many times a frame: its memory comes from the
// blocks above. Over-aligned types keep the heap's aligned forms.
struct RecycledMemory {
  static void* operator new(std::size_t size) {
    if (void* block = take_small_block(size)) return block;
    throw std::bad_alloc();
  }
  static void operator delete(void* block) noexcept { give_back_small_block(block); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* block, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }
};

// The same blocks for a container's storage, e.g. the short lists every object keeps.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() noexcept = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding
  [[nodiscard]] T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned as malloc's");
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (void* block = take_small_block(n * sizeof(T))) return static_cast<T*>(block);
    throw std::bad_alloc();
  }
  void deallocate(T* block, std::size_t /*n*/) noexcept { give_back_small_block(block); }
  template <class U>
  friend bool operator==(const SmallBlockAllocator&, const SmallBlockAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace platform
