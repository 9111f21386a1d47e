/*
 * Runs a table of Ranged component bodies through the loader and compares the complete error list
 * for each one. The ranges and the cell budget come from register_probe_types, so the numbers here
 * must change together with that registration. A body with no expected errors must make one
 * object, and a body with errors must make none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_fixture.hpp"

namespace {

class FieldRanges : public burrow_test::DataTest {};

TEST_F(FieldRanges, ANumberOutsideItsRangeIsALocatedErrorAndNothingIsMade) {
  struct Case {
    std::string body;  // the Ranged component's fields
    std::vector<std::string> errors;
  };
  const std::string at = "test.json: A: Ranged.";
  // Both ends of a range are allowed, and so is a product equal to the budget: 10 × 10 = 100
  // passes, 11 × 10 = 110 does not. A side left out counts with its default, so columns 21 alone
  // gives 21 × 5 = 105. Vectors and lists are checked per element, and the error carries the
  // index.
  const std::vector<Case> cases = {
      {R"("count": 1, "size": 0.5, "offset": [-1, 0, 1], "steps": [0, 5], "prices": [{"price": 100}])", {}},
      {R"("count": 10, "size": 2, "columns": 10, "rows": 10)", {}},
      {R"("count": 0)", {at + "count: expected a number from 1 to 10, got 0"}},
      {R"("count": -3)", {at + "count: expected a number from 1 to 10, got -3"}},
      {R"("count": 40000000)", {at + "count: expected a number from 1 to 10, got 40000000"}},
      {R"("size": 0)", {at + "size: expected a number from 0.5 to 2, got 0"}},
      {R"("size": 2.5)", {at + "size: expected a number from 0.5 to 2, got 2.5"}},
      {R"("offset": [0, 1.5, -7])", {at + "offset[1]: expected a number from -1 to 1, got 1.5",
                                     at + "offset[2]: expected a number from -1 to 1, got -7"}},
      {R"("steps": [1, 6])", {at + "steps[1]: expected a number from 0 to 5, got 6"}},
      {R"("prices": [{"price": 5}, {"price": -1}])",
       {at + "prices[1].price: expected a number from 0 to 100, got -1"}},
      // The type's own check comes first: a range says nothing about a string.
      {R"("count": "many")", {at + "count: expected a whole number from -2147483648 to 2147483647, "
                                   "got \"many\""}},
      // The budget: given fields and defaults (5) alike.
      {R"("columns": 11, "rows": 10)",
       {"test.json: A: Ranged: columns × rows is 110 cells, more than the 100 the loader allows"}},
      {R"("columns": 21)",
       {"test.json: A: Ranged: columns × rows is 105 cells, more than the 100 the loader allows"}},
      {R"("columns": 1000, "rows": 1000)",
       {"test.json: A: Ranged: columns × rows is 1000000 cells, more than the 100 the loader allows"}},
      // A side out of its own range is said once, without the budget line.
      {R"("columns": 4000000, "rows": 4000000)",
       {at + "columns: expected a number from 1 to 1000, got 4000000",
        at + "rows: expected a number from 1 to 1000, got 4000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The scene is not cleared between cases, so objects from passing cases pile up and each case
    // is measured against its own starting count.
    const std::size_t before = live_objects();
    const platform::LoadResult r = load_components(R"({"type": "Ranged", )" + c.body + "}");
    EXPECT_EQ(error_lines(r), c.errors);
    EXPECT_EQ(r.ok(), c.errors.empty());
    EXPECT_EQ(live_objects(), before + (r.ok() ? 1 : 0));
  }
}

}  // namespace
