/*
 * Holds a fixed table of margins and finds a row by its key.
 */
#include "core/text/margin_presets.h"

#include <algorithm>
#include <array>

namespace Core {

namespace {

// The four measures run left, top, right, bottom; 0.5f comes to 36 after the multiplication by 72.
constexpr std::array<MarginPreset, 4> kPresets{{
    {0, 2607, 1.18f, 0.79f, 0.59f, 0.79f},
    {1, 2608, 0.5f, 0.5f, 0.5f, 0.5f},
    {2, 2609, 0.75f, 1.0f, 0.75f, 1.0f},
    {3, 2610, 2.0f, 1.0f, 2.0f, 1.0f},
}};

}  // namespace

std::span<const MarginPreset> MarginPresets() { return kPresets; }

MarginPreset GetMarginPreset(int key) {
  const auto found =
      std::find_if(kPresets.begin(), kPresets.end(), [key](const MarginPreset& p) { return p.key == key; });
  // Index 0 also belongs to the first preset, so a miss shows in the key.
  return found == kPresets.end() ? MarginPreset{} : *found;
}

}  // namespace Core
