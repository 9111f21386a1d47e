/*
 * Checks that small blocks are 16-byte aligned, do not overlap and are reused within their size
 * class. Blocks are given back by pointer alone, without their size.
 */
#include "platform/memory/small_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/memory/checked_heap.hpp"

using namespace platform;

namespace {

TEST(SmallBlocks, BlocksOfEverySizeAreAlignedAndApart) {
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 200, 1008, 1024, 1025, 100000};
  std::vector<std::pair<unsigned char*, std::size_t>> live;
  // Three rounds keep several blocks of each size alive together.
  for (int round = 0; round < 3; ++round)
    for (std::size_t size : sizes) {
      auto* b = static_cast<unsigned char*>(take_small_block(size));
      ASSERT_NE(b, nullptr) << size;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u) << size;
      std::memset(b, 0xab, size);
      live.emplace_back(b, size);
    }
  std::sort(live.begin(), live.end());
  // Sorted by address, so comparing neighbours is enough to rule out an overlap between any two.
  for (std::size_t i = 1; i < live.size(); ++i)
    EXPECT_LE(live[i - 1].first + live[i - 1].second, live[i].first) << "blocks overlap";
  for (auto [b, size] : live) give_back_small_block(b);
  give_back_small_block(nullptr);
}

TEST(SmallBlocks, ABlockGivenBackIsTakenAgainForItsSize) {
  if (kHeapChecked) GTEST_SKIP() << "a sanitizer build hands every block to the heap";
  void* first = take_small_block(300);
  give_back_small_block(first);
  // 300 and 290 both round up to 304, while the 40 below rounds to 48 and must not get this block.
  void* again = take_small_block(290);  // the same 16-byte class
  EXPECT_EQ(again, first);
  void* other = take_small_block(40);
  EXPECT_NE(other, first);
  give_back_small_block(again);
  give_back_small_block(other);
}

}  // namespace
