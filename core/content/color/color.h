#pragma once
// A colour as the graphics state holds it: a colour space, for Pattern spaces a pattern, and the
// component values, each limited to its range when the colour is made. Colours are shared and
// do not change after they are made, except through SetRGB.
//
// An uncoloured pattern colour (a Pattern space with an underlying space, a pattern, and values
// of its own, as "0.5 /P1 scn" gives) describes its colour in the underlying space; its count,
// ranges and conversions are those of the underlying space.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/content/color/color_components.h"

namespace Core {

class ColorSpace;
class OutputBuffer;
class PageRepository;
class PDFObject;
class PDFObjectArray;
class Repository;
class Resource;

class Color {
 public:
  // The space's default colour.
  explicit Color(std::shared_ptr<ColorSpace> space);
  // Values limited to their ranges; missing values are the range minimum, extra ones ignored.
  Color(std::shared_ptr<ColorSpace> space, const std::vector<float>& values);
  Color(std::shared_ptr<ColorSpace> space, std::shared_ptr<Resource> pattern, const std::vector<float>& values);
  // The space's FromRGB of a packed 0xFFRRGGBB (intent 0), with the space's number of components.
  Color(std::shared_ptr<ColorSpace> space, std::uint32_t rgb);

  Color(const Color& other);
  Color& operator=(const Color& other);
  Color(Color&&) noexcept = default;
  Color& operator=(Color&&) noexcept = default;
  ~Color();

  // In the process-wide device spaces, each value limited to 0..1.
  static std::shared_ptr<Color> CreateGray(float gray);
  static std::shared_ptr<Color> CreateRGB(float r, float g, float b);
  static std::shared_ptr<Color> CreateCMYK(float c, float m, float y, float k);
  // A colour from an array of 1, 3 or 4 numbers (gray, RGB, CMYK); null for anything else.
  static std::shared_ptr<Color> FromArray(const PDFObject* object, Repository* repository);

  // One real per component of the colour's own space (none for a Pattern space).
  std::unique_ptr<PDFObjectArray> ToArray() const;
  // The own space's ToRGB: 0 for a pattern colour.
  std::uint32_t GetRGB(std::int32_t intent) const;
  void SetRGB(std::uint32_t rgb, std::int32_t intent);

  bool IsPattern() const;
  bool IsUncoloredPattern() const;
  const std::shared_ptr<ColorSpace>& GetSpace() const { return space_; }
  const std::shared_ptr<Resource>& GetPattern() const;
  std::shared_ptr<ColorSpace> GetUnderlyingSpace() const;
  std::shared_ptr<Color> GetUnderlyingColor() const;
  std::vector<float> GetComponents() const { return components_.ToVector(); }

  std::int32_t GetComponentCount() const;
  // 0 and 1 outside the components.
  float GetRangeMin(std::int32_t index) const;
  float GetRangeMax(std::int32_t index) const;

  // Same space object, same pattern, equal components (as floats, no tolerance).
  bool Equals(const std::shared_ptr<Color>& other) const;
  // True when a colour of `space` made from `values` (no pattern) would equal this one: what
  // Equals would answer, without making the colour.
  bool EqualsMade(const std::shared_ptr<ColorSpace>& space, std::span<const float> values) const;

  // The operators that select this colour for filling (lower case) or stroking (upper case);
  // spaces and patterns are named through the page's resources.
  void Write(OutputBuffer& out, bool fill, PageRepository* resources) const;

 private:
  // The space the components belong to.
  const ColorSpace* EffectiveSpace() const;
  void SetComponents(const std::vector<float>& values);

  std::shared_ptr<ColorSpace> space_;
  // With the pattern, if any.
  ColorComponents components_;
};

}  // namespace Core
