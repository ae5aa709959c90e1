// Out-of-line members of the brush classes (their destructors anchor the virtual tables here).
#include <utility>

#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_source.h"
#include "graphics/brush.h"
#include "graphics/gradient.h"
#include "graphics/gradient_brush.h"
#include "graphics/pattern_brush.h"
#include "graphics/solid_brush.h"

namespace Graphics {

Brush::~Brush() = default;

SolidBrush::SolidBrush(const Color& color) : color_(color) {}
SolidBrush::SolidBrush(std::uint32_t argb) : color_(argb) {}
SolidBrush::~SolidBrush() = default;

BitmapBrush::BitmapBrush(std::shared_ptr<BitmapSource> bitmap) : bitmap_(std::move(bitmap)) {}
BitmapBrush::~BitmapBrush() = default;

PatternBrush::PatternBrush(std::shared_ptr<Pattern> pattern) : pattern_(std::move(pattern)) {}
PatternBrush::~PatternBrush() = default;

GradientBrush::GradientBrush(std::shared_ptr<Gradient> gradient) : gradient_(std::move(gradient)) {}
GradientBrush::~GradientBrush() = default;

}  // namespace Graphics
