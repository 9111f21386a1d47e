#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/not_copied.hpp"

namespace {

using platform::NotCopied;

struct Owner {
  int settings = 0;
  NotCopied<int*> back_pointer;
  NotCopied<int, -1> index;
  NotCopied<std::vector<int>> cache;
  NotCopied<std::string> state;
};

TEST(NotCopied, ACopyStartsAfreshWhileTheRestOfItsOwnerIsCopied) {
  int system = 0;
  Owner a;
  EXPECT_EQ(a.back_pointer, nullptr);
  EXPECT_EQ(a.index, -1) << "a fresh value other than T{}";
  a.settings = 7;
  a.back_pointer = &system;
  a.index = 3;
  a.index += 2;
  a.cache.push_back(4);
  a.state = "running";

  const Owner b = a;  // the defaulted copy constructor
  EXPECT_EQ(b.settings, 7);
  EXPECT_EQ(b.back_pointer, nullptr);
  EXPECT_EQ(b.index, -1);
  EXPECT_TRUE(b.cache.empty());
  EXPECT_TRUE(b.state.empty());
  // The original keeps what it had.
  EXPECT_EQ(a.back_pointer, &system);
  EXPECT_EQ(a.index, 5);
  EXPECT_EQ(a.cache, std::vector<int>{4});

  // Between two members, assignment is a plain assignment of the value.
  Owner c;
  c.index = a.index;
  c.state = a.state;
  EXPECT_EQ(c.index, 5);
  EXPECT_EQ(c.state, "running");
}

}  // namespace
