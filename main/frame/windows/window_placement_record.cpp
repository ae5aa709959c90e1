#include "main/frame/windows/window_placement_record.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace WindowPlacementRecord {

namespace {

// Field positions in 32-bit words.
constexpr std::size_t kLength = 0, kShowCommand = 2, kMinPosition = 3, kMaxPosition = 5, kNormal = 7;

void Put(std::string& out, std::size_t word, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) out[word * 4 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int32_t Get(std::string_view in, std::size_t word) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[word * 4 + i])) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string Encode(const Platform::Ui::WindowPlacement& placement) {
  std::string out(kSize, '\0');
  Put(out, kLength, static_cast<std::int32_t>(kSize));
  Put(out, kShowCommand, placement.maximized ? kShowMaximized : kShowNormal);
  // No remembered icon or maximised position.
  for (std::size_t word : {kMinPosition, kMinPosition + 1, kMaxPosition, kMaxPosition + 1}) Put(out, word, -1);
  Put(out, kNormal, placement.normal.left);
  Put(out, kNormal + 1, placement.normal.top);
  Put(out, kNormal + 2, placement.normal.right);
  Put(out, kNormal + 3, placement.normal.bottom);
  return out;
}

std::optional<Platform::Ui::WindowPlacement> Decode(std::string_view record) {
  if (record.size() != kSize) return std::nullopt;
  Platform::Ui::WindowPlacement placement;
  placement.normal = {Get(record, kNormal), Get(record, kNormal + 1), Get(record, kNormal + 2),
                      Get(record, kNormal + 3)};
  if (placement.normal.right <= placement.normal.left || placement.normal.bottom <= placement.normal.top)
    return std::nullopt;
  placement.maximized = Get(record, kShowCommand) == kShowMaximized;
  return placement;
}

Platform::Ui::WindowPlacement FirstPlacement(const Math::RECT& workArea, int minimumWidth, int minimumHeight) {
  const int areaWidth = workArea.right - workArea.left;
  const int areaHeight = workArea.bottom - workArea.top;
  const int width = std::max(areaWidth * 3 / 4, minimumWidth);
  const int height = std::max(areaHeight * 3 / 4, minimumHeight);
  // A work area smaller than the minimum puts the frame at its corner.
  const int left = workArea.left + std::max((areaWidth - width) / 2, 0);
  const int top = workArea.top + std::max((areaHeight - height) / 2, 0);
  Platform::Ui::WindowPlacement placement;
  placement.normal = {left, top, left + width, top + height};
  return placement;
}

Math::RECT OntoScreens(const Math::RECT& rect, const std::vector<Math::RECT>& workAreas) {
  const auto overlaps = [&](const Math::RECT& area) {
    return std::min(rect.right, area.right) > std::max(rect.left, area.left) &&
           std::min(rect.bottom, area.bottom) > std::max(rect.top, area.top);
  };
  if (workAreas.empty() || std::any_of(workAreas.begin(), workAreas.end(), overlaps)) return rect;
  // The nearest area: the least distance between the rectangle and it, each way.
  const auto gap = [](long low, long high, long areaLow, long areaHigh) {
    return high <= areaLow ? areaLow - high : (low >= areaHigh ? low - areaHigh : 0L);
  };
  const auto distance = [&](const Math::RECT& area) {
    const long dx = gap(rect.left, rect.right, area.left, area.right);
    const long dy = gap(rect.top, rect.bottom, area.top, area.bottom);
    return dx * dx + dy * dy;
  };
  const Math::RECT& area =
      *std::min_element(workAreas.begin(), workAreas.end(),
                        [&](const Math::RECT& a, const Math::RECT& b) { return distance(a) < distance(b); });
  const long width = rect.right - rect.left, height = rect.bottom - rect.top;
  const long left = std::max<long>(area.left, std::min<long>(rect.left, area.right - width));
  const long top = std::max<long>(area.top, std::min<long>(rect.top, area.bottom - height));
  return {static_cast<decltype(rect.left)>(left), static_cast<decltype(rect.top)>(top),
          static_cast<decltype(rect.left)>(left + width), static_cast<decltype(rect.top)>(top + height)};
}

}  // namespace WindowPlacementRecord
