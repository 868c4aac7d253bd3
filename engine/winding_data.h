#pragma once
// What each winding takes in copper: the standard wire to buy, its length,
// resistance, mass and loss, and how far each secondary sags under full
// load. A first estimate: no skin effect, no core losses, and on a ring core
// a turn as long as one on the bare ring.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/placement.h"
#include "engine/wire_table.h"

namespace engine {

// °C: the copper's temperature when nothing tells how hot the windings run.
constexpr double kRatedWindingTemperature = 75;

// Ω: annealed copper of resistance20 at 20 °C warmed to a temperature in °C.
double CopperResistanceAt(double resistance20, double temperature);

// One computed winding, as the result table shows it.
struct ComputedWinding {
  double voltage = 0;       // V
  double current = 0;       // A, the computed one for the primary
  double turns = 0;         // –, with their fraction
  double wireDiameter = 0;  // mm, computed
};

// The turns a winding takes for each volt, the same for every winding of one
// core and flux density; nothing for a winding of 0 V.
std::optional<double> TurnsPerVolt(const ComputedWinding& winding);

// The build-ups of a placement check that has run.
struct PlacedWindings {
  double bobbinThickness = 0;   // mm
  std::vector<double> buildUp;  // mm, radial, per winding, primary first
  // A ring's: each winding's mean turn as laid layer by layer, mm.
  std::vector<double> meanTurns;
  // A placement given: each winding's real diameter in its insulation, mm,
  // within which its wire to buy is chosen; empty for an assumed placement.
  std::vector<double> realWireDiameters;
  int enamelGrade = kStartEnamelGrade;
};

struct WindingDataInputs {
  Core core;
  std::vector<ComputedWinding> windings;  // primary first
  // A window core's turns lie on these build-ups; without them, on those of
  // the placement prompts' first offers with each winding wound of its
  // standard wire's grade 2 overall diameter.
  std::optional<PlacedWindings> placement;
  // °C, the temperature the copper's resistance and loss are taken at.
  double windingTemperature = kRatedWindingTemperature;
};

struct WindingFigures {
  // Nothing above the thickest size, or with a real diameter below the
  // thinnest size's overall one.
  std::optional<EnamelledWire> standardWire;
  // mm, the standard wire's largest overall diameter of the grade wound
  // (grade 2 without a given placement).
  std::optional<double> overallDiameter;
  // mm: the standard wire's nominal; without one the computed diameter, or
  // within a real diameter that diameter over 1.1.
  double conductorDiameter = 0;
  // The wire lies within the real diameter of a given placement.
  bool withinRealDiameter = false;
  // Within the real diameter, a conductor thinner than the computed one;
  // currentDensity is the one it runs at.
  bool thinnerThanComputed = false;
  double currentDensity = 0;     // A/mm²
  double meanTurn = 0;           // mm
  double length = 0;             // m
  double crossSection = 0;       // mm²
  double resistance20 = 0;       // Ω at 20 °C
  double resistance75 = 0;       // Ω at 75 °C
  double resistanceHot = 0;      // Ω at the winding temperature of the inputs
  double copperMass = 0;         // g
  double copperLoss = 0;         // W at the winding temperature
  double wholeTurns = 0;         // –, the turns the figures are for
  // Secondaries only, and only with primary turns (engine/load_regulation.h):
  // the voltage without load and at full load with the whole primary current
  // flowing, the drop and the regulation in % (SecondaryUnderLoad), and the
  // whole turns that would give the rated voltage at full load, none when no
  // number of turns does.
  std::optional<double> noLoadVoltage;    // V
  std::optional<double> fullLoadVoltage;  // V
  std::optional<double> dropPercent;
  std::optional<double> regulationPercent;
  std::optional<double> fullLoadTurns;    // –
  // Rated above 0 V with 0 whole turns: its voltage is too small for this
  // core's turns.
  bool noTurns = false;
  // Rated above 0 V, wound with turns, and at 0 V or below at full load: the
  // windings' resistance is too high for this core.
  bool collapses = false;
};

struct WindingData {
  bool meanTurnEstimated = false;        // ring core: a turn on the bare ring
  double windingTemperature = kRatedWindingTemperature;  // °C, of resistanceHot and the losses
  // True when the heat balance gave that temperature, false for the rated 75 °C.
  bool warmedByBalance = false;
  // True when the turns for full load did not settle (SettleFullLoadTurns):
  // then no secondary has any.
  bool fullLoadTurnsUnsettled = false;
  std::vector<WindingFigures> windings;  // windings[0] is winding 1, the primary
  double copperMassTotal = 0;            // g
  double copperLossTotal = 0;            // W
};

// Ω of one turn of the winding, its wire and mean turn held, at a
// temperature in °C.
double TurnResistance(const WindingFigures& winding, double temperature);

// The figures of every winding. Nothing when a window core without a
// placement leaves no height for the first offer of the bobbin.
std::optional<WindingData> ComputeWindingData(const WindingDataInputs& inputs);

// Its pieces, for a search at many loads that works again only the windings
// whose wire or turn changed. mm: a turn of each winding on a window core,
// round the limb and the bobbin through the middle of the winding, which lies
// on those wound before it.
std::vector<double> WindowMeanTurns(const Core& core, const PlacedWindings& placed, std::size_t count);
// A winding's copper of a conductor diameter, mm, of whole turns of a mean
// turn, mm: its length, m, cross-section, mm², and resistance at 20 °C, Ω.
struct WindingCopper {
  double length = 0;
  double crossSection = 0;
  double resistance20 = 0;
};
WindingCopper WindingCopperOf(double conductorDiameter, double wholeTurns, double meanTurn);
// W: a current, A, through a resistance, Ω.
double CopperLoss(double current, double resistance);

// The windings with every secondary rewound with its whole turns for full
// load (WindingFigures::fullLoadTurns), the primary as it is; nothing when a
// secondary has none or the data has no voltages under load.
std::optional<std::vector<ComputedWinding>> WoundForFullLoad(const std::vector<ComputedWinding>& windings,
                                                            const WindingData& data);

// ComputeWindingData gives each secondary the turns for full load with the
// others as wound. Wound with them, a winding is longer, lies thicker under
// the windings after it and warms the coil, so they are worked again with
// every secondary wound with its own, round after round, until none
// changes: then each gives at least its voltage at full load wound so.
enum class FullLoadTurnsState {
  Settled,      // every secondary has its turns, and wound with them reaches its voltage
  Unreachable,  // some secondary reaches its voltage with no number of turns
  Unsettled,    // the turns still change after the last round: none has any
};
constexpr int kMostFullLoadRounds = 50;
struct SettledFullLoadTurns {
  FullLoadTurnsState state = FullLoadTurnsState::Settled;
  std::vector<std::optional<double>> turns;  // per winding, the primary's none
  // When settled: the windings wound with them, and the data of those.
  std::vector<ComputedWinding> wound;
  std::optional<WindingData> woundData;
};
// The winding data of the windings wound with some turns, as the caller
// places and warms them; nothing when it has none.
using WindingDataOfTurns = std::function<std::optional<WindingData>(const std::vector<ComputedWinding>&)>;
// From own, the data of windings, round after round, at most
// kMostFullLoadRounds of them.
SettledFullLoadTurns SettleFullLoadTurns(const std::vector<ComputedWinding>& windings, const WindingData& own,
                                         const WindingDataOfTurns& dataOf);
// data with the turns settled in place of its own.
void TakeFullLoadTurns(WindingData& data, const SettledFullLoadTurns& settled);
// The data of the windings wound with turns on the core as inputs wind them:
// with given, placed by the placement check with those inputs; without it as
// the winding data assumes.
std::optional<WindingData> WindingDataWoundWith(const WindingDataInputs& inputs,
                                                const std::optional<GivenPlacement>& given,
                                                const std::vector<ComputedWinding>& windings);

// The build-ups a placement check found, as the winding data takes them.
PlacedWindings PlacedWindingsOf(double bobbinThickness, const WindowFill& fill);

// The copper of the wire that lies within a real diameter of an enamel
// grade: the standard size's nominal diameter, the real diameter over 1.1
// without one.
double ConductorDiameterWithin(double realWireDiameter, int enamelGrade);
// The copper of a wire of this cross-section (mm²) and length (m), g.
double CopperMass(double crossSection, double length);
// The allowance for the bends of a winding's wire, over its length.
inline constexpr double kBendAllowance = 1.05;
// The wire a winding takes with its two leads, m: (length + 2 × lead) ×
// 1.05, the length in m and each lead in mm.
double LengthWithLeads(double length, double lead);

// A design's windings as the placement inputs given lay them on its core,
// window or ring.
struct LaidWindings {
  bool ring = false;
  // The inputs, each real diameter resolved (an offer where none was given).
  GivenPlacement given;
  std::optional<WindowFill> window;  // the method's fill, its layers fractional
  std::optional<RingFill> hole;
  std::vector<WholeLayers> wholeLayers;  // per winding, primary first
  double wholeLayerFill = 0;  // %: a window's with whole layers, a ring's hole
  bool fits = false;             // by the method's fill, or the ring's hole
  bool fitsWholeLayers = false;  // with whole layers
};

// Nothing when a window's bobbin leaves it no height, or a ring's wrap no hole.
std::optional<LaidWindings> LayWindings(const Core& core, const GivenPlacement& given,
                                        const std::vector<ComputedWinding>& windings);
// The laid windings as the winding data takes them: the build-ups, a
// ring's mean turns and the real diameters the wires lie within.
PlacedWindings PlacedWindingsOf(const LaidWindings& laid);
// The ring's placement inputs for these windings, a real diameter left out
// the offer of its prompt.
RingPlacementInputs RingPlacementInputsOf(const Core& core, const GivenPlacement& given,
                                          const std::vector<ComputedWinding>& windings);

// The diameter a winding is assumed wound with when no real one is given:
// the grade 2 overall diameter of its standard wire, the computed diameter
// above the thickest size.
double AssumedOverallDiameter(double wireDiameter);
// The placement check's inputs for these windings in a window of height h
// and width b: a real diameter left out is the offer of its prompt, for every
// winding alike. Nothing when the bobbin leaves no window height.
std::optional<PlacementInputs> PlacementInputsOf(double windowHeight, double windowWidth,
                                                 const GivenPlacement& given,
                                                 const std::vector<ComputedWinding>& windings);
// The placement the winding data assumes without a placement check: the
// placement prompts' first offers, each winding of its assumed overall
// diameter. Nothing when the window leaves no height for that bobbin.
std::optional<PlacementInputs> AssumedPlacement(const Core& core,
                                                const std::vector<ComputedWinding>& windings);

}  // namespace engine
