#include "tools/kelo-bench/phrase_groups_report.h"

#include <memory>

#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"

namespace KeloBench {

void StrokeBox(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, const Math::Rectangle& rect,
               const std::shared_ptr<Graphics::Brush>& brush) {
  if (rect.IsEmpty()) return;
  Math::Point corners[4] = {
      {rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}};
  auto outline = std::make_shared<Graphics::Geometry>();
  for (int i = 0; i < 4; ++i) {
    pageToDevice.TransformPoint(corners[i]);
    if (i == 0) {
      outline->BeginFigure({corners[i].x, corners[i].y});
    } else {
      outline->LineTo({corners[i].x, corners[i].y});
    }
  }
  outline->EndFigureClose();
  target.StrokeGeometry(outline, brush, 1.0f, Graphics::StrokeParameters());
}

Json PhraseGroupsJson(int pageNumber, const Math::Rectangle& cropBox, int rotation, const Core::PhraseGroupMap& map) {
  Json groups = Json::array();
  for (const auto& [key, keyGroups] : map) {
    for (const auto& group : keyGroups) {
      groups.push_back({{"angle", Number(key.angle)},
                        {"shear", Number(key.shear)},
                        {"mirrored", key.mirrored},
                        {"text", Text(group->GetText())},
                        {"bounds", Box(group->GetBounds())},
                        {"textRect", Box(group->GetRect())}});
    }
  }
  return {{"page", pageNumber}, {"cropBox", Box(cropBox)}, {"rotate", rotation}, {"groups", std::move(groups)}};
}

void DrawPhraseGroups(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice,
                      const Core::PhraseGroupMap& map) {
  const auto blue = std::make_shared<Graphics::SolidBrush>(0xA00050FFu);
  const auto red = std::make_shared<Graphics::SolidBrush>(0xC0E00000u);
  for (const auto& [key, groups] : map) {
    for (const auto& group : groups) {
      StrokeBox(target, pageToDevice, group->GetBounds(), blue);
      StrokeBox(target, pageToDevice, group->GetRect(), red);
    }
  }
}

}  // namespace KeloBench
