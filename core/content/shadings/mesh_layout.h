#pragma once
// How a mesh shading packs its vertices: the bit widths, the Decode ranges, the colour function
// and what follows from them (colour values per vertex, the largest coded values). Read and
// checked once at load; read-only afterwards.
#include <cstdint>
#include <vector>

#include "core/content/shadings/shading_color_function.h"

namespace Core {

class ColorSpace;
class IObjectSource;
class MeshBitReader;
class PDFObject;

struct MeshLayout {
  // DeviceN has at most 32 colorants.
  static constexpr int kMaxColorValues = 32;

  std::int32_t bitsPerCoordinate = 0;
  std::int32_t bitsPerComponent = 0;
  std::int32_t bitsPerFlag = 0;
  std::vector<float> decode;
  ShadingColorFunction function;
  std::int32_t valuesPerVertex = 0;
  double coordinateMax = 0;
  double componentMax = 0;

  // Reads BitsPerCoordinate, BitsPerComponent, BitsPerFlag (when `readFlag`), Decode and
  // Function from the stream's dictionary. Raises "Error while loading shading" (naming
  // `loader`) for a missing or unusable width (below 1 or above 32), a Decode array that is
  // shorter than 4 + 2 x the colour values per vertex or holds a value that is not finite, and
  // more colour values per vertex than kMaxColorValues.
  void Read(const PDFObject& stream, IObjectSource* file, const ColorSpace* space, bool readFlag, const char* loader);
  void Clear();

  // A coded value mapped into [low, high]: low at 0, high at the largest code.
  static float DecodeValue(std::uint32_t value, double maximum, float low, float high);
  // x and y of the next point; false when the data ends first.
  bool ReadPoint(MeshBitReader& reader, float& x, float& y) const;
  // The colour values of one vertex into `values` (valuesPerVertex of them).
  bool ReadColor(MeshBitReader& reader, float* values) const;
  // The opaque 0xFFRRGGBB of a vertex's colour values: through the function when there is one.
  std::uint32_t ToRGB(const float* values, const ColorSpace* space) const;
};

}  // namespace Core
