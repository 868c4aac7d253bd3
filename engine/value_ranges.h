#pragma once
// The range of every number a design takes: what a small mains transformer
// can have, with room to spare; anything beyond is a slip of the pen, and its
// figures would overflow the report's lines or a double. The design file
// refuses a value outside its range, and so does the prompt that asks for it.
#include <array>
#include <cstddef>
#include <string>

#include "engine/rectifier.h"

namespace engine {

// The entries of the table, by the value they bound.
enum class RangedValue : std::size_t {
  Frequency,
  FluxDensity,
  Lamination,
  PrimaryVoltage,
  SecondaryVoltage,
  SecondaryCurrent,
  Dimension,  // of a typed core
  Wire,
  Bobbin,
  LayerInsulation,
  WindingInsulation,
  CurrentDensity,
  SpecificLoss,
  LossExponent,
  BuildingFactor,
  Ambient,
  Rise,  // over the ambient, of a design sized for it
  EnamelGrade,  // of the real wire diameters
  Leads,        // each end's, of a winding on the winding sheet
  DcVoltage,    // of a secondary that feeds a rectifier
  Capacitance,  // its reservoir capacitor
  DiodeDrop,    // one conducting diode's forward drop
};

struct ValueRange {
  RangedValue value{};
  double low = 0;
  double high = 0;
  const char* unit = "";  // UTF-8
  bool zero = false;      // 0 taken too, as a secondary's prompts take it
  // The characters the field of the value's prompt on the screens holds; 0
  // for a value no prompt asks for.
  int field = 0;
};

inline constexpr std::array<ValueRange, 22> kValueRanges{{
    // Mains, aircraft 400 Hz and switching converters up to 100 kHz.
    {RangedValue::Frequency, 1, 100000, "Гц", false, 8},
    // Below the weakest ferrite's working induction, above every steel's saturation.
    {RangedValue::FluxDensity, 0.01, 3, "Тл", false, 7},
    // Tape of 0.01 mm up to ten times the thickest plates.
    {RangedValue::Lamination, 0.01, 5, "мм", false, 7},
    // From a battery's volt up to a 100 kV high-voltage winding.
    {RangedValue::PrimaryVoltage, 1, 100000, "В", false, 7},
    {RangedValue::SecondaryVoltage, 0.01, 100000, "В", true, 7},
    // 0.1 mA of a bias winding up to 1 kA of a heavy low-voltage one.
    {RangedValue::SecondaryCurrent, 0.0001, 1000, "А", true, 7},
    // The catalogue's cores measure 3 to 128 mm; up to a metre.
    {RangedValue::Dimension, 1, 1000, "мм", false, 5},
    // The catalogue's wire is 0.045 to 2.5 mm; a bare 10 mm bar at most.
    {RangedValue::Wire, 0.01, 10, "мм", false, 8},
    // A bobbin or the insulation round a winding as thick as the largest
    // catalogue window is high; a layer insulation of several of the thickest wires.
    {RangedValue::Bobbin, 0.01, 100, "мм", false, 8},
    {RangedValue::LayerInsulation, 0.001, 10, "мм", false, 8},
    {RangedValue::WindingInsulation, 0.001, 100, "мм", false, 8},
    // Tenfold below a forced-air winding's density down to a cool one's.
    {RangedValue::CurrentDensity, 0.1, 20, "А/мм²"},
    // Below the best grain-oriented steel up to a ferrite's loss at 100 kHz.
    {RangedValue::SpecificLoss, 0.01, 1000, "Вт/кг"},
    // The steel's loss grows with f and B by these powers.
    {RangedValue::LossExponent, 0.5, 4, ""},
    // A built core loses more than the strip it is cut from, up to three times.
    {RangedValue::BuildingFactor, 1, 3, ""},
    // Arctic to a hot cabinet.
    {RangedValue::Ambient, -60, 80, "°C"},
    // A winding that keeps cool up to one at the limit of class H insulation.
    {RangedValue::Rise, 5, 150, "К"},
    // The two enamel grades of the wire table.
    {RangedValue::EnamelGrade, 1, 2, ""},
    // No lead at all up to ten metres of one to a distant terminal.
    {RangedValue::Leads, 1, 10000, "мм", true},
    // A DC secondary's voltage as a secondary's, above 0 (its current is a
    // secondary's); the capacitor and the diode as the rectifier's model takes them.
    {RangedValue::DcVoltage, 0.01, 100000, "В", false, 7},
    {RangedValue::Capacitance, kLeastCapacitance, kMostCapacitance, "мкФ", false, 8},
    {RangedValue::DiodeDrop, kLeastDiodeDrop, kMostDiodeDrop, "В"},
}};

// Each entry stands at the place its name gives.
constexpr bool EntriesInOrder() {
  for (std::size_t i = 0; i < kValueRanges.size(); ++i)
    if (static_cast<std::size_t>(kValueRanges[i].value) != i) return false;
  return true;
}
static_assert(EntriesInOrder());

constexpr const ValueRange& RangeOf(RangedValue value) {
  return kValueRanges[static_cast<std::size_t>(value)];
}

// Whether the value lies in the range, its ends included; 0 where the range takes it.
bool InRange(const ValueRange& range, double value);
// The range as the messages give it, in UTF-8: "от 1 до 1000 мм",
// "0 или от 0.0001 до 1000 А".
std::string RangeText(const ValueRange& range);

}  // namespace engine
