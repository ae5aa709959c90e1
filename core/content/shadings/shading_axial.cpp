/*
 * Turns an axial shading dictionary into linear gradient brushes. DoLoad reads the domain, the end
 * points, the colour function and the extend flags, and builds axis_, which MakeBrush uses only to
 * measure how much of the axis one device pixel covers. That measure picks the stop spacing, and
 * GetColorAt supplies the stop colours. The cache stops_ is keyed by spacing alone, so its entries
 * hold only for the function, domain and colour space of the current load; DoLoad and DoUnload
 * both clear it.
 */
#include "core/content/shadings/shading_axial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/content/shadings/shading_extend.h"
#include "graphics/color.h"
#include "graphics/gradient_brush.h"
#include "graphics/gradient_stop_collection.h"
#include "graphics/linear_gradient.h"
#include "graphics/render_target.h"

namespace Core {

ShadingAxial::~ShadingAxial() = default;

void ShadingAxial::DoLoad(const PDFObject& object, Repository* repository) {
  Shading::DoLoad(object, repository);
  stops_.Clear();
  IObjectSource* file = FileOf(repository);
  const std::vector<float> domain = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(object, "Domain"), file);
  // Reset first, so that a reload without a usable Domain falls back to 0..1 and not to the values
  // of the previous load.
  t0_ = 0;
  t1_ = 1;
  if (domain.size() >= 2) {
    t0_ = domain[0];
    t1_ = domain[1];
  }
  const std::vector<float> coords = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(object, "Coords"), file);
  if (coords.size() < 4) ThrowShadingLoadError("Core::ShadingAxial::DoLoad");
  x0_ = coords[0];
  y0_ = coords[1];
  x1_ = coords[2];
  y1_ = coords[3];
  const PDFObject* function = PDFObjectLoad::GetEntry(object, "Function");
  if (!function) ThrowShadingLoadError("Core::ShadingAxial::DoLoad");
  function_.Read(function, file);
  ReadExtend(PDFObjectLoad::GetEntry(object, "Extend"), file, extendStart_, extendEnd_);

  axis_ = Math::Matrix();
  const float vx = x1_ - x0_, vy = y1_ - y0_;
  const float length = std::hypot(vx, vy);
  const float theta = -std::atan2(vy, vx);
  axis_.Translate(x0_, y0_, true);
  // Dividing by pi / 180 turns the radians of atan2 into degrees.
  axis_.Rotate(theta / 0.017453292f, true);
  axis_.Scale(length * 100.0f, true);
}

void ShadingAxial::DoUnload() {
  function_.Clear();
  stops_.Clear();
  Shading::DoUnload();
}

std::uint32_t ShadingAxial::GetColorAt(float s) const {
  return ShadingRGB(GetColorSpace().get(), function_.Evaluate(s));
}

std::shared_ptr<Graphics::Brush> ShadingAxial::MakeBrush(const DrawContext& context, float) {
  // The fraction of the axis that one device pixel covers sets the spacing of the stops.
  const Math::Matrix m = axis_ * context.GetTransform();
  float step = 0.001f;
  // Without an inverse, or when size.x is NaN or not above 0.001, the step stays at 0.001, the
  // finest spacing allowed.
  if (IsInvertible(m)) {
    Math::Point size(1, 1);
    m.GetInverse().TransformSize(size);
    if (size.x > 0.001f) step = size.x;
  }
  auto stops = stops_.Find(step);
  if (!stops) {
    std::vector<Graphics::GradientStopCollection::Stop> made;
    made.reserve(static_cast<std::size_t>(std::min(1.0f / step, 1000.0f)) + 2);
    // Counted in whole steps, so that float sums never add or lose a stop.
    for (int i = 0;; ++i) {
      // A step of 0.25 gives stops at 0, 0.25, 0.5 and 0.75; with a Domain of 2..4 they take the
      // colours at 2, 2.5, 3 and 3.5. The limit of 0.9999 ends the loop before a stop that would
      // all but coincide with the final one.
      const float t = static_cast<float>(i) * step;
      if (!(t < 0.9999f)) break;
      made.push_back({t, Graphics::Color(GetColorAt(t0_ + (t1_ - t0_) * t)).ToARGB()});
    }
    // Added apart from the loop, so the gradient ends exactly at t1_ whatever the step. A finite
    // step above 1 leaves just the stops at 0 and 1.
    made.push_back({1.0f, Graphics::Color(GetColorAt(t1_)).ToARGB()});
    stops = stops_.Store(step, std::make_shared<Graphics::GradientStopCollection>(std::move(made)));
  }
  auto gradient = std::make_shared<Graphics::LinearGradient>(std::move(stops), Graphics::Point<float>(x0_, y0_),
                                                             Graphics::Point<float>(x1_, y1_));
  gradient->SetExtendStart(extendStart_);
  gradient->SetExtendEnd(extendEnd_);
  auto brush = std::make_shared<Graphics::GradientBrush>(gradient);
  brush->SetTransform(context.GetTarget()->GetTransform());
  return brush;
}

}  // namespace Core
