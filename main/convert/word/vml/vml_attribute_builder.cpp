/*
 * Collects the attributes and style properties of a VML element as ready text and prints chosen
 * ones on request. Setters convert numbers, colors and enumeration indexes at once and file them
 * in one of two maps, one for XML attributes and one for the style list. The two format methods
 * only read those maps, so one filled builder can serve several elements. Setting a value again
 * replaces the earlier text, and the order of setter calls does not affect the output order.
 */
#include "main/convert/word/vml/vml_attribute_builder.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Converter::WordConverter {

namespace {

// The classic locale keeps the decimal point and leaves out digit grouping. Under a global locale
// with a decimal comma, 1.5 would otherwise come out as "1,5", which breaks comma-separated pairs.
std::wostringstream ClassicStream() {
  std::wostringstream text;
  text.imbue(std::locale::classic());
  return text;
}

const wchar_t* Bool(bool value) { return value ? L"true" : L"false"; }

// The text of `index` in `names`, the empty text past its end.
template <std::size_t N>
std::wstring Pick(const wchar_t* const (&names)[N], long long index) {
  // A bad index still gives a value, so callers that store it write an empty attribute instead of
  // none.
  return index >= 0 && index < static_cast<long long>(N) ? names[index] : L"";
}

}  // namespace

// Six significant digits without trailing zeros: 0.5 stays "0.5", but 1234567 becomes
// "1.23457e+06". Use it for small values.
std::wstring VmlAttributeBuilder::DefaultForm(double value) {
  std::wostringstream text = ClassicStream();
  text << value;
  return text.str();
}

// Five decimals and no exponent at any size, as lengths in a style need: 2.5 gives "2.50000".
std::wstring VmlAttributeBuilder::FixedForm(double value) {
  std::wostringstream text = ClassicStream();
  text << std::fixed << std::setprecision(5) << value;
  return text.str();
}

// The mask drops the top byte, so an alpha value there cannot lengthen the text beyond six digits;
// 0xFF gives "#0000ff".
std::wstring VmlAttributeBuilder::HexColor(std::uint32_t rgb) {
  std::wostringstream text = ClassicStream();
  text << L'#' << std::hex << std::setfill(L'0') << std::setw(6) << (rgb & 0xFFFFFFu);
  return text.str();
}

// Rounds up to the next whole thousandth: 1.2341 gives 1235. The product is taken in float on
// purpose of the result: 0.1f gives exactly 100, while in double it would be slightly above 100
// and round up to 101.
std::wstring VmlAttributeBuilder::Thousandths(float value) {
  // Whole numbers in full: the default form would turn 1,234,567 into an exponent.
  const double scaled = std::ceil(static_cast<double>(value * 1000.0f));
  // Converting NaN or infinity to an integer is undefined, and a huge float can become infinite in
  // the product above.
  if (!std::isfinite(scaled)) return L"0";
  return std::to_wstring(static_cast<long long>(scaled));
}

// Output follows the order of the names passed in, and names without a stored value are skipped.
// Each pair ends in a space, so more attributes can follow directly.
std::wstring VmlAttributeBuilder::FormatAttributes(Names names) const {
  std::wstring text;
  for (std::wstring_view name : names) {
    // An empty name ends the list; names after it are ignored.
    if (name.empty()) break;
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) continue;
    text.append(name).append(L"=\"").append(found->second).append(L"\" ");
  }
  return text;
}

// The style is wrapped in single quotes because a font family value carries double quotes of its
// own. With nothing to print the result is still an empty style attribute.
std::wstring VmlAttributeBuilder::FormatStyle(Names names) const {
  std::wstring text = L"style='";
  for (std::wstring_view name : names) {
    if (name.empty()) break;
    const auto found = style_.find(name);
    if (found == style_.end()) continue;
    text.append(name).append(L":").append(found->second).append(L"; ");
  }
  // Flipping comes from the two flags and not from the names asked for, so it appears in each
  // style printed from this builder. Both flags together give "flip:xy;".
  if (flipX_ || flipY_) {
    text += L"flip:";
    if (flipX_) text += L'x';
    if (flipY_) text += L'y';
    text += L';';
  }
  text += L"' ";
  return text;
}

void VmlAttributeBuilder::SetOpacity(float value) { attributes_[L"opacity"] = DefaultForm(value); }
// VML reads a shape's own fill and stroke from "filled" and "stroked"; "fill" and "stroke" stay
// for the readers that take them. Without the former, readers fill every outline (text boxes hide
// what lies behind them, stroked lines become black areas) and frame every picture.
void VmlAttributeBuilder::SetFill(bool value) {
  attributes_[L"fill"] = Bool(value);
  attributes_[L"filled"] = value ? L"t" : L"f";
}

void VmlAttributeBuilder::SetStroke(bool value) {
  attributes_[L"stroke"] = Bool(value);
  attributes_[L"stroked"] = value ? L"t" : L"f";
}
void VmlAttributeBuilder::SetFillColor(std::uint32_t rgb) { attributes_[L"fillcolor"] = HexColor(rgb); }
void VmlAttributeBuilder::SetStrokeColor(std::uint32_t rgb) { attributes_[L"strokecolor"] = HexColor(rgb); }

// VML pairs are separated by a comma: readers that split at the comma find no height in "w h"
// and draw nothing, or draw the shape out of place.
void VmlAttributeBuilder::SetCoordOrigin(float x, float y) {
  attributes_[L"coordorigin"] = Thousandths(x) + L"," + Thousandths(y);
}

void VmlAttributeBuilder::SetCoordSize(float width, float height) {
  // A size of 21 by 29.7 gives "21000,29700".
  attributes_[L"coordsize"] = Thousandths(width) + L"," + Thousandths(height);
}

