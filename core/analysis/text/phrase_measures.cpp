/*
 * Turns a phrase and its page matrix into the numbers the grouping compares, and reads its text.
 * MeasurePhrase splits the combined matrix into turn, shear and mirroring, lays out the advance
 * box in the frame left without them, then turns that box back for the page bounds. GlyphBounds
 * works from the outlines instead, so it gives ink rather than advance and can come back as the
 * zero rectangle. The text functions share one rule: a character without a Unicode value counts as
 * a space.
 */
#include "core/analysis/text/phrase_measures.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/matrix_helpers.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"
#include "graphics/geometry.h"

namespace Core {

namespace {

// The element matrix with its rotation, shear and mirroring taken out, as GraphicsObject does it.
Math::Matrix Placement(const Math::Matrix& matrix, const Math::MatrixComponents& parts) {
  Math::Matrix placement = matrix;
  if (parts.mirrored) placement.Reflect(false, true, false);
  placement.Rotate(-parts.rotation, false);
  placement.Shear(-parts.shear, 0, true);
  return placement;
}

// Puts back what Placement took out, in the opposite order (shear, rotation, mirror), so a change
// to one of the two has to be matched in the other.
Math::Matrix PlacementToPage(const Math::MatrixComponents& parts) {
  Math::Matrix matrix;
  matrix.Shear(parts.shear, 0, true);
  matrix.Rotate(parts.rotation, true);
  if (parts.mirrored) matrix.Reflect(false, true, true);
  return matrix;
}

// A vertical extent through the placement frame, with the sign of the font's value.
float MapHeight(const Math::Matrix& placement, float value) {
  Math::Point vector(0, value);
  placement.TransformSize(vector);
  return value < 0 ? -vector.y : vector.y;
}

float MapWidth(const Math::Matrix& placement, float value) {
  Math::Point vector(value, 0);
  placement.TransformSize(vector);
  return vector.x;
}

// A no-break space does not count, so a phrase holding just that is a word to the callers.
bool IsSpace(std::uint16_t unicode) { return unicode == 0x20 || unicode == 0; }

}  // namespace

PhraseMeasures MeasurePhrase(const CPhrase& phrase, const Math::Matrix& toPage) {
  PhraseMeasures measures;
  const Math::Matrix matrix = phrase.GetParams().matrix * toPage;
  const Math::MatrixComponents parts = matrix.Decompose();
  measures.mirrored = parts.mirrored;
  measures.angle = parts.rotation;
  measures.shear = parts.shear;
  const Math::Matrix placement = Placement(matrix, parts);
  Math::Point origin(0, 0);
  placement.TransformPoint(origin);
  measures.origin = origin;

  const TextState& state = phrase.GetTextState();
  const float ascent = MapHeight(placement, state.font.GetAscent());
  const float height = state.font.GetAscent() - state.font.GetDescent();
  const float advance = MapWidth(placement, phrase.GetWidth());
  const float advanceHeight = MapHeight(placement, height);
  const float top = origin.y + ascent;
  // The descent is negative below the baseline. Unscaled, an origin y of 700 with ascent 9 and
  // descent -3 gives a height of 12 and a box from 709 down to 697.
  measures.placementRect = Math::Rectangle(origin.x, top, origin.x + advance, top - advanceHeight);
  measures.lineRect = measures.placementRect;
  const auto& font = state.font.GetFont();
  // Character spacing of 2 at 50 per cent horizontal scaling takes 1 unit off the right end,
  // before placement scaling. Negative spacing leaves the box as it is, and a phrase without a
  // font is treated as horizontal.
  if (state.charSpacing > 0 && !phrase.GetChars().empty() && !(font && font->IsVertical())) {
    measures.lineRect.right -= MapWidth(placement, state.charSpacing * state.horizontalScaling / 100.0f);
  }
  Math::Tetragon corners(measures.placementRect);
  PlacementToPage(parts).TransformTetragon(corners);
  float left = corners.q[0].x, right = left, bottom = corners.q[0].y, upper = bottom;
  // Once turned, any corner can be the outermost, so all four are scanned.
  for (const auto& p : corners.q) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    upper = std::max(upper, p.y);
  }
  measures.bounds = Math::Rectangle(left, upper, right, bottom);

