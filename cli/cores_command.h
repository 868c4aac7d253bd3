#pragma once
// "vitkomer cores": the catalogue cores that carry the windings of a design
// file, smallest core product first: the core check, the fill of the window
// or the ring's hole, the largest drop and the copper loss of each.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core_advice.h"

enum class CoreShapeFilter { All, Window, Ring };

struct CoresOptions {
  std::string file;  // "" or "-": standard input
  CoreShapeFilter shape = CoreShapeFilter::All;
  bool all = false;  // list the failing cores too, with the reason
  bool json = false;
  std::optional<double> maxDropPercent;  // keep only cores whose largest drop is at most this
  std::string maxDropText;               // as written, for the listing
  std::optional<double> maxRise;         // K, keep only cores whose temperature rise is at most this
  std::string maxRiseText;               // as written, for the listing
  bool fullLoad = false;  // the secondaries wound with their turns for full load
};

// in: standard input, as LoadDesignFile reads it.
int RunCores(const CoresOptions& options, std::istream* in, std::ostream& out, std::ostream& err);

struct AdvisedCore {
  int row = 0;
  std::string designation;  // UTF-8
  engine::DesignOnCore design;
  engine::CoreShortfall shortfall = engine::CoreShortfall::None;
};

struct DesignFile;

// Every catalogue core of the shapes asked for with the design file's
// windings, sorted by core product (catalogue order on ties).
std::vector<AdvisedCore> AdviseCatalogueCores(const DesignFile& file, CoreShapeFilter shape,
                                              std::optional<double> maxDropPercent,
                                              std::optional<double> maxRise = std::nullopt,
                                              bool fullLoad = false);
