#pragma once
// The design as one JSON document: the inputs as understood and every
// quantity the result screens show. Texts are UTF-8.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/file_design.h"
#include "engine/core_advice.h"

// The file's inputs; with placement inputs, the wire diameters the placement
// check of the design used, when it has run (design may be null).
nlohmann::json InputsJson(const DesignFile& file, const FileDesign* design);
// Winding k (0 the primary) of a design whose core passed; with the
// placement figures once the placement check has run.
nlohmann::json WindingJson(const FileDesign& design, std::size_t k);
// The computed design, a core that passed.
nlohmann::json ResultsJson(const FileDesign& design);
// The "fault" member of a core's object, by why it does not carry the design:
// "product", "ratio", "fill", "voltage" or "drop"; "" for a core that does.
const char* ShortfallWord(engine::CoreShortfall shortfall);
// The bound a current density sized for a rise met: "low", "high", or null
// inside its range.
nlohmann::json DensityBoundJson(engine::DensityBound bound);
// The text line that tells the current density sized for a rise and the
// rise it gives (none known: nothing said of it), UTF-8, without line end.
std::string RiseSizingLine(const engine::DesignFactors& factors, double rise, std::optional<double> riseFound);
// The largest drop an option allows, as the texts say it, UTF-8: "0" for 0.
std::string PercentText(double percent);
// The document as printed, indented by two; a text that is no UTF-8, which
// none of the program's should be, is printed with replacement characters
// instead of ending the command.
std::string JsonText(const nlohmann::json& document);
