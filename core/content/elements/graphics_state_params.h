#pragma once
// The graphics state that every painting element carries as its own copy: the matrix, the
// clipping, both colours, the line parameters, the rendering intent and
// the ExtGState values. A copy shares the clipping, the colours and the soft mask, which are never changed in place.
// Write brings the state last written (kept on a GraphicsStateStack) up to this one.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "core/content/elements/dash_array.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {
class Brush;
}

namespace Core {

class CClipping;
class Color;
class DrawContext;
class GraphicsStateStack;
class OutputBuffer;
class PDFFile;
class PageRepository;
class SoftMaskServices;

// The part of a graphics state that content sets seldom, held apart so that the states of a
// page's elements share it.
struct GraphicsStateExtras {
  DashArray dashArray;
  float dashPhase = 0;
  bool strokeAdjustment = false;
  bool alphaIsShape = false;
  bool strokeOverprint = false;
  bool fillOverprint = false;
  // The soft mask in force (SMask of an ExtGState), with the matrix of the "gs" that set it.
  std::shared_ptr<SoftMaskServices> softMask;
  std::int32_t overprintMode = 0;
  float flatness = 1;
  float smoothness = 0.01f;
};

class GraphicsStateParams {
 public:
  // Black DeviceGray colours and the PDF defaults.
  GraphicsStateParams();
  GraphicsStateParams(const GraphicsStateParams&) = default;
  GraphicsStateParams& operator=(const GraphicsStateParams&) = default;
  ~GraphicsStateParams();

  // Appends the operators that turn the state last written into this one and records this one
  // as last written. A change of clipping closes the clipping's "q" and opens a new one.
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) const;

  // The brush to paint with: the colour's RGB with the alpha, black when there is no colour or
  // a pattern gives no brush. `adjustment` is the matrix a pattern's space is corrected by. With
  // `clipToPattern` the target is also clipped to the area the pattern paints at all (a shading's
  // BBox) until the caller restores its state.
  void GetFillBrush(std::shared_ptr<Graphics::Brush>& out, const DrawContext& context, const Math::Matrix& adjustment,
                    bool clipToPattern = false) const;
  void GetStrokeBrush(std::shared_ptr<Graphics::Brush>& out, const DrawContext& context, const Math::Matrix& adjustment,
                      bool clipToPattern = false) const;
  // Join, cap, miter limit and dashes (an odd-length array given twice over); not the width.
  Graphics::StrokeParameters GetStrokeParameters() const;

  Math::Matrix matrix;
  std::shared_ptr<CClipping> clipping;
  std::shared_ptr<Color> fillColor;
  std::shared_ptr<Color> strokeColor;
  float lineWidth = 1;
  float miterLimit = 10;
  Graphics::LineCap::Enum lineCap = Graphics::LineCap::Flat;
  Graphics::LineJoin::Enum lineJoin = Graphics::LineJoin::Miter;
  // 0 Perceptual, 1 RelativeColorimetric, 2 Saturation, 3 AbsoluteColorimetric.
  std::int32_t renderingIntent = 1;
  // The blend mode's code, 0 Normal.
  std::int32_t blendMode = 0;
  float strokeAlpha = 1;
  float fillAlpha = 1;

  // The values content sets seldom (GraphicsStateExtras): read through Extras, set through
  // EditExtras, which first gives this state extras of its own when other copies share them.
  const GraphicsStateExtras& Extras() const { return extras_ ? *extras_ : DefaultExtras(); }
  GraphicsStateExtras& EditExtras();

 private:
  static const GraphicsStateExtras& DefaultExtras();

  // Null for the defaults. Shared by the copies of a state: a page's elements hold one between
  // them until a dash, a soft mask or another of them is set.
  std::shared_ptr<GraphicsStateExtras> extras_;
};

}  // namespace Core
