#include "platform/memory/inline_function.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using platform::InlineFunction;

namespace {

// Counts the live copies of a capture, so a leak or a double destruction shows.
struct Counted {
  static inline int live = 0;
  std::string text;
  explicit Counted(std::string t) : text(std::move(t)) { ++live; }
  Counted(const Counted& o) : text(o.text) { ++live; }
  Counted(Counted&& o) noexcept : text(std::move(o.text)) { ++live; }
  ~Counted() { --live; }
};

TEST(InlineFunction, CallsWhatItHoldsInPlaceOrInABlock) {
  Counted::live = 0;
  {
    Counted small("small");
    InlineFunction<std::string(int), 48> in_place = [c = small](int n) {
      return c.text + std::to_string(n);
    };
    std::array<char, 200> big_payload{};
    big_payload[0] = 'b';
    InlineFunction<std::string(int), 48> in_block = [c = small, big_payload](int n) {
      return std::string(1, big_payload[0]) + c.text + std::to_string(n);
    };
    EXPECT_EQ(in_place(1), "small1");
    EXPECT_EQ(in_block(2), "bsmall2");
    EXPECT_EQ(Counted::live, 3);

    // Moves keep the callable alive exactly once and leave the source empty.
    auto moved_place = std::move(in_place);
    auto moved_block = std::move(in_block);
    EXPECT_FALSE(in_place);
    EXPECT_FALSE(in_block);
    EXPECT_EQ(moved_place(3), "small3");
    EXPECT_EQ(moved_block(4), "bsmall4");
    EXPECT_EQ(Counted::live, 3);

    moved_place = std::move(moved_block);  // the old in-place callable goes
    EXPECT_EQ(Counted::live, 2);
    EXPECT_EQ(moved_place(5), "bsmall5");
    moved_place = nullptr;
    EXPECT_FALSE(moved_place);
    EXPECT_EQ(Counted::live, 1);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(InlineFunction, EmptySourcesMakeAnEmptyFunction) {
  InlineFunction<void(), 32> none;
  EXPECT_FALSE(none);
  void (*null_pointer)() = nullptr;
  InlineFunction<void(), 32> from_null = null_pointer;
  EXPECT_FALSE(from_null);
  std::function<void()> empty;
  InlineFunction<void(), 32> from_empty = empty;
  EXPECT_FALSE(from_empty) << "an empty std::function must not become a callable that throws";
  int calls = 0;
  std::function<void()> full = [&] { ++calls; };
  InlineFunction<void(), 32> from_full = full;
  ASSERT_TRUE(from_full);
  from_full();
  EXPECT_EQ(calls, 1);
}

TEST(InlineFunction, ACaptureThatFailsToCopyLeavesNothingBehind) {
  // Too large to keep in place: the block it took must go back (the sanitizer build sees a leak).
  struct Refuses {
    std::array<char, 100> payload{};
    Refuses() = default;
    Refuses(const Refuses&) { throw std::runtime_error("no copies"); }
    void operator()() const {}
  };
  const Refuses callable;
  EXPECT_THROW((InlineFunction<void(), 16>(callable)), std::runtime_error);
}

TEST(InlineFunction, MovesAlongAVectorThatGrows) {
  // Tween records move when their list grows: every callable must still answer for itself.
  std::vector<InlineFunction<int(), 48>> fns;
  for (int i = 0; i < 100; ++i) {
    auto owned = std::make_unique<int>(i);
    fns.emplace_back([p = std::shared_ptr<int>(std::move(owned))] { return *p * 2; });
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fns[static_cast<std::size_t>(i)](), i * 2);
}

}  // namespace
