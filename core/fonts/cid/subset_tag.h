#pragma once
// The six capital letters before "+" in the name of a subset font, from the CIDs it uses: a DJB2
// hash over the CIDs in ascending order, written in base 26, least significant letter first.

#include <cstdint>
#include <set>
#include <string>

namespace Core {

std::string MakeSubsetTag(const std::set<std::uint32_t>& usedCids);

}  // namespace Core
