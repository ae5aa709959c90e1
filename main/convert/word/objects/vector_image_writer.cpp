/*
 * Writes one drawing as a VML shape in two steps: the attributes are set from the graphics state
 * and the painting operation, then the commands write themselves in order into one path builder,
 * whose result goes into the shape. SetupPathShape dereferences the parameters, so they must be
 * set; WriteVectorImage checks that first.
 */
#include "main/convert/word/objects/vector_image_writer.h"

#include "core/content/color/color.h"
#include "main/convert/word/objects/vector_image_object.h"
#include "main/convert/word/vml/vml_path_builder.h"
#include "main/convert/word/vml/vml_shapes.h"
#include "platform/xml_text.h"

namespace Converter::WordConverter {

void SetupPathShape(VmlAttributeBuilder& shape, const VectorDrawing& drawing) {
  const GraphicsParametrs& parameters = *drawing.parameters;
  const Core::GraphicsStateParams& state = parameters.state;
  shape.SetStrokeWeight(parameters.lineWidth);
  shape.SetMiterLimit(state.miterLimit);
  if (drawing.link) shape.SetHref(Platform::EscapeXmlText(drawing.link->target, Platform::XmlControls::kBlank));
  switch (state.lineCap) {
    case Graphics::LineCap::Flat: shape.SetEndCap(0); break;
    case Graphics::LineCap::Round: shape.SetEndCap(2); break;
    case Graphics::LineCap::Square: shape.SetEndCap(1); break;
  }
  switch (state.lineJoin) {
    case Graphics::LineJoin::Miter: shape.SetJoinStyle(1); break;
    case Graphics::LineJoin::Round: shape.SetJoinStyle(2); break;
    case Graphics::LineJoin::Bevel: shape.SetJoinStyle(0); break;
  }
  shape.SetPosition(2);
  const std::int32_t paint = parameters.paintOperation;
  // Operations 3 and 4 only fill, 1 and 2 only stroke, 5 to 8 do both and other values neither: 4
  // gives fill on and stroke off.
  shape.SetFill(paint >= 3 && paint <= 8);
  const std::int32_t intent = state.renderingIntent;
  // The mask keeps the low 24 bits. Without a fill colour in the state the attribute is not set.
  if (state.fillColor) shape.SetFillColor(state.fillColor->GetRGB(intent) & 0xFFFFFFu);
  shape.SetStroke(paint == 1 || paint == 2 || (paint >= 5 && paint <= 8));
  if (state.strokeColor) shape.SetStrokeColor(state.strokeColor->GetRGB(intent) & 0xFFFFFFu);
  shape.SetStrokeOpacity(state.strokeAlpha);
  shape.SetFillOpacity(state.fillAlpha);
  const std::size_t dashes = state.Extras().dashArray.size();
  // The number of dash entries picks the style, not their lengths: two entries give 2, four give
  // 3, and an empty array sets none.
  if (dashes == 1 || dashes == 2) {
    shape.SetDashStyle(2);
  } else if (dashes >= 3) {
    shape.SetDashStyle(3);
  }
  shape.SetZIndex(drawing.zIndex);
}

void WriteVectorImage(const VectorDrawing& drawing) {
  if (drawing.stream == nullptr || !drawing.parameters) return;
  VmlAttributeBuilder shape(*drawing.stream);
  VmlPathBuilder builder;
  SetupPathShape(shape, drawing);
  for (const auto& path : drawing.paths) path->Write(builder);
  PathToShape(builder, shape);
}

}  // namespace Converter::WordConverter
