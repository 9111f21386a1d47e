#include "soil/cut_arena.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using burrow::CutArena;

namespace {

class CutArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CutArena::enabled()) GTEST_SKIP() << "sanitizer builds keep the heap";
  }
};

TEST_F(CutArenaTest, OnlyATakeBorrowsFromTheBufferAndItsBlocksStayUsableUntilTheArenaEnds) {
  auto before = std::make_unique<char[]>(64);  // from the heap, freed inside a Take below
  std::unique_ptr<char[]> taken, outside;
  {
    CutArena arena;
    {
      const CutArena::Take take(arena);
      taken = std::make_unique<char[]>(200);
      before.reset();
    }
    outside = std::make_unique<char[]>(200);
    EXPECT_TRUE(CutArena::holds(taken.get()));
    EXPECT_FALSE(CutArena::holds(outside.get()));
    std::memset(taken.get(), 7, 200);
    EXPECT_EQ(taken[199], 7);
    taken.reset();  // outside the Take: still given back to the buffer, not to the heap
  }
  // A Take needs an arena of its own: one opened inside another lends nothing.
  CutArena outer;
  CutArena inner;
  const CutArena::Take take(inner);
  const auto nested = std::make_unique<char[]>(32);
  EXPECT_FALSE(CutArena::holds(nested.get()));
}

TEST_F(CutArenaTest, ACutThatOverflowsUsesTheHeapAndTheNextArenaIsLargeEnough) {
  std::size_t capacity = 0;
  {
    CutArena arena;
    capacity = CutArena::capacity();
  }
  ASSERT_GT(capacity, 0u);
  const std::size_t buffers = CutArena::buffers_allocated();
  for (const bool fits : {false, true}) {
    SCOPED_TRACE(fits);
    CutArena arena;
    const CutArena::Take take(arena);
    const auto small = std::make_unique<char[]>(100);
    const auto big = std::make_unique<char[]>(capacity);  // more than the rest of the buffer
    EXPECT_TRUE(CutArena::holds(small.get()));
    EXPECT_EQ(CutArena::holds(big.get()), fits);
    big[capacity - 1] = 1;
  }
  EXPECT_GT(CutArena::capacity(), capacity);
  EXPECT_EQ(CutArena::buffers_allocated(), buffers + 1) << "one larger buffer, then none";
}

}  // namespace
