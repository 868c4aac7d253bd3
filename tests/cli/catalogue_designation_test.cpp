// A design file names a catalogue core by its designation as the result
// screen writes it; the lookup compares texts without writing out the
// designations of the whole catalogue, and must find exactly what comparing
// with each of them finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/design_file.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"

namespace {

// The designations as the result screen writes them, in UTF-8, row 1 first.
std::vector<std::string> WrittenDesignations() {
  std::vector<std::string> texts;
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
    texts.push_back(cp866::ToUtf8(engine::CoreDesignation(engine::CatalogueCore(row))));
  return texts;
}

// The row whose written designation is text, 0 for none.
int RowByComparingEach(const std::vector<std::string>& written, const std::string& text) {
  for (std::size_t k = 0; k < written.size(); ++k)
    if (written[k] == text) return static_cast<int>(k + 1);
  return 0;
}

TEST(CatalogueDesignation, EveryRowIsFoundByItsDesignation) {
  const std::vector<std::string> written = WrittenDesignations();
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    const std::string& text = written[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(cp866::ToUtf8(engine::CatalogueDesignation(row)), text) << row;
    EXPECT_EQ(DesignationOfCatalogueRow(row), text) << row;
    EXPECT_EQ(CatalogueRowOfDesignation(text), row) << text;
  }
  EXPECT_EQ(DesignationOfCatalogueRow(0), "");
  EXPECT_EQ(DesignationOfCatalogueRow(engine::kLastCatalogueRow + 1), "");
}

// Texts next to each designation: cut short, longer by a digit or a blank,
// without their first byte, in other letters, or with a character the code
// page lacks, which reading into CP866 would drop; each finds what comparing
// with every designation finds, mostly nothing.
TEST(CatalogueDesignation, NearMissesFindWhatComparingFinds) {
  const std::vector<std::string> written = WrittenDesignations();
  std::vector<std::string> misses{"", " ", "Ш20/40-20 ", " Ш20/40-20", "ш20/40-20", "Ш20/40-20€", "€Ш20/40-20",
                                  "Ш20/40−20", "Ш20/40,20", "Ш 20/40-20", "Ш20/40-20\n", "Ш20/40-2"};
  // The CP866 bytes themselves are no UTF-8.
  misses.push_back(engine::CatalogueDesignation(34));
  for (const std::string& text : written) {
    misses.push_back(text.substr(0, text.size() - 1));
    misses.push_back(text + "0");
    misses.push_back(text + " ");
    misses.push_back(text + "\xe2\x82\xac");  // €, no CP866 code
    misses.push_back(text.substr(1));
  }
  for (const std::string& text : misses)
    EXPECT_EQ(CatalogueRowOfDesignation(text), RowByComparingEach(written, text)) << '"' << text << '"';
}

}  // namespace
