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

// A dimension field of the catalogue as a number: leading blanks skipped, a
// decimal comma read as the point. Anything that is not digits with at most
// one point gives 0.
double CatalogueNumber(std::string_view field) {
  const std::string text = WithDecimalPoint(field);
  const auto start = std::min(text.find_first_not_of(' '), text.size());
  return ParseDecimal(std::string_view(text).substr(start)).value_or(0);
}

// A catalogue dimension as a plain number text; the later rows write their
// fractions with a comma.
std::string CatalogueDimension(std::string_view field) {
  return KeepDigitsAndPoint(WithDecimalPoint(field));
}

}  // namespace

bool IsRing(const Core& core) { return core.shape == kRingShape; }

Core ReadCatalogueRow(Core core) {
  const CatalogueEntry& row = coreCatalogue[static_cast<std::size_t>(core.catalogueRow)];
  core.firstDimensionText = KeepDigitsAndPoint(row.field(1));
  const double first = CatalogueNumber(core.firstDimensionText);
  if (IsRing(core)) {
    core.d = first;
    core.D = CatalogueNumber(row.field(2));
    core.b = CatalogueNumber(row.field(3));
  } else {
    core.y = first;
    core.y1 = CatalogueNumber(row.field(2));
    core.b = CatalogueNumber(row.field(3));
    core.h = CatalogueNumber(row.field(4));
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
  // Row 0 is the empty entry; a row outside the catalogue names no core.
  const bool known = IsCatalogueRow(core.catalogueRow);
  const CatalogueEntry& row = coreCatalogue[known ? static_cast<std::size_t>(core.catalogueRow) : 0];
  return familyOfRow(core.catalogueRow) + core.firstDimensionText + "/" +
         CatalogueDimension(row.field(2)) + "-" + CatalogueDimension(row.field(3));
}

}  // namespace engine
