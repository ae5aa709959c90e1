#pragma once
// The four page-margin presets of the page-margin command, keyed by its command ids; margins in
// inches (the command multiplies them by 72).

#include <span>

namespace Core {

struct MarginPreset {
  int index = 0;
  int key = 0;
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool operator==(const MarginPreset&) const = default;
};

std::span<const MarginPreset> MarginPresets();
// A copy of the preset with that key; all zeros when none has it.
MarginPreset GetMarginPreset(int key);

}  // namespace Core
