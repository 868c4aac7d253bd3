/*
 * Turns the design state into the texts of the result tables and draws two screens from them. The
 * summary, header and row builders only return strings, so a report can use the same pieces. Both
 * screens draw the common top, then the table header from row 4, then a row per winding through
 * ForEachWinding, which moves the shared winding index.
 */
#include "report/result_screens.h"

#include <string>
#include <string_view>

#include "app/design_state.h"
#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/cp866.h"
#include "report/number_format.h"
#include "ui/colours.h"

namespace {

// A catalogue dimension as a plain number text; the later rows write their
// fractions with a comma.
std::string CatalogueDimension(std::string_view field) {
  // The comma becomes a point before the filter, which would drop it: 12,5 has to end as 12.5 and
  // not as 125.
  return KeepDigitsAndPoint(WithDecimalPoint(field));
}

void WriteLine(const std::string& text) {
  console::WriteText(text);
  console::EndLine();
}

// Black on light grey, a cleared screen and the three summary lines; the
// cursor stays at the end of the third, the tables below are placed
// absolutely.
void DrawCommonTop() {
  UseColours(ColourRole::ResultScreen);
  console::ClearScreen();
  const auto lines = SummaryLines();
  WriteLine("  " + lines[0]);
  WriteLine("  " + lines[1]);
  console::WriteText("  " + lines[2]);
}

}  // namespace

std::string CoreDesignation() {
  const DesignState& s = designState;
  if (s.isCustomCore) {
    const std::string head = "нестандартный "_cp + s.customCoreType;
    // The shape is a double but holds a whole menu item, so the comparison is exact.
    if (s.coreShape == kRingShape)
      return head + FormatReal(s.d) + "/" + FormatReal(s.D) + "-" + FormatReal(s.b);
    return head + FormatReal(s.y) + "/" + FormatReal(s.y1) + "-" + FormatReal(s.b);
  }
  // Row 0 is the empty entry; a row outside the catalogue names no core.
  const bool known = s.catalogueRow >= 1 && s.catalogueRow < static_cast<int>(coreCatalogue.size());
  const CatalogueEntry& row = coreCatalogue[known ? static_cast<std::size_t>(s.catalogueRow) : 0];
  // The first dimension is kept in the design state, already reduced to digits and point, and must
  // belong to the same row. Fields 2 and 3 are D and b on ring rows, y1 and b on the others, the
  // same pattern as for a typed core.
  return familyOfRow(s.catalogueRow) + s.firstDimensionText + "/" +
         CatalogueDimension(row.field(2)) + "-" + CatalogueDimension(row.field(3));
}

std::array<std::string, 3> SummaryLines() {
  const DesignState& s = designState;
  return {
      "Магнитопровод: "_cp + CoreDesignation(),
      "Амплитуда магнитной индукции в магнитопроводе: "_cp + FormatReal(s.Bm) + " T",
      "Плотность тока в обмотках: "_cp + FormatFixed(s.currentDensity, 2, 1) + " A/мм^2"_cp,
  };
}

std::array<std::string, 4> PlainTableHeader() {
  return {
      std::string(74, '_'),
      " Номер   | Напряжение на| Ток в      | Число витков  | Диаметр провода"_cp,
      " обмотки | обмотке , В  | обмотке , А| обмотки , штук|  обмотки , мм  "_cp,
      std::string(74, '-'),
  };
}

std::array<std::string, 5> WideTableHeader() {
  return {
      std::string(79, '_'),
      " Номер|Напряжение| Ток в |  Число   |Рассчетный| Реальный | Число  |Заполн."_cp,
      " обм. |на обм.,  |  обм.,|витк.обм.,|диам.пров.|диам.пров.| слоев  |обм.,  "_cp,
      "      |    В     |   А   |   штук   | обм., мм | обм., мм |обм.,шт.|   %   "_cp,
      std::string(79, '-'),
  };
}

// Gaps and field widths together place the values under the header: the voltage ends at column 20,
// the current at 34, the turns at 49, and the diameter starts at 61. A changed width needs its gap
// changed by as much.
std::string PlainWindingRow(int i) {
  const DesignState& s = designState;
  const auto k = static_cast<std::size_t>(i);
  std::string row = " ";
  row += FormatInteger(i, 2);
  row += std::string(11, ' ');
  row += FormatFixed(s.voltage[k], 6, 2);
  row += std::string(8, ' ');
  row += FormatFixed(s.current[k], 6, 3);
  row += std::string(10, ' ');
  row += FormatTurns(s.turns[k], 5);
  row += std::string(11, ' ');
  row += FormatFixed(s.wireDiameter[k], 2, 3);
  return row;
}

std::string WideWindingRow(int i) {
  const DesignState& s = designState;
  // The winding number is itself the index, as element 0 of the arrays is unused.
  const auto k = static_cast<std::size_t>(i);
  std::string row = "  ";
  row += FormatInteger(i, 2);
  row += std::string(6, ' ');
  row += FormatFixed(s.voltage[k], 6, 2);
  row += std::string(3, ' ');
  row += FormatFixed(s.current[k], 6, 3);
  row += std::string(5, ' ');
  row += FormatTurns(s.turns[k], 5);
  row += std::string(3, ' ');
  row += FormatFixed(s.wireDiameter[k], 8, 3);
  row += std::string(3, ' ');
  row += FormatFixed(s.realWireDiameter[k], 8, 3);
  row += std::string(2, ' ');
  row += FormatFixed(s.layerCount[k], 6, 1);
  row += std::string(3, ' ');
  row += FormatFixed(s.windingFill[k], 6, 1);
  return row;
}

std::string TotalFillLine() {
  return "Общее заполнение окна: "_cp + FormatFixed(designState.totalFill, 4, 1) +
         " % (с учетом толщины каркаса)"_cp;
}

// Rows past the bottom of the screen scroll it up, as every line end on
// row 25 does.
void ShowResults() {
  DrawCommonTop();
  console::MoveCursor(1, 4);
  for (const std::string& line : PlainTableHeader()) WriteLine(line);
  // The header fills rows 4 to 7, so winding 1 stands on row 8 and winding 18 on row 25, where the
  // scrolling starts.
  ForEachWinding(1, designState.windingCount, [](int i) { WriteLine(PlainWindingRow(i)); });
}

void ShowPlacementResults() {
  DrawCommonTop();
  console::MoveCursor(1, 4);
  for (const std::string& line : WideTableHeader()) WriteLine(line);
  ForEachWinding(1, designState.windingCount, [](int i) { WriteLine(WideWindingRow(i)); });
  // Written at the cursor after the loop, so it follows the last winding whatever the count.
  WriteLine(std::string(8, ' ') + TotalFillLine());
}
