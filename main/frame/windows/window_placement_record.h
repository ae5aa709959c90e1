#pragma once
// The main window's placement as the 44-byte "Window Position" record: length, flags, show
// command, minimised and maximised positions, then the normal rectangle, each a little-endian
// 32-bit number. Only a maximised frame is stored as such: every other state comes back normal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/frame_window.h"

namespace WindowPlacementRecord {

inline constexpr std::size_t kSize = 44;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMaximized = 3;

std::string Encode(const Platform::Ui::WindowPlacement& placement);
// Nothing for data of any other length, or a rectangle that is empty.
std::optional<Platform::Ui::WindowPlacement> Decode(std::string_view record);

// Where the frame opens when no record is kept: three quarters of the work area each way, centred
// on it, and never below the frame's minimum size.
Platform::Ui::WindowPlacement FirstPlacement(const Math::RECT& workArea, int minimumWidth, int minimumHeight);

// A rectangle that shows on none of the work areas (a screen that was there when it was saved)
// moved onto the nearest one, whole where it fits, else from its top-left corner; one that shows
// on some screen, or no screens at all, leave it as it is.
Math::RECT OntoScreens(const Math::RECT& rect, const std::vector<Math::RECT>& workAreas);

}  // namespace WindowPlacementRecord
