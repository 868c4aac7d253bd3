#pragma once
// The winding data as a text table: a row per winding, then the totals.
#include <optional>
#include <string>
#include <vector>

#include "engine/heat.h"
#include "engine/winding_data.h"

// What the table shows above its rows: the secondaries' total power and the
// primary's turns per volt.
struct WindingTableHeading {
  double secondaryPower = 0;           // VA
  std::optional<double> turnsPerVolt;  // –
};

// The secondaries wound with their turns for full load, as the table says
// it: the turns column then shows the turns wound.
struct FullLoadWinding {
  bool reachesVoltage = true;  // false: the data are of the design's own turns
  bool ring = false;
  std::optional<double> fillPercent;  // %, of the window or the hole
  bool fits = false;
};

// The lines of the table, CP866, without line ends; a line saying why when
// the figures cannot be formed (no data). Every column keeps at least one
// blank from the one before it, whatever its values.
std::vector<std::string> WindingTableLines(const WindingTableHeading& heading,
                                           const std::optional<engine::WindingData>& data,
                                           const std::optional<FullLoadWinding>& fullLoad = std::nullopt);

// The note under a table whose turns for full load did not settle, CP866.
std::string FullLoadTurnsUnsettledNote();

// The lines after the table, CP866, after an empty one: the core's mass, with the steel's data
// the core and copper loss, the efficiency, the surface, the rise and the
// windings' temperature; without it a line naming the keys that give them.
std::vector<std::string> HeatLines(const engine::HeatFigures& heat, double copperLoss, double ambient,
                                   bool steelGiven);
