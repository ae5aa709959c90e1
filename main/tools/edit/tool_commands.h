#pragma once
// The commands the edit tools run or offer, by their numbers in the command table.

namespace Tools {

inline constexpr int kEditModeCommand = 2308;
inline constexpr int kHighlightCommand = 2336;
inline constexpr int kUnderlineCommand = 2766;
inline constexpr int kStrikeOutCommand = 2769;
inline constexpr int kSaveCommand = 57603;

}  // namespace Tools
