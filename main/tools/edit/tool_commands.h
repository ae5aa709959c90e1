#pragma once
// The commands the edit tools run or offer, by their numbers in the command table.

#include "main/command/command_ids.h"

namespace Tools {

inline constexpr int kEditModeCommand = CommandId::kEditMode;
inline constexpr int kSaveCommand = CommandId::kSaveFile;

}  // namespace Tools
