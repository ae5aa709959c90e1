#pragma once
// How Little CMS evaluates a transform. Optimised, it resamples the profiles' pipeline into tables
// (for CMYK a 17^4 grid of half a megabyte, made in some 30 ms): fast over many samples, within a
// few levels of the profiles. As the profiles give it, it runs their stages for each colour: no
// table, made in well under a millisecond, the profiles' own result, a few times slower a colour.

#include <cstdint>

namespace Core {

enum class IccEvaluation : std::uint8_t {
  kOptimised,  // rows of images, shading samples: anything converting many samples
  kAsProfiles,  // single colours: fills, strokes, text
};

}  // namespace Core
