// The edit distance of two names and the choice of the nearest names to a
// mistyped one.
#include "engine/nearest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EditDistance, FewestCharactersInsertedDeletedOrReplaced) {
  const struct {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},
      {"", "core", 4},
      {"core", "", 4},
      {"core", "core", 0},
      {"secundary", "secondary", 1},    // one replaced
      {"wires", "wire", 1},             // one deleted
      {"cor", "core", 1},               // one inserted
      {"--max-dorp", "--max-drop", 2},  // two swapped: two replaced, no move
      {"kitten", "sitting", 3},
      {"bm", "frequency", 9},
      // Characters, not bytes: ш and Ш differ in both bytes of their UTF-8.
      {"ш20/40-20", "Ш20/40-20", 1},
      {"Ш20х40", "Ш20/40-20", 4},
      {"Э41 Э43", "Э41,Э43", 1},
      // A byte that is no part of a character is one character of its own.
      {"\xff" "core", "core", 1},
      {"\xd0", "\xd1", 1},
      {"\xd0", "\xd0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::EditDistance(c.a, c.b), c.distance) << '"' << c.a << "\" \"" << c.b << '"';
    EXPECT_EQ(engine::EditDistance(c.b, c.a), c.distance) << "the other way: \"" << c.b << "\" \"" << c.a << '"';
  }
}

TEST(NearestNames, TheLeastDistantInTheirOrderWhenNearEnough) {
  const std::vector<std::string> keys{"core", "window", "ring", "steel", "bm", "secondary", "wire", "layer"};
  const std::vector<std::string> cores{"Ш16/40-16", "Ш20/40-20", "ШЛ20/40-20", "Ш20/50-20", "Ш25/40-25"};
  const struct {
    const char* typed;
    const std::vector<std::string>& names;
    std::vector<std::string> nearest;
  } cases[] = {
      {"secundary", keys, {"secondary"}},
      {"Core", keys, {"core"}},
      {"wier", keys, {"wire"}},
      // Ties at the least distance, in the names' order.
      {"cire", keys, {"core", "wire"}},
      {"ш20/40-20", cores, {"Ш20/40-20"}},
      {"Ш20х40", cores, {"Ш20/40-20"}},
      {"Ш20/40-21", cores, {"Ш20/40-20"}},
      // Half the longer text's characters away at most: 2 of 4 is near, 3 of
      // 5 is not.
      {"cxxe", keys, {"core"}},
      {"frequency", keys, {}},
      {"x", keys, {}},
      {"", keys, {}},
      {"Ш", cores, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::NearestNames(c.typed, c.names), c.nearest) << '"' << c.typed << '"';
  // At most as many as asked for.
  EXPECT_EQ(engine::NearestNames("Ш20/40-2", cores, 1), std::vector<std::string>{"Ш20/40-20"});
  EXPECT_EQ(engine::NearestNames("Ш2/40-2", {"Ш2/40-20", "Ш2/40-21", "Ш2/40-22"}, 2),
            (std::vector<std::string>{"Ш2/40-20", "Ш2/40-21"}));
  EXPECT_TRUE(engine::NearestNames("core", {}).empty());
}

}  // namespace
