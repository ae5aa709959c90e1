#pragma once
// The commands of the ribbon's Custom tab as the settings keep them for the next start: the value
// "Custom Tab", each command id as 4 bytes little-endian in the order of the tab, nothing else (an
// empty tab is an empty value). A value of another length, a missing or unreadable one read as an
// empty list.

#include <vector>

namespace Ribbon {

std::vector<int> LoadCustomTabCommands();
// A failed write is ignored: the tab the user made stays until the program ends.
void SaveCustomTabCommands(const std::vector<int>& commands);

}  // namespace Ribbon
