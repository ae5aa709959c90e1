#include "graphics/pixel_format.h"

namespace Graphics {

namespace {
struct FormatTraits {
  int bitsPerPixel;
  bool hasAlpha;
  bool isIndexed;
  bool isPremultiplied;
};

// Indexed by the format's value; Undefined and values outside 1..10 use the first row.
constexpr FormatTraits kTraits[] = {
    {-1, false, false, false},  // Undefined
    {24, false, false, false},  // RGB24
    {32, true, false, true},  // PARGB32
    {32, true, false, false},  // ARGB32
    {32, false, false, false},  // RGB32
    {8, true, false, false},  // Alpha8
    {8, false, true, false},  // Indexed8
    {8, false, false, false},  // Gray8
    {1, true, false, false},  // Alpha1
    {1, false, true, false},  // Indexed1
    {1, false, false, false},  // Gray1
};

const FormatTraits& TraitsOf(PixelFormat::Enum format) {
  const int value = static_cast<int>(format);
  if (value < 1 || value > PixelFormat::Gray1) return kTraits[0];
  return kTraits[value];
}
}  // namespace

int PixelFormat::GetBitsPerPixel(Enum format) { return TraitsOf(format).bitsPerPixel; }
bool PixelFormat::HasAlpha(Enum format) { return TraitsOf(format).hasAlpha; }
bool PixelFormat::IsIndexed(Enum format) { return TraitsOf(format).isIndexed; }
bool PixelFormat::IsPremultiplied(Enum format) { return TraitsOf(format).isPremultiplied; }

}  // namespace Graphics
