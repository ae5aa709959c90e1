#pragma once
// A PNG file of 16 bits a sample read as it is stored: PDF keeps such samples (BitsPerComponent
// 16, big-endian as in the file), which the program's bitmaps round to 8 bits.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Converter::Import {

struct SixteenBitPng {
  int width = 0;
  int height = 0;
  // 1 (grey) or 3 (RGB).
  int colours = 0;
  // Rows of big-endian 16-bit samples, colours per pixel, no padding.
  std::vector<std::uint8_t> samples;
  // One 8-bit alpha sample a pixel (the stored alpha's high byte); empty when the file has no
  // alpha or every pixel is opaque.
  std::vector<std::uint8_t> alpha;
};

// Nothing for any other file: not a PNG, fewer bits a sample, a palette, a transparent colour
// (tRNS), or data that does not read whole.
std::optional<SixteenBitPng> ReadSixteenBitPng(const std::filesystem::path& path);

}  // namespace Converter::Import
