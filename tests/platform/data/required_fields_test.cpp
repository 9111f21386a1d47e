/*
 * Loads a Needy component with its required fields present, missing, empty or null, and compares
 * the complete error list for each body. A failed load must also leave no Needy in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_fixture.hpp"

namespace {

class RequiredFields : public burrow_test::DataTest {};

TEST_F(RequiredFields, AMissingEmptyOrNullRequiredFieldIsALocatedErrorAndNothingIsMade) {
  struct Case {
    std::string body;  // the Needy component's fields
    std::vector<std::string> errors;
  };
  // The row in the table has no Target and still passes, because ProbeRow does not require one.
  // Leaving out "row" passes too; NeedyRow's required Target is asked for once "row" is given,
  // even as {}.
  const std::string good = R"("table": [{"afterLevelIndex": 1}], "target": {"ref": "t"})";
  const std::vector<Case> cases = {
      {good, {}},
      {R"("target": {"ref": "t"})", {"test.json: A: Needy.table: missing: this field is required"}},
      {R"("table": [], "target": {"ref": "t"})",
       {"test.json: A: Needy.table: empty: this list needs at least one entry"}},
      {R"("table": [{}], "target": null)",
       {"test.json: A: Needy.target: null: this field must name something"}},
      {good + R"(, "row": {})", {"test.json: A: Needy.row.Target: missing: this field is required"}},
      {"", {"test.json: A: Needy.table: missing: this field is required",
            "test.json: A: Needy.target: missing: this field is required"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const platform::LoadResult r = load(R"({"objects": [{"id": "t", "name": "T"},
      {"name": "A", "components": [{"type": "Needy")" +
                                        (c.body.empty() ? "" : ", " + c.body) + "}]}]}");
    std::vector<std::string> seen;
    for (const auto& e : r.errors) seen.push_back(e.text());
    EXPECT_EQ(seen, c.errors);
    EXPECT_EQ(r.ok(), c.errors.empty());
    if (!r.ok()) {
      EXPECT_TRUE(scene().find_objects_of_type<burrow_test::Needy>().empty());
    }
    // The first case leaves a Needy behind. Without this clear, the next failing case would find
    // it.
    scene().clear();
  }
}

}  // namespace
