#pragma once
// The windings as laid in whole layers, as a text table: what calc's winding
// data and the winding data screen show after the placement inputs. CP866.
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/winding_data.h"

// A row per winding (real diameter, turns a layer, whole layers, turns on
// the last, the build with whole layers and its share of the window's width
// or the ring's hole), then what the whole layers leave and whether they fit.
std::vector<std::string> LayerTableLines(const engine::Core& core, const engine::LaidWindings& laid);

// The wire cell of a winding: its nominal diameter, "<" when it is thinner
// than the computed one within its real diameter; "нет*" without a size.
std::string WireCell(const engine::WindingFigures& figures);
// The overall diameter's cell: the grade wound, "-" without a size.
std::string OverallCell(const engine::WindingFigures& figures);
// The notes under a winding data table on the wires chosen within real
// diameters: the windings of a thinner conductor with the current density
// they run at, and those that no size fits. None without them.
std::vector<std::string> WireWithinNotes(const engine::WindingData& data);
