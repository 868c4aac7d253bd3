#pragma once
// The design file: one "key = value" a line, UTF-8, "#" starts a comment.
// It holds what the prompts of one design cycle would ask, and a value is
// taken only when its prompt would take it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/catalogue_names.h"
#include "base/design_record.h"
#include "engine/rectifier.h"

// All read every line by the same rules; they differ only in the core and
// in what the secondaries mean.
enum class DesignFileUse {
  Calc,      // one core is required and checked
  Cores,     // every catalogue core is tried: a core line may be left out, and one given is
             // checked like calc's and then left aside
  Capacity,  // as calc; the secondaries give the shares of the load, so they need power
  Screens,   // as calc, for the prompts' offers; current_density and rise are refused, for the screens
             // size by the method's own current density and no prompt takes another
};

struct DesignFileError {
  int line = 0;  // 0 when the file as a whole is at fault
  std::string message;  // UTF-8
};

struct DesignFileResult {
  std::optional<DesignFile> file;
  DesignFileError error;  // meaningful when file is empty
};

DesignFileResult ParseDesignFile(std::string_view utf8Text, DesignFileUse use);

// The design file's name of a rectifier circuit: bridge, centretap or halfwave.
std::string_view CircuitKeyword(engine::RectifierCircuit circuit);

// The words of a value, split at blanks.
std::vector<std::string> ValueWords(std::string_view value);
