#pragma once
// A glyph-like figure in em units, y up: a slanted stem and a bowl, with curves; non-zero winding,
// no stable id (callers that want the cached path give it one).

#include <memory>

#include "base/new_shared.h"
#include "graphics/geometry.h"

namespace Graphics {

inline std::shared_ptr<Geometry> TestGlyphFigure() {
  auto glyph = NewShared<Geometry>();
  glyph->BeginFigure(Point<float>(0.05f, 0.0f));
  glyph->LineTo(Point<float>(0.25f, 0.0f));
  glyph->LineTo(Point<float>(0.45f, 0.7f));
  glyph->LineTo(Point<float>(0.3f, 0.7f));
  glyph->EndFigureClose();
  glyph->Ellipse(Rect<float>(0.4f, 0.1f, 0.9f, 0.5f));
  glyph->SetFillRule(FillRule::NonZero);
  return glyph;
}

}  // namespace Graphics
