#pragma once
// Every variable of a design, in one record shared by all stages. Values
// outlive a design cycle: each prompt of the next cycle offers them again.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// A core shape by its item in the shape menu. coreShape keeps the chosen one
// as a number like every other value of the design.
using ShapeCode = int;
constexpr ShapeCode kLaminatedShape = 1;  // Ш-shaped, laminated
constexpr ShapeCode kRodShape = 2;        // Г-shaped, laminated
constexpr ShapeCode kArmouredShape = 3;   // tape-wound with a window
constexpr ShapeCode kRingShape = 4;       // tape-wound ring, no window

// Per-winding arrays are indexed 1..100 like the windings; element 0 is unused.
using WindingArray = std::array<double, 101>;

struct DesignState {
  int materialChoice = 0;
  int windingCount = 0;
  int windingIndex = 0;
  double Bm = 0;
  double stackingFactor = 0;
  double laminationThickness = 0;
  double windowFillFactor = 0;
  double frequency = 0;
  double currentDensity = 0;
  double totalSecondaryPower = 0;
  double coreShape = 0;
  double coreArea = 0;
  double y = 0;
  double y1 = 0;
  double b = 0;
  double h = 0;
  WindingArray realWireDiameter{};
  WindingArray turns{};
  WindingArray wireDiameter{};
  WindingArray windingPower{};
  WindingArray voltage{};
  WindingArray current{};
  int catalogueRow = 0;
  int powerBand = 0;
  int pageRowOffset = 0;
  std::string customCoreType;
  std::string firstDimensionText;
  std::string windingNumberText;
  double D = 0;
  double d = 0;
  double requiredCoreProduct = 0;
  double bandPower = 0;
  std::uint8_t lastKey = 0;
  bool isCustomCore = false;
  bool placementChecked = false;
  WindingArray turnsPerLayer{};
  WindingArray layerCount{};
  WindingArray windingFill{};
  WindingArray windingBuildUp{};
  double totalFill = 0;
  double totalBuildUp = 0;
  double layerInsulation = 0;
  double bobbinThickness = 0;
  double windingInsulation = 0;

  friend bool operator==(const DesignState&, const DesignState&) = default;
};

// The program's one design; ResetProgramState clears it with the rest of the
// program-wide variables.
extern DesignState designState;

void SetDesignDefaults();

// Runs body(i) with designState.windingIndex = i for i = first..last in
// increasing order, and leaves windingIndex at last, where the later stages
// expect it.
void ForEachWinding(int first, int last, const std::function<void(int)>& body);
