#pragma once
// "vitkomer cores": the catalogue cores that carry the windings of a design
// file, smallest core product first.
#include <iosfwd>
#include <string>
#include <vector>

enum class CoreShapeFilter { All, Window, Ring };

struct CoresOptions {
  std::string file;  // "" or "-": standard input
  CoreShapeFilter shape = CoreShapeFilter::All;
  bool all = false;  // list the failing cores too
  bool json = false;
};

// in: standard input, as LoadDesignFile reads it.
int RunCores(const CoresOptions& options, std::istream* in, std::ostream& out, std::ostream& err);

enum class CoreFault { None, Product, StackRatio };

struct CoreVerdict {
  int row = 0;
  std::string designation;  // UTF-8
  double coreProduct = 0;
  double requiredCoreProduct = 0;
  CoreFault fault = CoreFault::None;
};

struct DesignFile;

// The core check of every catalogue core of the shapes asked for, with the
// design file's inputs, sorted by core product (catalogue order on ties).
std::vector<CoreVerdict> CheckCatalogueCores(const DesignFile& file, CoreShapeFilter shape);
