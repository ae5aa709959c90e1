/*
 * Splits the text at whitespace, looks from the end for the operator wanted, and reads or replaces
 * the operands just before it. Each call parses the text afresh, so no state lives between calls.
 * The getters fall back to fixed defaults when the search gives npos. The editing methods join the
 * tokens with single spaces, so line breaks and runs of blanks do not survive a replacement.
 */
#include "core/annots/widgets/default_appearance_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace Core {

namespace {

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

std::string Join(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text += (text.empty() ? "" : " ") + token;
  return text;
}

// Writes four decimals, then drops trailing zeros and a bare point: 12 goes from 12.0000 to 12. A
// tiny negative value that rounds to -0.0000 ends as 0.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  std::string number = text;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

// stof takes a leading number and ignores the rest, so 12pt gives 12; a token without one, or out
// of range, throws and counts as 0.
float ToFloat(const std::string& token) {
  try {
    return std::stof(token);
  } catch (const std::exception&) {
    return 0.0f;
  }
}

bool IsColorOperator(const std::string& token) { return token == "g" || token == "rg" || token == "k"; }

// Whatever is not g or rg counts as k, so FindColor checks IsColorOperator first.
std::size_t Operands(const std::string& op) { return op == "g" ? 1 : op == "rg" ? 3 : 4; }

// Index of the last Tf whose two operands are there; npos without one.
std::size_t FindTf(const std::vector<std::string>& tokens) {
  // The bound is tested before the decrement, so i is at least 2 in the body and i - 2 stays
  // valid.
  for (std::size_t i = tokens.size(); i-- > 2;)
    if (tokens[i] == "Tf" && tokens[i - 2].size() > 1 && tokens[i - 2][0] == '/') return i;
  return std::string::npos;
}

std::size_t FindColor(const std::vector<std::string>& tokens) {
  for (std::size_t i = tokens.size(); i-- > 0;)
    if (IsColorOperator(tokens[i]) && i >= Operands(tokens[i])) return i;
  return std::string::npos;
}

// Clamped before scaling so that an operand outside 0 to 1 cannot wrap around: 1.5 gives 255, and
// 0.5 gives 127.5, rounded to 128.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

std::string DefaultAppearanceText::GetFontName(const std::string& text) {
  const auto tokens = Tokens(text);
  const std::size_t tf = FindTf(tokens);
  return tf == std::string::npos ? std::string() : tokens[tf - 2].substr(1);
}

float DefaultAppearanceText::GetFontSize(const std::string& text) {
  const auto tokens = Tokens(text);
  const std::size_t tf = FindTf(tokens);
  return tf == std::string::npos ? 0.0f : ToFloat(tokens[tf - 1]);
}

TextColor DefaultAppearanceText::GetColor(const std::string& text) {
  const auto tokens = Tokens(text);
  const std::size_t at = FindColor(tokens);
  float r = 0, g = 0, b = 0;
  if (at != std::string::npos) {
    const std::string& op = tokens[at];
    if (op == "g") {
      r = g = b = ToFloat(tokens[at - 1]);
    } else if (op == "rg") {
      r = ToFloat(tokens[at - 3]);
      g = ToFloat(tokens[at - 2]);
      b = ToFloat(tokens[at - 1]);
    } else {
      // The last operand is black and scales the other three: 0.2 0 0 0.5 k gives red 0.8 * 0.5 =
      // 0.4, byte 102, and green and blue 0.5, byte 128.
      const float k = ToFloat(tokens[at - 1]);
      r = (1 - ToFloat(tokens[at - 4])) * (1 - k);
      g = (1 - ToFloat(tokens[at - 3])) * (1 - k);
      b = (1 - ToFloat(tokens[at - 2])) * (1 - k);
    }
  }
  return TextColor(0xFF000000u | (static_cast<std::uint32_t>(Byte(r)) << 16) |
                   (static_cast<std::uint32_t>(Byte(g)) << 8) | Byte(b));
}

std::string DefaultAppearanceText::WithFontName(const std::string& text, const std::string& name) {
  auto tokens = Tokens(text);
  const std::size_t tf = FindTf(tokens);
  if (tf == std::string::npos) return Join(tokens) + (tokens.empty() ? "" : " ") + "/" + name + " 0 Tf";
  tokens[tf - 2] = "/" + name;
  return Join(tokens);
}

std::string DefaultAppearanceText::WithFontSize(const std::string& text, float size) {
  auto tokens = Tokens(text);
  const std::size_t tf = FindTf(tokens);
  // A size alone has no font name to go with, so the text comes back untouched, its spacing
  // included.
  if (tf == std::string::npos) return text;
  tokens[tf - 1] = Number(size);
  return Join(tokens);
}

std::string DefaultAppearanceText::WithColor(const std::string& text, TextColor color) {
  auto tokens = Tokens(text);
  const std::string rgb = Number(static_cast<float>(color.Red()) / 255.0f) + " " +
                          Number(static_cast<float>(color.Green()) / 255.0f) + " " +
                          Number(static_cast<float>(color.Blue()) / 255.0f) + " rg";
  const std::size_t at = FindColor(tokens);
  if (at == std::string::npos) return Join(tokens) + (tokens.empty() ? "" : " ") + rgb;
  // Operands and operator go as one range: in 0 0 0 1 k /Helv 12 Tf the operator is at 4 and first
  // is 0, so five tokens are erased and the new colour takes their place before the Tf.
  const std::size_t first = at - Operands(tokens[at]);
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first),
               tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first), rgb);
  return Join(tokens);
}

}  // namespace Core
