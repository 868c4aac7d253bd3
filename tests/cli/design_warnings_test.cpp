// Warnings on a design file that reads well: on standard error and in the
// JSON under "warnings", the output and the exit code as without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"

namespace {

using command_run::Command;
using command_run::Result;

// The steel table's flux density holds for 50 to 60 Hz: above, a steel of
// the menu is warned of, a flux density given is not.
TEST(DesignWarningsTest, TableFluxDensityAboveMainsFrequency) {
  const std::string windings = "core = Ш20/40-20\nsecondary = 12 2\n";
  const struct {
    std::string keys;
    std::string warning;  // empty: none
  } cases[] = {
      {"frequency = 400\n",
       "индукция стали Э41,Э43 взята из таблицы для 50–60 Гц, а частота 400 Гц; другую индукцию задает ключ bm"},
      {"steel = Э310 ленточный\nfrequency = 60,5\n",
       "индукция стали Э310 ленточный взята из таблицы для 50–60 Гц, а частота 60.5 Гц; другую индукцию задает "
       "ключ bm"},
      {"steel = Э310 из пластин\nfrequency = 60\n", ""},
      {"", ""},
      {"bm = 0.5\nfrequency = 400\n", ""},
  };
  for (const auto& c : cases) {
    const std::string file = windings + c.keys;
    const std::string told = c.warning.empty() ? "" : "vitkomer: предупреждение: " + c.warning + "\n";
    for (const char* command : {"calc", "cores", "capacity"}) {
      SCOPED_TRACE(testing::Message() << command << ": " << c.keys);
      const Result text = Command({command}, file);
      EXPECT_EQ(text.err, told);
      EXPECT_NE(text.out, "");
      const Result json = Command({command, "--json"}, file);
      EXPECT_EQ(json.code, text.code);
      EXPECT_EQ(json.err, told);
      const nlohmann::json document = nlohmann::json::parse(json.out);
      if (c.warning.empty()) {
        EXPECT_FALSE(document.contains("warnings"));
      } else {
        EXPECT_EQ(document.value("warnings", nlohmann::json()), nlohmann::json::array({c.warning}));
      }
    }
  }
  // A core the check rejects is warned of too, before its fault rows.
  const Result rejected = Command({"calc", "--json"}, "core = Ш12/16-12\nsecondary = 12 20\nfrequency = 400\n");
  EXPECT_EQ(rejected.code, 3);
  EXPECT_TRUE(nlohmann::json::parse(rejected.out).contains("warnings"));
}

}  // namespace