void VmlAttributeBuilder::SetStrokeWeight(float points) { attributes_[L"strokeweight"] = DefaultForm(points) + L"pt"; }

void VmlAttributeBuilder::SetJoinStyle(int style) {
  static const wchar_t* const kNames[] = {L"bevel", L"miter", L"round"};
  // An index outside the table stores an empty value, replacing an earlier one.
  attributes_[L"joinstyle"] = Pick(kNames, style);
}

void VmlAttributeBuilder::SetEndCap(int cap) {
  static const wchar_t* const kNames[] = {L"flat", L"square", L"round"};
  attributes_[L"endcap"] = Pick(kNames, cap);
}

void VmlAttributeBuilder::SetMiterLimit(float value) { attributes_[L"miterlimit"] = DefaultForm(value); }

void VmlAttributeBuilder::SetDashStyle(unsigned style) {
  static const wchar_t* const kNames[] = {L"solid",    L"dot",         L"dash",          L"dashdot",
                                          L"longdash", L"longdashdot", L"longdashdotdot"};
  // The unsigned index widens without wrapping, so 7 and above give the empty text.
  attributes_[L"dashstyle"] = Pick(kNames, style);
}

// The wordml scheme refers to picture data held in the same document under this name, not to an
// outside file.
void VmlAttributeBuilder::SetImageSource(const std::wstring& name) { attributes_[L"src"] = L"wordml://" + name; }
void VmlAttributeBuilder::SetFitPath(bool value) { attributes_[L"fitpath"] = Bool(value); }
void VmlAttributeBuilder::SetTrim(bool value) { attributes_[L"trim"] = Bool(value); }
void VmlAttributeBuilder::SetHref(const std::wstring& target) { attributes_[L"href"] = target; }

void VmlAttributeBuilder::SetLeftTop(float left, float top) {
  style_[L"left"] = FixedForm(left) + L"cm";
  style_[L"top"] = FixedForm(top) + L"cm";
}

void VmlAttributeBuilder::SetSize(float width, float height) {
  style_[L"width"] = FixedForm(width) + L"cm";
  style_[L"height"] = FixedForm(height) + L"cm";
}

void VmlAttributeBuilder::SetPosition(int position) {
  static const wchar_t* const kNames[] = {L"static", L"relative", L"absolute"};
  style_[L"position"] = Pick(kNames, position);
  // Without the page anchors, left and top would count from the surrounding text. Other positions
  // do not remove anchors set earlier.
  if (position == 2) {
    style_[L"mso-position-horizontal-relative"] = L"page";
    style_[L"mso-position-vertical-relative"] = L"page";
  }
}

void VmlAttributeBuilder::SetZIndex(int z) { style_[L"z-index"] = std::to_wstring(z); }
void VmlAttributeBuilder::SetRotation(float degrees) { style_[L"rotation"] = DefaultForm(degrees); }

void VmlAttributeBuilder::SetMargins(float left, float top, float right, float bottom) {
  // Margins and paddings are in points, while place and size are in centimeters.
  style_[L"margin-left"] = FixedForm(left) + L"pt";
  style_[L"margin-top"] = FixedForm(top) + L"pt";
  style_[L"margin-right"] = FixedForm(right) + L"pt";
  style_[L"margin-bottom"] = FixedForm(bottom) + L"pt";
}

void VmlAttributeBuilder::SetPaddings(float left, float top, float right, float bottom) {
  style_[L"padding-left"] = FixedForm(left) + L"pt";
  style_[L"padding-top"] = FixedForm(top) + L"pt";
  style_[L"padding-right"] = FixedForm(right) + L"pt";
  style_[L"padding-bottom"] = FixedForm(bottom) + L"pt";
}

void VmlAttributeBuilder::SetColor(std::uint32_t rgb) { style_[L"color"] = HexColor(rgb); }

void VmlAttributeBuilder::SetFontStyle(int style) {
  static const wchar_t* const kNames[] = {L"normal", L"italic", L"oblique"};
  // Unlike the table lookups that fall back to empty text, an unknown style here leaves the
  // earlier value in place.
  if (style >= 0 && style <= 2) style_[L"font-style"] = kNames[style];
}

void VmlAttributeBuilder::SetFontWeight(int weight) {
  if (weight == 0 || weight == 1) style_[L"font-weight"] = weight == 1 ? L"bold" : L"normal";
}

void VmlAttributeBuilder::SetFontSize(float points) { style_[L"font-size"] = FixedForm(points) + L"pt"; }

void VmlAttributeBuilder::SetFontFamily(const std::wstring& name) {
  // The name is quoted so that one with spaces stays whole; serif is the fallback when the font is
  // missing.
  style_[L"font-family"] = L"\"" + name + L"\", serif";
}

void VmlAttributeBuilder::SetLayoutFlow(unsigned flow) {
  static const wchar_t* const kNames[] = {L"horizontal", L"vertical", L"vertical-ideographic",
                                          L"horizontal-ideographic"};
  // A negative number passed in wraps to a large unsigned one, fails this test and changes
  // nothing.
  if (flow <= 3) style_[L"layout-flow"] = kNames[flow];
}

void VmlAttributeBuilder::SetLayoutFlowAlt(bool value) {
  // True stores nothing and does not remove "bottom-to-top" once it is set.
  if (!value) style_[L"mso-layout-flow-alt"] = L"bottom-to-top";
}

void VmlAttributeBuilder::SetTextAlign(unsigned align) {
  static const wchar_t* const kNames[] = {L"left", L"right", L"center", L"justify"};
  // Values above 3 keep the earlier alignment.
  if (align <= 3) style_[L"text-align"] = kNames[align];
}

}  // namespace Converter::WordConverter
