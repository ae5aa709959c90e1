#pragma once
// The attributes and the style of one VML element (shape, image, fill, stroke, text path) as the
// format expects their text. The setters store values by name; the element writer then prints the
// subset it needs in its own order, names that were never set left out. Every number is written in
// the "C" locale whatever the process locale: a comma as the decimal separator breaks each shape.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace Converter::WordConverter {

class VmlAttributeBuilder {
 public:
  using Names = std::initializer_list<std::wstring_view>;

  // `out` is where the element writer writes the element; borrowed.
  explicit VmlAttributeBuilder(std::wostream& out) : out_(out) {}

  // name="value" and a blank for each listed name present, in list order up to the first empty name.
  std::wstring FormatAttributes(Names names) const;
  // style='name:value; …' for the listed names present, then the flips, then an apostrophe and a blank.
  std::wstring FormatStyle(Names names) const;

  void SetFlipX() { flipX_ = true; }
  void SetFlipY() { flipY_ = true; }
  void SetFillOpacity(float value) { fillOpacity_ = value; }
  void SetStrokeOpacity(float value) { strokeOpacity_ = value; }
  float GetFillOpacity() const { return fillOpacity_; }
  float GetStrokeOpacity() const { return strokeOpacity_; }

  // Attributes.
  void SetOpacity(float value);
  void SetFill(bool value);
  void SetStroke(bool value);
  void SetFillColor(std::uint32_t rgb);
  void SetStrokeColor(std::uint32_t rgb);
  void SetCoordOrigin(float x, float y);
  void SetCoordSize(float width, float height);
  void SetStrokeWeight(float points);
  void SetJoinStyle(int style);
  void SetEndCap(int cap);
  void SetMiterLimit(float value);
  void SetDashStyle(unsigned style);
  void SetImageSource(const std::wstring& name);
  void SetFitPath(bool value);
  void SetTrim(bool value);
  void SetHref(const std::wstring& target);

  // Style properties.
  void SetLeftTop(float left, float top);
  void SetSize(float width, float height);
  void SetPosition(int position);
  void SetZIndex(int z);
  void SetRotation(float degrees);
  void SetMargins(float left, float top, float right, float bottom);
  void SetPaddings(float left, float top, float right, float bottom);
  void SetColor(std::uint32_t rgb);
  void SetFontStyle(int style);
  void SetFontWeight(int weight);
  void SetFontSize(float points);
  void SetFontFamily(const std::wstring& name);
  void SetLayoutFlow(unsigned flow);
  void SetLayoutFlowAlt(bool value);
  void SetTextAlign(unsigned align);

  std::wostream& GetStream() { return out_; }
  bool HasAttribute(std::wstring_view name) const { return attributes_.find(std::wstring(name)) != attributes_.end(); }
  bool HasStyle(std::wstring_view name) const { return style_.find(std::wstring(name)) != style_.end(); }

  // Number forms of the format: the stream's default (six significant digits), fixed with five
  // decimals, and "#rrggbb" of the low 24 bits.
  static std::wstring DefaultForm(double value);
  static std::wstring FixedForm(double value);
  static std::wstring HexColor(std::uint32_t rgb);
  // ceil(value × 1000) as a whole number: thousandths of a centimetre.
  static std::wstring Thousandths(float value);

 private:
  using Map = std::map<std::wstring, std::wstring, std::less<>>;

  std::wostream& out_;
  Map style_;
  bool flipX_ = false;
  bool flipY_ = false;
  Map attributes_;
  float fillOpacity_ = 1;
  float strokeOpacity_ = 1;
};

}  // namespace Converter::WordConverter
