#include "screens/design/design_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The body sees each winding in order with the shared index pointing at it;
// afterwards the index rests on the last winding, also for an empty range.
TEST(ForEachWindingTest, VisitsInOrderAndLeavesTheIndexAtTheLast) {
  struct Case {
    int first, last;
    std::vector<int> visited;
  };
  for (const Case& c : {Case{1, 3, {1, 2, 3}}, Case{2, 2, {2}}, Case{2, 1, {}}}) {
    designState = DesignState{};
    std::vector<int> visited;
    ForEachWinding(c.first, c.last, [&visited](int i) {
      EXPECT_EQ(designState.windingIndex, i);
      visited.push_back(i);
    });
    EXPECT_EQ(visited, c.visited) << c.first << ".." << c.last;
    EXPECT_EQ(designState.windingIndex, c.last) << c.first << ".." << c.last;
  }
}

}  // namespace