  measures.widestAdvance = MapWidth(placement, phrase.GetChars().MaxWidth());
  if (font) {
    const float spaceWidth = font->GetSpaceWidth();
    if (spaceWidth != 0) {
      // A space width of 0.25 at size 12 with character spacing 1 and scaling 100 gives 0.25 * 12
      // + 1 = 4.
      const float space = (spaceWidth * state.font.GetSize() + state.charSpacing) * state.horizontalScaling / 100.0f;
      measures.spaceAdvance = MapWidth(placement, space);
    }
  }
  // std::min and std::max drop a NaN given as their second argument, so the extents alone could
  // look finite; the matrix coefficients are tested as well.
  const auto e = matrix.GetElements();
  for (float v : {e.a, e.b, e.c, e.d, e.e, e.f, measures.angle, measures.shear, left, right, bottom, upper,
                  measures.origin.x, measures.origin.y, measures.spaceAdvance, measures.widestAdvance}) {
    if (!std::isfinite(v)) measures.finite = false;
  }
  return measures;
}

Math::Rectangle GlyphBounds(const CPhrase& phrase, const Math::Matrix& toPage) {
  const Math::Rectangle none(0.0f, 0.0f, 0.0f, 0.0f);
  const auto& font = phrase.GetTextState().font.GetFont();
  if (!font || phrase.GetChars().empty() || !IsInvertible(phrase.GetTextState().textMatrix)) return none;
  const auto outline = font->GetPhraseOutline(phrase);
  if (!outline || outline->IsEmpty()) return none;
  const Math::Rectangle bounds =
      FontResource::PhraseBounds(outline.get(), phrase.GetTextState().textMatrix, phrase.GetParams().matrix * toPage);
  // A box with one bad edge is given up whole: a group's cover passes over an empty box, but an
  // infinite edge would spread to the entire group.
  for (float v : {bounds.left, bounds.right, bounds.top, bounds.bottom}) {
    if (!std::isfinite(v)) return none;
  }
  return bounds;
}

std::wstring PhraseText(const CPhrase& phrase) {
  std::wstring text;
  text.reserve(phrase.GetChars().size());
  // A high surrogate waits here until the next character shows whether it has a partner. D83D
  // followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one character from two.
  char32_t high = 0;
  for (const auto c : phrase.GetChars()) {
    const char32_t unit = c.unicode;
    if (unit >= 0xD800 && unit < 0xDC00) {
      // A high surrogate without its partner is kept as it stands, here, before an ordinary
      // character and at the end of the phrase.
      if (high) text.push_back(static_cast<wchar_t>(high));
      high = unit;
      continue;
    }
    if (high && unit >= 0xDC00 && unit < 0xE000) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
      high = 0;
      continue;
    }
    if (high) text.push_back(static_cast<wchar_t>(high));
    high = 0;
    text.push_back(unit == 0 ? L' ' : static_cast<wchar_t>(unit));
    // A ligature's further letters.
    for (char32_t more : c.more) text.push_back(static_cast<wchar_t>(more));
  }
  if (high) text.push_back(static_cast<wchar_t>(high));
  return text;
}

bool IsLoneSpace(const CPhrase& phrase) {
  return phrase.GetChars().size() == 1 && IsSpace(phrase.GetChars().UnicodeAt(0));
}

// The emptiness test comes first because size() - 1 would wrap round for a phrase without
// characters.
bool EndsWithSpace(const CPhrase& phrase) {
  const auto& chars = phrase.GetChars();
  return !chars.empty() && IsSpace(chars.UnicodeAt(chars.size() - 1));
}

}  // namespace Core
