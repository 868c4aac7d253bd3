#pragma once
// What a design wastes and how hot it runs, from the user's own steel data,
// stated as a data sheet states it:
//
//   specific loss   p = P · (Bm/B)^β · (f/F)^α            W/kg, α 1.5 and β 2 unless given
//   core mass       m = V · 7.65 g/cm³, V the steel's volume (CoreSteelVolume)
//   core loss       Pc = k_b · m · p                       k_b the building factor, 1.15
//   efficiency      η = ΣU·I / (ΣU·I + Pcu + Pc)           Pcu the copper loss when warm
//   temperature rise: Pc + Pcu = S · (h_c + h_r) · ΔT, solved for ΔT, with
//     h_c = 1.42 · (ΔT / l)^0.25                            laminar free convection in air
//     h_r = ε·σ·(Ts⁴ − Ta⁴)/(Ts − Ta)                       ε 0.9, Ts = Ta + ΔT, in K
//   S the outer surface of the wound transformer (WindowCoreSurface,
//   WoundRingSurface), l its height.
//
// Left out: the magnetising current and its copper loss, the hot-spot inside
// the coil (ΔT is the mean rise of the surface), an enclosure round the
// transformer, and the loss of the steel beyond the one
// scaling law between the data sheet's point and the design's.
#include <optional>
#include <span>
#include <string_view>

#include "engine/core.h"
#include "engine/load_regulation.h"
#include "engine/placement.h"
#include "engine/winding_data.h"

namespace engine {

constexpr double kSteelDensity = 7.65;            // g/cm³, silicon steel
constexpr double kDataSheetFrequency = 50;         // Hz, when the data sheet names none
constexpr double kStartFrequencyExponent = 1.5;    // α
constexpr double kStartFluxDensityExponent = 2;    // β
constexpr double kStartBuildingFactor = 1.15;      // –, a built core over the test strip
constexpr double kStartAmbient = 25;               // °C
constexpr double kEmissivity = 0.9;                // –, varnished or painted surfaces
constexpr double kStefanBoltzmann = 5.670374e-8;   // W/(m²·K⁴)
constexpr double kConvectionFactor = 1.42;         // W/(m^1.75·K^1.25), laminar, in air
constexpr double kZeroCelsius = 273.15;            // K

// The loss of a steel at one point, as its data sheet gives it.
struct SteelLossPoint {
  double specificLoss = 0;                     // W/kg, P
  double fluxDensity = 0;                      // T, B
  double frequency = kDataSheetFrequency;      // Hz, F
};

// A grade named by the European convention, "M400-50A": M, the guaranteed
// maximum loss at 50 Hz in hundredths of W/kg (3 or 4 digits), "-", the
// thickness in hundredths of a mm (2 or 3 digits), and the kind: A
// non-oriented, at 1.5 T; P (high permeability) or S grain-oriented, at
// 1.7 T. Nothing for any other text or a loss of 0.
std::optional<SteelLossPoint> GradeLossPoint(std::string_view name);

struct SteelData {
  SteelLossPoint point;
  double frequencyExponent = kStartFrequencyExponent;      // α
  double fluxDensityExponent = kStartFluxDensityExponent;  // β
  double buildingFactor = kStartBuildingFactor;            // k_b
};

// W/kg at flux density Bm in T and frequency in Hz, of the test strip.
double SpecificLoss(const SteelData& steel, double Bm, double frequency);

// The outer length L and height H of a window core in mm: the catalogue
// row's, or 2(y + b) and h + y for a typed core.
double WindowCoreLength(const Core& core);
double WindowCoreHeight(const Core& core);
// cm³ of steel: (L·H − 2·b·h)·y1 of a window core, π/4·(D² − d²)·b of a
// ring, times the stacking factor.
double CoreSteelVolume(const Core& core, double stackingFactor);
// kg.
double CoreMass(const Core& core, double stackingFactor);

// %, ΣU·I / (ΣU·I + losses); nothing when all three are 0.
std::optional<double> Efficiency(double outputPower, double copperLoss, double coreLoss);

// The coil's build-up beyond a window core's stack, in mm: the bobbin and
// every winding's build-up.
double WindowCoilBuildUp(const PlacedWindings& placed);
// The box round core and coil, L × H × (y1 + 2c), its whole surface in cm².
double WindowCoreSurface(const Core& core, double coilBuildUp);
// The build-up of the windings on a ring, in mm: their cross-section
// A = Σ N·d_o² laid as an annulus into the hole, π·c·(d − c) = A, as thick
// on every face as in the hole; up to d/2, a hole filled.
double RingBuildUp(std::span<const RingWinding> windings, double innerDiameter);
// The wound toroid lying on its face, diameters D + 2c and d − 2c, height
// b + 2c: its outer and inner cylinders and both faces, in cm².
double WoundRingSurface(const Core& core, double buildUp);
// The height l of the transformer in mm, for the convection: H of a window
// core standing on its feet, b + 2c of a ring lying on its face.
double TransformerHeight(const Core& core, double buildUp);

// h_c + h_r in W/(m²·K) at a rise in K, for a height in m and an ambient in °C.
double HeatTransfer(double rise, double heightMetres, double ambient);
// The rise in K at which S·h(ΔT)·ΔT carries the loss away, bisected between
// brackets to the last bit of a double (well within 0.01 K); surface in
// cm², height in mm. Nothing when no finite rise does.
std::optional<double> TemperatureRise(double loss, double surface, double heightMillimetres,
                                      double ambient);

// What the heat figures need of a design whose windings have been figured.
struct HeatInputs {
  Core core;
  double stackingFactor = 0;  // –
  double Bm = 0;              // T
  double frequency = 0;       // Hz
  double outputPower = 0;     // VA, ΣU·I of the secondaries
  double copperLoss = 0;      // W, every winding, at the windings' temperature
  double coilBuildUp = 0;     // mm: WindowCoilBuildUp or RingBuildUp
  std::optional<SteelData> steel;
  double ambient = kStartAmbient;  // °C
};

struct HeatFigures {
  double coreMass = 0;                       // kg
  // Only with steel data:
  std::optional<double> coreLoss;            // W
  std::optional<double> efficiency;          // %
  std::optional<double> surface;             // cm²
  std::optional<double> heatTransfer;        // W/(m²·K), at the rise
  std::optional<double> temperatureRise;     // K
  // °C, ambient + rise: the temperature the copper's resistance is taken at.
  std::optional<double> windingTemperature;
};

HeatFigures ComputeHeat(const HeatInputs& inputs);

// °C: the windings' temperature T at which the heat balance and the copper
// agree, T = ambient + ΔT with the copper loss copperLoss20 (at 20 °C) taken
// at T as its resistance is (CopperResistanceAt), to within 0.001 K; the
// inputs' own copper loss is not read. Nothing without steel data or a
// balance.
std::optional<double> WorkingWindingTemperature(HeatInputs inputs, double copperLoss20);

// True when the rise is known and at most maxRise K.
bool RiseAtMost(const HeatFigures& heat, double maxRise);

}  // namespace engine
