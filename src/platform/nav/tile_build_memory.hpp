#pragma once
// Recast asks the heap for a few dozen arrays while it builds a tile, and gives them all back at
// the end. While a TileBuildMemory lives, this thread's Recast memory (and Detour's scratch)
// comes from one buffer the thread keeps: its blocks are handed out in turn and all taken back
// when the scope ends. A build that needs more than the buffer holds takes the rest from the
// heap, and the next build gets a buffer that large: one allocation, then none. What Detour
// keeps (a tile's packed data, the mesh, its queries) always comes from the heap. Sanitizer
// builds use the heap for every block, so that their checks see each one.

#include <cstddef>

namespace platform {

class TileBuildMemory {
 public:
  // Routes Recast's and Detour's allocations through here. Call before either allocates
  // anything; later calls do nothing.
  static void install();

  TileBuildMemory();
  ~TileBuildMemory();
  TileBuildMemory(const TileBuildMemory&) = delete;
  TileBuildMemory& operator=(const TileBuildMemory&) = delete;

  // This thread's buffer [bytes], and the blocks its builds had to get from the heap: for tests
  // and benchmarks.
  [[nodiscard]] static std::size_t buffer_bytes();
  [[nodiscard]] static std::size_t heap_takes();
};

}  // namespace platform
