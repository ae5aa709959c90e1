#pragma once
// The text attributes that travel between page text, the caret, the editing commands, form
// scripts and dialogs: a font family, a style, a size and a colour, each with a "keep" value. A
// record read from a selection holds what the whole selection shares (the rest at keep); a record
// handed to an edit changes only the parts that are not at keep.
#include <array>
#include <cstdint>
#include <stdexcept>

#include "core/fonts/base/font_family.h"

namespace Core {

// The family of a font as the font names it, with its format code (programKind): 0 Type 1 or
// CFF outlines, 1 TrueType outlines, 2 Type 3.
using FontFamilyHandle = FontFamily;

class FontAttributes {
 public:
  static constexpr std::int32_t kKeepStyle = -1;
  static constexpr float kKeepSize = -1.0f;

  // Everything at keep.
  FontAttributes() = default;

  // 0xAARRGGBB; a value whose alpha byte is 0 clears the colour.
  std::uint32_t GetColor() const;
  void SetColor(std::uint32_t argb);
  // A COLORREF 0x00BBGGRR; setting one makes the colour opaque.
  std::uint32_t GetColorRef() const;
  void SetColorRef(std::uint32_t colorRef);
  // The four colour bytes as one word, passed on unchanged (the same value as GetColor).
  void GetColorWord(std::uint32_t& word) const { word = GetColor(); }
  void SetColorWord(std::uint32_t word) { SetColor(word); }

  bool HasFamily() const { return !family.name.empty(); }
  bool HasStyle() const { return style != kKeepStyle; }
  // A size counts as set only above 0.
  bool HasSize() const { return size > 0.0f; }
  bool HasColor() const { return color[3] != 0; }
  bool IsAllKeep() const { return !HasFamily() && !HasStyle() && !HasSize() && !HasColor(); }

  // Reduces this record to what it shares with `other`: a set part that differs (a keep part in
  // `other` differs from any set one) becomes keep. Sizes compare exactly, colours byte by byte
  // with alpha.
  void Intersect(const FontAttributes& other);
  // Copies the parts that are set here into `target`.
  void ApplyTo(FontAttributes& target) const;

  // A style outside -1 to 3 is a programming error.
  static void CheckStyle(std::int32_t style) {
    if (style < -1 || style > 3) throw std::logic_error("Wrong FontFamily style");
  }

  FontFamilyHandle family;
  // -1 keep, 0 regular, 1 bold, 2 italic, 3 bold italic.
  std::int32_t style = kKeepStyle;
  // Points; set only above 0.
  float size = kKeepSize;
  // Blue, green, red, alpha; alpha 0 means keep and the other bytes then carry nothing.
  std::array<std::uint8_t, 4> color{0, 0, 0, 0};
};

}  // namespace Core
