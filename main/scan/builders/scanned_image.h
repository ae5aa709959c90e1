#pragma once
// A native transfer's pixel record as a core image: line art (a set bit is black), grey or RGB.

#include <cstdint>
#include <memory>
#include <vector>

#include "scanbridge/bitmap.h"

namespace Core {
class Image;
}

namespace Scanner {

// Null for a record of another depth or with too few bytes for its size. With `whiten`, grey and
// colour samples are lightened as white laid over them at 30 % in overlay mode (line art cannot
// change): v below 128 becomes 1.3 v, the rest 0.7 v + 76.5.
std::shared_ptr<Core::Image> ScannedImage(const Twain::Bitmap& bitmap, bool whiten = false);

// The same lightening of 8-bit samples in place.
void WhitenSamples(std::vector<std::uint8_t>& samples);

}  // namespace Scanner
