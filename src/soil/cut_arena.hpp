#pragma once
// Clipper takes every edge, output point and join of a cut from the heap and gives them back at
// its end: dozens of allocations a cut. A CutArena lends it one buffer instead.
//
//   CutArena arena;              // first: it must outlive everything made from it
//   ClipperLib::Clipper clipper;
//   PolygonSet result;
//   { CutArena::Take take(arena); clipper.AddPaths(...); clipper.Execute(..., result, ...); }
//   ... read `result` (other allocations go to the heap as usual) ...
//
// While a Take lives, this thread's operator new bumps a pointer through the buffer, and
// operator delete of buffer memory does nothing; the buffer starts over with the next arena.
// When a cut needs more than the buffer holds, the rest comes from the heap and the next arena
// gets a buffer large enough: one allocation, then none. One arena at a time, on one thread (the
// soil cuts on the game thread). Sanitizer builds keep the heap, so their checks see every block.

#include <cstddef>

namespace burrow {

class CutArena {
 public:
  CutArena();
  ~CutArena();
  CutArena(const CutArena&) = delete;
  CutArena& operator=(const CutArena&) = delete;

  class Take {
   public:
    explicit Take(CutArena& arena);
    ~Take();
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

   private:
    bool taking_ = false;
  };

  // The buffer's size [bytes], how many buffers were ever allocated, how many blocks a Take
  // ever had to get from the heap, and whether a block lies in the buffer: for tests and
  // benchmarks.
  [[nodiscard]] static std::size_t capacity();
  [[nodiscard]] static std::size_t buffers_allocated();
  [[nodiscard]] static std::size_t heap_takes();
  [[nodiscard]] static bool holds(const void* p);
  [[nodiscard]] static bool enabled();  // false in sanitizer builds

 private:
  bool owner_ = false;  // false for an arena opened inside another
};

}  // namespace burrow
