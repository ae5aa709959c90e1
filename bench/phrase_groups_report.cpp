/*
 * Writes a map of phrase groups as JSON text, or strokes it as outlines on a render target. Both
 * walk the map in its own order and read the same two rectangles of each group, its bounds and its
 * text rectangle. The JSON gives them untransformed, while the drawing takes them through the
 * caller's page-to-device matrix. Nothing is kept between calls.
 */
#include "bench/phrase_groups_report.h"

#include <cstdio>
#include <memory>

#include "bench/json_text.h"
#include "common/text_conversion.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"

namespace KeloBench {

std::string Box(const Math::Rectangle& r) {
  return "[" + Number(r.left) + ", " + Number(r.bottom) + ", " + Number(r.right) + ", " + Number(r.top) + "]";
}

void StrokeBox(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, const Math::Rectangle& rect,
               const std::shared_ptr<Graphics::Brush>& brush) {
  // An empty rectangle leaves no mark, not even a point or a line.
  if (rect.IsEmpty()) return;
  Math::Point corners[4] = {
      {rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}};
  auto outline = std::make_shared<Graphics::Geometry>();
  for (int i = 0; i < 4; ++i) {
    // Each corner is transformed in place and on its own, so a rotated or sheared matrix gives a
    // slanted outline, not an upright box around it.
    pageToDevice.TransformPoint(corners[i]);
    if (i == 0) {
      outline->BeginFigure({corners[i].x, corners[i].y});
    } else {
      outline->LineTo({corners[i].x, corners[i].y});
    }
  }
  outline->EndFigureClose();
  // The matrix is already in the points, so it does not scale the line width.
  target.StrokeGeometry(outline, brush, 1.0f, Graphics::StrokeParameters());
}

std::string PhraseGroupsJson(int pageNumber, const Math::Rectangle& cropBox, int rotation,
                             const Core::PhraseGroupMap& map) {
  std::string out = "{\"page\": " + std::to_string(pageNumber) + ", \"cropBox\": " + Box(cropBox) +
                    ", \"rotate\": " + std::to_string(rotation) + ", \"groups\": [";
  // Spans both loops, so a comma also separates the last group of one key from the first of the
  // next; an empty map gives an empty array.
  bool first = true;
  for (const auto& [key, groups] : map) {
    for (const auto& group : groups) {
      out += first ? "\n  " : ",\n  ";
      first = false;
      out += "{\"angle\": " + Number(key.angle) + ", \"shear\": " + Number(key.shear) +
             ", \"mirrored\": " + (key.mirrored ? "true" : "false") + ", \"text\": " + Quoted(group->GetText()) +
             ", \"bounds\": " + Box(group->GetBounds()) + ", \"textRect\": " + Box(group->GetRect()) + "}";
    }
  }
  return out + "]}";
}

void DrawPhraseGroups(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice,
                      const Core::PhraseGroupMap& map) {
  const auto blue = std::make_shared<Graphics::SolidBrush>(0xA00050FFu);
  const auto red = std::make_shared<Graphics::SolidBrush>(0xC0E00000u);
  for (const auto& [key, groups] : map) {
    for (const auto& group : groups) {
      StrokeBox(target, pageToDevice, group->GetBounds(), blue);
      // Drawn second, so red lies over blue where the two boxes coincide.
      StrokeBox(target, pageToDevice, group->GetRect(), red);
    }
  }
}

}  // namespace KeloBench
