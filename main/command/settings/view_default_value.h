#pragma once
// One default of the document view in the settings: a number 0 to 4 under a node of the
// program's settings key.

#include <string_view>

namespace Command {

// The stored number; 1 when it is missing, unreadable or outside 0 to 4.
int LoadViewDefault(std::wstring_view node, std::wstring_view value);
// Stores the number; a failure is dropped.
void SaveViewDefault(std::wstring_view node, std::wstring_view value, int number);

}  // namespace Command
