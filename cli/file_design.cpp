/*
 * Works a parsed design file into a FileDesign and derives the result rows, the secondary power,
 * the winding data inputs and the heat from it. The file becomes a request, the request gives the
 * factors, and these give the core's verdict. Only a core that passes goes on to windings, heat
 * and placement; for another, those members keep their defaults. The functions after DesignOfFile
 * read the finished record, except that the full-load ones rewind it from the file's request.
 */
#include "cli/file_design.h"

#include "engine/capacity.h"
#include "engine/catalogue.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/placement.h"

engine::DesignFactors FactorsOfFile(const DesignFile& file) {
  const engine::DesignRequest request = RequestOfFile(file);
  // Sized for a rise on the file's core; cores without one sizes on each of its own.
  const bool haveCore = file.coreKind != CoreKind::Catalogue || engine::IsCatalogueRow(file.catalogueRow);
  // With neither a rise nor a core to size on, the request alone gives the factors. A file without
  // a valid catalogue row, window or ring thus never reaches CoreOfFile here.
  if (request.rise && haveCore) return engine::FactorsOnCore(CoreOfFile(file), request);
  return engine::ComputeDesignFactors(engine::DesignInputsOf(request));
}

FileDesign DesignOfFile(const DesignFile& file) { return DesignOfFile(file, FactorsOfFile(file)); }

// For a caller that already has the factors, as FiguresPrintable does; they must come from the
// same file, since the request is built from it again.
FileDesign DesignOfFile(const DesignFile& file, const engine::DesignFactors& factors) {
  FileDesign design;
  design.core = CoreOfFile(file);
  const engine::DesignRequest request = RequestOfFile(file);
  if (engine::HasDcSecondaries(request)) {
    // The factors follow the DC secondaries' AC figures, which the core's
    // resistances give: the method works them on the core.
    design.worked = engine::WorkDesignOnCore(design.core, request, factors);
    // Replaces the caller's factors, so later steps must read design.factors and not the
    // parameter.
    design.factors = design.worked.factors;
    design.verdict = design.worked.verdict;
    if (!design.verdict.passes) return design;
  } else {
    design.factors = factors;
    // Without DC secondaries the factors do not depend on the core's resistances, so the verdict
    // comes first and a rejected core leaves worked empty.
    design.verdict = engine::CheckCore(design.core, design.factors.requiredCoreProduct);
    if (!design.verdict.passes) return design;
    // The windings, their winding data and heat as the adviser works them on this core.
    design.worked = engine::WorkDesignOnCore(design.core, request, design.factors);
  }
  // Must precede the two copies below, which take the turns as worked holds them at that moment.
  engine::SettleOwnFullLoadTurns(design.core, request, design.worked);
  design.windings = design.worked.windings;
  design.heat = HeatOfWorked(design.worked, design);
  if (!request.placement) return design;

  design.laid = engine::LayWindings(design.core, *request.placement, design.windings);
  // A ring stops here with placement and fill empty; its figures are in laid.
  if (engine::IsRing(design.core)) return design;
  design.placement = engine::PlacementInputsOf(design.core.h, design.core.b, *request.placement, design.windings);
  // fill is set only together with placement, and ResultsOf relies on that when it tests fill
  // alone and then reads placement.
  if (design.placement) design.fill = engine::ComputeWindowFill(*design.placement);
  return design;
}

// Takes only the core and the factors from design, so it can run while DesignOfFile is still
// filling the record, or with a rewound worked in place of the design's own.
engine::HeatFigures HeatOfWorked(const engine::DesignOnCore& worked, const FileDesign& design) {
  if (worked.heat) return *worked.heat;
  engine::HeatFigures massOnly;
  massOnly.coreMass = engine::CoreMass(design.core, design.factors.stackingFactor);
  return massOnly;
}

Results ResultsOf(const FileDesign& design) {
  Results r;
  r.coreDesignation = engine::CoreDesignation(design.core);
  r.Bm = design.factors.Bm;
  r.currentDensity = design.factors.currentDensity;
  for (std::size_t k = 0; k < design.windings.size(); ++k) {
    const engine::ComputedWinding& w = design.windings[k];
    // The three zeros stay when no placement was checked; placementChecked tells them from worked
    // figures.
    ResultRow row{w.voltage, w.current, w.turns, w.wireDiameter, 0, 0, 0};
    if (design.fill) {
      row.realWireDiameter = design.placement->realWireDiameter[k];
      row.layerCount = design.fill->windings[k].layerCount;
      row.fill = design.fill->windings[k].fill;
    } else if (design.laid && design.laid->hole) {
      row.realWireDiameter = design.laid->given.realWireDiameters[k];
      row.layerCount = design.laid->hole->windings[k].layers.wholeLayers;
      row.fill = design.laid->hole->windings[k].holeShare;
    }
    r.windings.push_back(row);
  }
  r.placementChecked = design.fill.has_value() || (design.laid && design.laid->hole);
  r.ringHole = design.laid && design.laid->hole;
  if (design.fill) r.totalFill = design.fill->totalFill;
  if (r.ringHole) r.totalFill = design.laid->hole->holeFill;
  // secondary counts from 0 while the rows count windings from 1 with the primary first, so the
  // first secondary, 0, is shown as 2.
  for (const engine::RectifierOutcome& rectifier : design.worked.rectifiers)
    r.rectifiers.push_back({static_cast<int>(rectifier.secondary) + 2, rectifier.load, rectifier.turns});
  return r;
}

double SecondaryPowerOf(const FileDesign& design) {
  std::vector<engine::Secondary> secondaries;
  // Starts at 1 because entry 0 is the primary.
  for (std::size_t k = 1; k < design.windings.size(); ++k)
    secondaries.emplace_back(design.windings[k].voltage, design.windings[k].current);
  return engine::TotalSecondaryPower(secondaries);
}

engine::WindingDataInputs WindingDataInputsOf(const FileDesign& design) {
  engine::WindingDataInputs inputs{design.core, design.windings, std::nullopt};
  if (design.laid) inputs.placement = engine::PlacedWindingsOf(*design.laid);
  // The copper as warm as the design's heat balance runs it.
  if (design.worked.windingData) inputs.windingTemperature = design.worked.windingData->windingTemperature;
  return inputs;
}

engine::HeatFigures HeatOf(const DesignFile& file, const FileDesign& design, bool fullLoadTurns) {
  // Where no turns reach full load the design's own turns are worked, as the table keeps them.
  return fullLoadTurns ? HeatOfWorked(FullLoadDesignOf(file, design), design) : design.heat;
}

engine::DesignOnCore FullLoadDesignOf(const DesignFile& file, const FileDesign& design) {
  engine::DesignRequest request = RequestOfFile(file);
  // Set whatever the file asked for; request is a local copy, and design keeps its own turns.
  request.fullLoadTurns = true;
  return engine::RewoundForFullLoad(design.core, request, design.worked);
}
