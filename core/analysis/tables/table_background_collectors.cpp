/*
 * Turns the rectangles and filled outlines of one drawing into candidate backgrounds for table
 * cells. Both collectors push to the front of the shared list, so calling them in painting order
 * keeps it newest first.
 */
#include "core/analysis/tables/table_background_collectors.h"

#include "core/analysis/tables/table_background_from_lines.h"
#include "core/analysis/tables/table_background_from_rect.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/vector_image.h"
#include "graphics/geometry.h"

namespace Core {

namespace {

// A missing colour counts as black (0), and the mask keeps only the three colour bytes.
int RgbOf(const std::shared_ptr<Color>& colour, std::int32_t intent) {
  return colour ? static_cast<int>(colour->GetRGB(intent) & 0xFFFFFF) : 0;
}

// A range test, which relies on the filling kinds lying together in the enumeration.
bool Fills(const VectorImage& element) {
  const std::int32_t kind = element.GetPaintKind();
  return kind >= EPK_Fill && kind <= EPK_CloseFillStrokeEvenOdd;
}

// A fill that can give a colour: there is one and it is not a pattern.
bool PlainFill(const VectorImage& element) {
  const auto& fill = element.GetParams().fillColor;
  return !fill || !fill->IsPattern();
}

}  // namespace

// Fills are pushed after strokes, so a fill is found before a stroked rectangle of the same
// drawing.
void CollectRectBackgrounds(const VectorImageWrapper& wrapper, TableBackgrounds& backgrounds) {
  const VectorImage& element = wrapper.GetElement();
  const GraphicsStateParams& params = element.GetParams();
  const VectorImageGeometry& geometry = wrapper.GetGeometry();
  const int stroke = RgbOf(params.strokeColor, params.renderingIntent);
  for (const auto& rect : geometry.strokeRects) {
    backgrounds.push_front(std::make_shared<TableBackgroundFromRect>(rect, stroke, wrapper.ordinal));
  }
  if (!Fills(element) || geometry.fillRects.empty() || !PlainFill(element)) return;
  const int fill = RgbOf(params.fillColor, params.renderingIntent);
  for (const auto& rect : geometry.fillRects) {
    backgrounds.push_front(std::make_shared<TableBackgroundFromRect>(rect, fill, wrapper.ordinal));
  }
}

void CollectFillBackground(const VectorImageWrapper& wrapper, TableBackgrounds& backgrounds) {
  const VectorImage& element = wrapper.GetElement();
  // Two segments are enough for an area, since filling closes an open path.
  if (!Fills(element) || wrapper.GetGeometry().segments.size() < 2 || !PlainFill(element)) return;
  const GraphicsStateParams& params = element.GetParams();
  // The area as filled, in page space like the cells it is compared with.
  Graphics::Matrix toPage;
  ToGraphicsMatrix(toPage, params.matrix);
  auto area = element.BuildGeometry(toPage, false);
  const std::int32_t kind = element.GetPaintKind();
  // The rule decides whether an inner outline is a hole: under even-odd, a ring drawn as two
  // nested outlines leaves its middle uncovered.
  const bool evenOdd = kind == EPK_FillEvenOdd || kind == EPK_FillStrokeEvenOdd || kind == EPK_CloseFillStrokeEvenOdd;
  area->SetFillRule(evenOdd ? Graphics::FillRule::EvenOdd : Graphics::FillRule::NonZero);
  backgrounds.push_front(std::make_shared<TableBackgroundFromLines>(
      std::move(area), RgbOf(params.fillColor, params.renderingIntent), wrapper.ordinal));
}

}  // namespace Core
