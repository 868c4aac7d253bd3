/*
 * Keeps the two legends as fixed CP866 lines and writes either of them at a given position through
 * one shared template.
 */
#include "screens/catalogue/core_legend.h"

#include "console/console.h"
#include "engine/cp866.h"

// The longest lines have 27 characters, so a legend drawn from column 4 ends at column 30, just
// short of the 31 the catalogue page passes to its menu.
const std::array<std::string_view, 12> windowCoreLegend{
    "    [F1] - ПОМОЩЬ       "_cpv,
    "ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ"_cpv,
    "    СЕРДЕЧНИКА ,где :"_cpv,
    "y  - ширина активной "_cpv,
    "     части сердечника (мм)"_cpv,
    "H  - высота сердечника (мм)"_cpv,
    "y1 - толщина сердечника(мм)"_cpv,
    "L  - ширина сердечника (мм)"_cpv,
    "h  - высота окна (мм)"_cpv,
    "b  - ширина окна (мм)"_cpv,
    "kk - средняя длина пути"_cpv,
    "     магнитной линии (см)"_cpv,
};

const std::array<std::string_view, 8> ringCoreLegend{
    "   [F1] - ПОМОЩЬ    "_cpv,
    "ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ"_cpv,
    "    СЕРДЕЧНИКА ,где :"_cpv,
    "d - внутренний диаметр(мм)"_cpv,
    "D - внешний диаметр (мм) "_cpv,
    "b - высота кольца (мм)"_cpv,
    "kk- средняя длина пути"_cpv,
    "    магнитной линии (см)"_cpv,
};

namespace {

template <std::size_t N>
void DrawLegend(const std::array<std::string_view, N>& lines, int x, int y) {
  for (std::size_t i = 0; i < N; ++i) {
    // Each line needs its own move, since a line end would not return to column x. Drawn from row
    // 4, the ring legend ends on row 11.
    console::MoveCursor(x, y + static_cast<int>(i));
    console::WriteText(lines[i]);
  }
}

}  // namespace

void DrawWindowCoreLegend(int x, int y) { DrawLegend(windowCoreLegend, x, y); }
void DrawRingCoreLegend(int x, int y) { DrawLegend(ringCoreLegend, x, y); }
