/*
 * Loads the packing of a mesh stream and turns its codes into coordinates, colour values and
 * finally RGB. Read has to succeed first: it checks the widths and the length of decode, and
 * ReadPoint and ReadColor then index decode without checks of their own. A vertex's values go from
 * ReadColor to ToRGB, which applies the function only at that point.
 */
#include "core/content/shadings/mesh_layout.h"

#include <cmath>

#include "core/content/color/color_space.h"
#include "core/content/shadings/mesh_bit_reader.h"
#include "core/content/shadings/pdf_object_load.h"

namespace Core {
namespace {

std::int32_t ReadWidth(const PDFObject& stream, const char* key, IObjectSource* file, const char* loader) {
  const std::int32_t bits = PDFObjectLoad::GetPDFObjectInt(PDFObjectLoad::GetEntry(stream, key), file);
  // 0 bits would never move through the data; more than 32 do not fit a code.
  if (bits < 1 || bits > 32) ThrowShadingLoadError(loader);
  return bits;
}

// The 64-bit shift matters for 32 bits, where a 32-bit one would be undefined. 8 bits give 255.
double Maximum(std::int32_t bits) { return static_cast<double>((std::uint64_t{1} << bits) - 1); }

}  // namespace

void MeshLayout::Read(const PDFObject& stream, IObjectSource* file, const ColorSpace* space, bool readFlag,
                      const char* loader) {
  // Starting from nothing keeps bitsPerFlag at 0 when readFlag is false.
  Clear();
  bitsPerCoordinate = ReadWidth(stream, "BitsPerCoordinate", file, loader);
  bitsPerComponent = ReadWidth(stream, "BitsPerComponent", file, loader);
  if (readFlag) bitsPerFlag = ReadWidth(stream, "BitsPerFlag", file, loader);
  decode = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(stream, "Decode"), file);
  function.Read(PDFObjectLoad::GetEntry(stream, "Function"), file);
  // With a function each vertex carries just its one input, whatever the colour space's component
  // count.
  valuesPerVertex = !function.IsEmpty() ? 1 : (space ? space->GetComponentCount() : 0);
  if (valuesPerVertex < 0 || valuesPerVertex > kMaxColorValues) ThrowShadingLoadError(loader);
  // Two pairs for x and y, then one per colour value: 3 values need 10 numbers.
  if (decode.size() < static_cast<std::size_t>(4 + 2 * valuesPerVertex)) ThrowShadingLoadError(loader);
  for (const float value : decode) {
    if (!std::isfinite(value)) ThrowShadingLoadError(loader);
  }
  coordinateMax = Maximum(bitsPerCoordinate);
  componentMax = Maximum(bitsPerComponent);
}

void MeshLayout::Clear() {
  bitsPerCoordinate = bitsPerComponent = bitsPerFlag = 0;
  decode.clear();
  function.Clear();
  valuesPerVertex = 0;
  coordinateMax = componentMax = 0;
}

float MeshLayout::DecodeValue(std::uint32_t value, double maximum, float low, float high) {
  if (value == 0) return low;
  // The ends return low and high exactly, without rounding. In between, code 51 of 255 over 0 to
  // 10 gives 2.
  if (static_cast<double>(value) >= maximum) return high;
  return static_cast<float>(low + (static_cast<double>(high) - low) * static_cast<double>(value) / maximum);
}

bool MeshLayout::ReadPoint(MeshBitReader& reader, float& x, float& y) const {
  std::uint32_t cx = 0, cy = 0;
  if (!reader.ReadBits(bitsPerCoordinate, cx) || !reader.ReadBits(bitsPerCoordinate, cy)) return false;
  x = DecodeValue(cx, coordinateMax, decode[0], decode[1]);
  y = DecodeValue(cy, coordinateMax, decode[2], decode[3]);
  return true;
}

bool MeshLayout::ReadColor(MeshBitReader& reader, float* values) const {
  for (std::int32_t k = 0; k < valuesPerVertex; ++k) {
    std::uint32_t code = 0;
    if (!reader.ReadBits(bitsPerComponent, code)) return false;
    // The first four numbers belong to x and y, so value 1 uses decode[6] and decode[7].
    const auto index = static_cast<std::size_t>(4 + 2 * k);
    values[k] = DecodeValue(code, componentMax, decode[index], decode[index + 1]);
  }
  return true;
}

std::uint32_t MeshLayout::ToRGB(const float* values, const ColorSpace* space) const {
  if (!function.IsEmpty()) return ShadingRGB(space, function.Evaluate(valuesPerVertex > 0 ? values[0] : 0.0f));
  return ShadingRGB(space, std::vector<float>(values, values + valuesPerVertex));
}

}  // namespace Core
