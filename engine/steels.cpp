/*
 * Holds the menu texts and the flux densities, tied by one index, so a steel keeps the same
 * position in both tables.
 */
#include "engine/steels.h"

#include "engine/cp866.h"

namespace engine {

const std::array<std::string_view, kSteelCount + 1> steelNames{
    "", "Э41,Э43"_cpv, "Э310 из пластин"_cpv, "Э310 ленточный"_cpv};

const std::string_view otherMaterialName = "Другое..."_cpv;

// Material 2 in band 3 reads 1.41.
const std::array<std::array<double, 8>, kSteelCount + 1> inductionTable{{
    {},
    {{0, 1.20, 1.22, 1.25, 1.30, 1.35, 1.45, 1.55}},  // Э41, Э43
    {{0, 1.36, 1.37, 1.41, 1.45, 1.50, 1.65, 1.75}},  // Э310, plates
    {{0, 1.50, 1.54, 1.58, 1.62, 1.65, 1.70, 1.75}},  // Э310, tape
}};

}  // namespace engine
