/*
 * Loads the two circles, the parameter domain and the colour function, and builds gradient brushes
 * from them. Loading empties the stop cache; the first brush afterwards samples the colours into
 * it and later ones reuse them. The circles stay in the shading's own coordinates, and the
 * target's transform goes onto the brush.
 */
#include "core/content/shadings/shading_radial.h"

#include <utility>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/content/shadings/shading_extend.h"
#include "graphics/color.h"
#include "graphics/gradient_brush.h"
#include "graphics/gradient_stop_collection.h"
#include "graphics/radial_gradient.h"
#include "graphics/render_target.h"

namespace Core {

ShadingRadial::~ShadingRadial() = default;

void ShadingRadial::DoLoad(const PDFObject& object, Repository* repository) {
  Shading::DoLoad(object, repository);
  // Stops sampled for an earlier load would otherwise be found again under the same key.
  stops_.Clear();
  IObjectSource* file = FileOf(repository);
  const std::vector<float> domain = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(object, "Domain"), file);
  t0_ = 0;
  t1_ = 1;
  if (domain.size() >= 2) {
    t0_ = domain[0];
    t1_ = domain[1];
  }
  const std::vector<float> coords = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(object, "Coords"), file);
  // Coords holds both circles as x, y, r, so six numbers are required; further ones are ignored.
  if (coords.size() < 6) ThrowShadingLoadError("Core::ShadingRadial::DoLoad");
  x0_ = coords[0];
  y0_ = coords[1];
  r0_ = coords[2];
  x1_ = coords[3];
  y1_ = coords[4];
  r1_ = coords[5];
  const PDFObject* function = PDFObjectLoad::GetEntry(object, "Function");
  if (!function) ThrowShadingLoadError("Core::ShadingRadial::DoLoad");
  function_.Read(function, file);
  ReadExtend(PDFObjectLoad::GetEntry(object, "Extend"), file, extendStart_, extendEnd_);
}

void ShadingRadial::DoUnload() {
  function_.Clear();
  stops_.Clear();
  Shading::DoUnload();
}

// s is a value in the Domain, not a position from 0 to 1 along the gradient.
std::uint32_t ShadingRadial::GetColorAt(float s) const {
  return ShadingRGB(GetColorSpace().get(), function_.Evaluate(s));
}

std::shared_ptr<Graphics::Brush> ShadingRadial::MakeBrush(const DrawContext& context, float) {
  // The stops do not depend on the transform: every brush shares one collection.
  constexpr float kEverySpacing = 0.0f;
  auto stops = stops_.Find(kEverySpacing);
  if (!stops) {
    std::vector<Graphics::GradientStopCollection::Stop> made;
    made.reserve(kStops);
    for (int i = 0; i < kStops; ++i) {
      // Dividing by kStops - 1 puts the last stop exactly at 1: i = 511 gives 511 / 511. With
      // Domain [1 0] the samples run from t = 1 down to 0.
      const float p = static_cast<float>(i) / static_cast<float>(kStops - 1);
      made.push_back({p, Graphics::Color(GetColorAt(t0_ + (t1_ - t0_) * p)).ToARGB()});
    }
    stops = stops_.Store(kEverySpacing, std::make_shared<Graphics::GradientStopCollection>(std::move(made)));
  }
  auto gradient = std::make_shared<Graphics::RadialGradient>(std::move(stops), Graphics::Point<float>(x0_, y0_), r0_,
                                                             Graphics::Point<float>(x1_, y1_), r1_);
  gradient->SetExtendStart(extendStart_);
  gradient->SetExtendEnd(extendEnd_);
  auto brush = std::make_shared<Graphics::GradientBrush>(gradient);
  brush->SetTransform(context.GetTarget()->GetTransform());
  return brush;
}

}  // namespace Core
