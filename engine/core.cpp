#include "engine/core.h"

#include <algorithm>
#include <string_view>

#include "engine/cp866.h"
#include "engine/number_format.h"

namespace engine {

namespace {

// Typed decimals are stored in binary, so an exact ratio of 3 can come out a
// hair above it (8.4 / 2.8). The margin lies far below any ratio above 3
// that five typed characters can make.
constexpr Extended kRatioMargin = 1e-12L;

// The designation of a catalogue row with the given first dimension; a row
// outside the catalogue names no core: no family, no dimensions.
std::string DesignationOfRow(int row, std::string_view firstDimension) {
  const CatalogueReading& reading = CatalogueReadingOfRow(row);
  const std::string_view tail = IsCatalogueRow(row) ? reading.designationTail.view() : "/-";
  std::string designation;
  designation.reserve(reading.family.size() + firstDimension.size() + tail.size());
  return designation.append(reading.family).append(firstDimension).append(tail);
}

}  // namespace

bool IsRing(const Core& core) { return core.shape == kRingShape; }

Core ReadCatalogueRow(Core core) {
  const CatalogueReading& row = CatalogueReadingOfRow(core.catalogueRow);
  core.firstDimensionText = row.firstDimension.view();
  if (IsRing(core)) {
    core.d = row.number(1);
    core.D = row.number(2);
    core.b = row.number(3);
  } else {
    core.y = row.number(1);
    core.y1 = row.number(2);
    core.b = row.number(3);
    core.h = row.number(4);
  }
  core.area = CoreArea(core);
  return core;
}

double CoreArea(const Core& core) {
  if (IsRing(core)) return static_cast<double>((((Extended{core.D} - core.d) * core.b) / 100) / 2);
  return static_cast<double>((Extended{core.y} * core.y1) / 100);
}

Core CatalogueCore(int row) {
  Core core;
  core.shape = ShapeOfRow(row);
  core.catalogueRow = row;
  return ReadCatalogueRow(core);
}

Core CustomWindowCore(const std::string& type, double y, double y1, double b, double h) {
  Core core;
  core.shape = kLaminatedShape;
  core.custom = true;
  core.customType = type;
  core.y = y;
  core.y1 = y1;
  core.b = b;
  core.h = h;
  core.area = CoreArea(core);
  return core;
}

Core CustomRingCore(const std::string& type, double d, double D, double b) {
  Core core;
  core.shape = kRingShape;
  core.custom = true;
  core.customType = type;
  core.d = d;
  core.D = D;
  core.b = b;
  core.area = CoreArea(core);
  return core;
}

bool CustomDimensionAccepted(double value) { return value > 0; }

bool StackTooThick(double y, double y1) { return Extended{y1} / y > 3 * (1 + kRatioMargin); }

bool OuterDiameterBelowInner(double D, double d) { return D < d; }

// mm⁴ become cm⁴ by dividing by 10000: one rounding instead of a product with
// a rounded 0.0001.
Extended WindowCoreProduct(const Core& core) {
  return (((Extended{core.y} * core.y1) * core.b) * core.h) / 10000;
}

Extended TripleRingProduct(const Core& core) {
  return ((((Extended{core.D} - core.d) * core.d) * core.d) * core.b) / 10000;
}

Extended RingCoreProduct(const Core& core) { return TripleRingProduct(core) / 3; }

Extended CoreProduct(const Core& core) {
  return IsRing(core) ? RingCoreProduct(core) : WindowCoreProduct(core);
}

std::string CoreDesignation(const Core& core) {
  if (core.custom) {
    const std::string head = "нестандартный "_cp + core.customType;
    if (IsRing(core))
      return head + FormatReal(core.d) + "/" + FormatReal(core.D) + "-" + FormatReal(core.b);
    return head + FormatReal(core.y) + "/" + FormatReal(core.y1) + "-" + FormatReal(core.b);
  }
  return DesignationOfRow(core.catalogueRow, core.firstDimensionText);
}

std::string CatalogueDesignation(int row) {
  return DesignationOfRow(row, CatalogueReadingOfRow(row).firstDimension.view());
}

}  // namespace engine
