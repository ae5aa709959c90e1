/*
 * Cuts text into one-byte characters, moves the text matrix past them and later turns the stored
 * characters into boxes, so tests can work out positions by hand. MakeChars and GetPhraseOutline
 * step with the same advance rule, which keeps the drawn boxes where the characters were measured.
 * DrawPhrase paints that outline with the phrase's own brushes and render mode. The public flags
 * are read at each call, so a test may switch them at any time.
 */
#pragma once
// A font for the text tests: one byte per code, width 0.5 (a space 0.25), ascent 0.75, descent
// -0.25, and outlines of a box per character; it can write vertically.

#include <memory>
#include <string>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "graphics/geometry.h"

namespace Core::TextTest {

class TestFont : public FakeFonts::FakeFont {
 public:
  TestFont() : FakeFont(nullptr, "Type1") {}

  bool vertical = false;
  bool type3 = false;
  // Keeps repeats and order, so tests can compare the exact sequence reported.
  std::vector<std::string> used;

  void MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix, TextChars& chars) override {
    // Both totals include what the store already holds, because characters are appended to it.
    chars.reserve(chars.size() + codes.size(), chars.Codes().size() + codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
      chars.Append(state, this, codes.substr(i, 1));
      // Moves the caller's matrix, which ends just past the last character, ready for the next
      // string.
      chars[chars.size() - 1].AdvanceMatrix(state, textMatrix);
    }
  }
  std::string JoinCodes(const TextChars& chars) const override { return std::string(chars.Codes()); }
  void AddUsedCodes(const std::vector<std::string>& codes) override {
    used.insert(used.end(), codes.begin(), codes.end());
  }
  bool IsVertical() const override { return vertical; }
  bool IsType3() const override { return type3; }
  VerticalMetrics GetVerticalMetrics(std::string_view) const override { return {-1000.0f, 250.0f, 875.0f}; }
  float GetAscent() const override { return 0.75f; }
  float GetDescent() const override { return -0.25f; }
  // A box per character from the baseline to the ascent, placed by the phrase's text matrix.
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase& phrase) override {
    auto geometry = std::make_shared<Graphics::Geometry>();
    // A copy, stepped character by character; the phrase's own matrix must stay at its origin.
    Math::Matrix m = phrase.GetTextState().textMatrix;
    const float size = phrase.GetTextState().font.GetSize();
    for (const auto c : phrase.GetChars()) {
      // At size 20 a letter without spacing gives a box 10 wide and 15 high. The width is the
      // stored advance, so spacing widens the box.
      Math::Point corners[4] = {{0, 0}, {c.width, 0}, {c.width, 0.75f * size}, {0, 0.75f * size}};
      for (auto& p : corners) m.TransformPoint(p);
      geometry->BeginFigure({corners[0].x, corners[0].y});
      for (int i = 1; i < 4; ++i) geometry->LineTo({corners[i].x, corners[i].y});
      geometry->EndFigureClose();
      c.AdvanceMatrix(phrase.GetTextState(), m);
    }
    return geometry;
  }
  void DrawPhrase(const DrawContext& context, const CPhrase& phrase) override {
    std::shared_ptr<Graphics::Brush> fill, stroke;
    phrase.GetParams().GetFillBrush(fill, context, Math::Matrix());
    phrase.GetParams().GetStrokeBrush(stroke, context, Math::Matrix());
    DrawOutline(context, GetPhraseOutline(phrase), phrase.GetTextState().textMatrix, phrase.GetParams().matrix,
                phrase.GetTextState().renderMode, fill, stroke, phrase.GetParams().lineWidth,
                phrase.GetParams().GetStrokeParameters());
  }
};

}  // namespace Core::TextTest
