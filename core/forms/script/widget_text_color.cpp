/*
 * Parses a default appearance text into whitespace-separated tokens and treats g, rg or k as a
 * colour operator when enough numeric operands stand before it. Reading walks the tokens and lets
 * each valid operator overwrite the result; writing drops those operators and appends one rg. Get
 * and Set run the same two steps on the text chosen by AppearanceOf.
 */
#include "core/forms/script/widget_text_color.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/annots/annotations/widget_annotation.h"

namespace JavaScript {
namespace {

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0') {
      if (!current.empty()) tokens.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

// The whole token must parse: "12" is a number, "12x" is not, because parsing stops before its
// end.
bool Number(const std::string& token, double& value) {
  const char* end = token.data() + token.size();
  const auto [ptr, error] = std::from_chars(token.data(), end, value);
  return error == std::errc() && ptr == end;
}

// Operands a colour operator takes; 0 for any other token.
std::size_t ColorOperands(const std::string& token) {
  if (token == "g") return 1;
  if (token == "rg") return 3;
  if (token == "k") return 4;
  return 0;
}

// Clamps before scaling, so out-of-range operands cannot spill into a neighbouring channel: 2
// gives 255, -1 gives 0, 0.5 gives 128.
std::uint32_t Byte(double component) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

// Four significant digits are enough for Byte to restore the same value: 0x7F is written as 0.498,
// and 0.498 * 255 rounds back to 127.
std::string Component(std::uint32_t color, int shift) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4g", ((color >> shift) & 0xFF) / 255.0);
  return text;
}

// The result may refer to the caller's fallback, which must therefore outlive its use. With
// neither an own text nor a field it is empty, which reads as black.
const std::string& AppearanceOf(const Core::WidgetAnnotation& widget, std::string& fallback) {
  if (!widget.GetDefaultAppearance().empty()) return widget.GetDefaultAppearance();
  if (const auto field = widget.GetField()) fallback = field->GetTextAppearance();
  return fallback;
}

}  // namespace

std::uint32_t WidgetTextColor::FromAppearance(const std::string& appearance) {
  const auto tokens = Tokens(appearance);
  std::uint32_t color = 0xFF000000u;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::size_t count = ColorOperands(tokens[i]);
    // Too few tokens before the operator; without this check the unsigned index i - count would
    // wrap.
    if (count == 0 || i < count) continue;
    double v[4] = {};
    bool numbers = true;
    for (std::size_t k = 0; k < count; ++k) numbers = numbers && Number(tokens[i - count + k], v[k]);
    if (!numbers) continue;
    if (count == 1) {
      color = 0xFF000000u | Byte(v[0]) * 0x010101u;
    } else if (count == 3) {
      color = 0xFF000000u | Byte(v[0]) << 16 | Byte(v[1]) << 8 | Byte(v[2]);
    } else {
      // Black scales down what each ink leaves: "1 0 0 0 k" gives white = 1 and the channels 0, 1,
      // 1, which is 0xFF00FFFF.
      const double white = 1.0 - v[3];
      color =
          0xFF000000u | Byte((1.0 - v[0]) * white) << 16 | Byte((1.0 - v[1]) * white) << 8 | Byte((1.0 - v[2]) * white);
    }
  }
  return color;
}

std::string WidgetTextColor::WithColor(const std::string& appearance, std::uint32_t color) {
  const auto tokens = Tokens(appearance);
  std::vector<bool> keep(tokens.size(), true);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::size_t count = ColorOperands(tokens[i]);
    if (count == 0 || i < count) continue;
    double ignored = 0;
    bool numbers = true;
    for (std::size_t k = 0; k < count; ++k) numbers = numbers && Number(tokens[i - count + k], ignored);
    if (!numbers) continue;
    // Drops the operator (k = 0) together with its operands; for an rg at index 3 that is tokens 3
    // down to 0.
    for (std::size_t k = 0; k <= count; ++k) keep[i - k] = false;
  }
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (keep[i]) text += tokens[i] + " ";
  // The rg goes last, so it wins when the text is read back. The alpha byte of the colour is not
  // written.
  return text + Component(color, 16) + " " + Component(color, 8) + " " + Component(color, 0) + " rg";
}

std::uint32_t WidgetTextColor::Get(const Core::WidgetAnnotation& widget) {
  std::string fallback;
  return FromAppearance(AppearanceOf(widget, fallback));
}

void WidgetTextColor::Set(Core::WidgetAnnotation& widget, std::uint32_t color) {
  std::string fallback;
  widget.SetDefaultAppearance(WithColor(AppearanceOf(widget, fallback), color));
}

}  // namespace JavaScript
