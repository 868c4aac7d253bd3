#pragma once
// "vitkomer capacity": what the core of a design file can deliver, its
// secondaries' currents taken as the shares of the load.
#include <iosfwd>
#include <optional>
#include <string>

struct CapacityOptions {
  std::string file;  // "" or "-": standard input
  bool json = false;
  std::optional<double> maxDropPercent;  // also limit the largest drop to this
  std::string maxDropText;               // as written, for the text
  std::optional<double> maxRise;         // K, also limit the temperature rise to this
  std::string maxRiseText;               // as written, for the text
  bool fullLoad = false;  // the secondaries wound with their turns for full load at every load
};

// in: standard input, as LoadDesignFile reads it.
int RunCapacity(const CapacityOptions& options, std::istream* in, std::ostream& out,
                std::ostream& err);
