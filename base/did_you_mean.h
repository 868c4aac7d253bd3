#pragma once
// The names nearest one that is not known, for the refusal that names it.
#include <string>
#include <string_view>
#include <vector>

// What a refusal of a name adds for the names nearest the one typed
// (engine::NearestNames): "; может быть, «secondary»?", with two or three
// names "«A» или «B»", "«A», «B» или «C»"; empty when none is near.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names);
// The same for names already chosen.
std::string MayBe(const std::vector<std::string>& names);
