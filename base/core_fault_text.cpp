#include "base/core_fault_text.h"

#include <string_view>
#include <vector>

#include "engine/cp866.h"
#include "engine/number_format.h"

namespace base {

namespace {

constexpr std::string_view kProductUnit = " См*См*См*См"_cpv;
constexpr std::string_view kAreaUnit = " См*См"_cpv;
// The screen's width, and the column where the fault screen's texts start.
constexpr int kColumns = 80;
constexpr int kTextColumn = 5;

std::string Figure(double value) { return engine::FormatFixed(value, 8, 2); }

}  // namespace

CoreFaultText FaultTextOf(const engine::CoreVerdict& v) {
  CoreFaultText t;
  switch (v.fault) {
    case engine::CoreFault::StackRatio:
      t.heading = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cp;
      t.figure = "y1/y =  "_cp + Figure(v.stackRatio);
      t.requirement = "                     необходимо: y1/y <=      3"_cp;
      t.advice1 = "Выберите новые размеры y1,y,"_cp;
      t.advice2 = "либо выберите стандартный сердечник."_cp;
      return t;
    case engine::CoreFault::Diameters:
      t.heading = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cp;
      t.figure = "D-d =  "_cp + Figure(v.diameterDifference) + " мм "_cp;
      t.note = "Внешний диаметр меньше внутреннего"_cp;
      t.requirement = "                    необходимо: D-d >=      0"_cp;
      t.advice1 = "Выберите новые размеры сердечника,"_cp;
      t.advice2 = "либо выберите стандартный сердечник."_cp;
      return t;
    case engine::CoreFault::NoCrossSection:
      // Said in words: a product of 0 against a requirement of 0 would read
      // as a pass.
      t.heading = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cp;
      t.figure = (v.ring ? "(D-d)*b/2 =  "_cp : "y*y1 =  "_cp) + Figure(v.crossSection) +
                 std::string(kAreaUnit);
      t.note = "У сердечника нет сечения"_cp;
      t.requirement = (v.ring ? "                    необходимо: (D-d)*b/2 >      0"_cp
                              : "                    необходимо: y*y1 >      0"_cp);
      t.advice1 = "Выберите новые размеры сердечника,"_cp;
      t.advice2 = "либо выберите стандартный сердечник."_cp;
      return t;
    case engine::CoreFault::Product:
      break;
  }
  // Window and ring cores alike: the core's product on row 2, the product
  // the design needs on row 3.
  t.heading = "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cp;
  t.figure = (v.ring ? "(D-d)*d*d*b/3 =  "_cp : "y*y1*b*h =  "_cp) + Figure(v.coreProduct) +
             std::string(kProductUnit);
  t.requirement = (v.ring ? "                      необходимо: (D-d)*d*d*b/3 >= "_cp
                          : "                      необходимо: y*y1*b*h >= "_cp) +
                  Figure(v.requiredCoreProduct) + std::string(kProductUnit);
  t.advice1 = "Выберите новые размеры сердечника(больше),"_cp;
  t.advice2 = "либо уменьшите суммарную мощность вторичных обмоток."_cp;
  return t;
}

bool FaultRowsFit(const engine::CoreVerdict& verdict) {
  const CoreFaultText text = FaultTextOf(verdict);
  // From column 5 up to the frame in column 80.
  constexpr std::size_t kRoom = kColumns - kTextColumn;
  return (text.heading + text.figure).size() <= kRoom && text.note.size() <= kRoom &&
         text.requirement.size() <= kRoom;
}

// The screen's cells wrap after column 80, so a figure too long for its row
// runs on at column 1 of the next one, where the next row's text, written
// later from column 5, covers it in part.
std::array<std::string, 2> FaultRows(const engine::CoreVerdict& verdict) {
  const CoreFaultText text = FaultTextOf(verdict);
  std::vector<std::string> rows(5, std::string(kColumns, ' '));  // rows 1..4, row 0 unused
  const auto write = [&rows](int row, std::string_view piece) {
    std::size_t column = kTextColumn - 1;
    for (const char c : piece) {
      if (column == kColumns) {
        column = 0;
        if (++row >= static_cast<int>(rows.size())) return;
      }
      rows[static_cast<std::size_t>(row)][column++] = c;
    }
  };
  write(2, text.heading + text.figure);
  write(3, text.note.empty() ? text.requirement : text.note);
  std::array<std::string, 2> shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string inside = rows[i + 2].substr(1, kColumns - 2);
    const std::size_t first = inside.find_first_not_of(' ');
    if (first != std::string::npos)
      shown[i] = inside.substr(first, inside.find_last_not_of(' ') - first + 1);
  }
  return shown;
}

}  // namespace base
