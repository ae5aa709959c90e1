#include "software/sw_glyph_compositor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pixels/pixel_helpers.h"
#include "software/sw_solid_color_source.h"

namespace Graphics {

namespace {

// The normal composite of one pixel of shape `shape` (1 to 255). No byte of the sum carries into
// the next, the colour being premultiplied, so this equals the four-at-a-time form byte for byte.
inline void CompositeNormal(std::uint32_t colour, std::uint32_t shape, std::uint32_t* target) {
  const std::uint32_t c = shape == 255 ? colour : ScalePixel(colour, shape + 1);
  const std::uint32_t t = *target;
  // Over transparent black (most of a page being drawn) the sum is the colour itself.
  if (t == 0) {
    *target = c;
    return;
  }
  const std::uint32_t a = c >> 24;
  *target = a == 0 ? c + t : c + ScalePixel(t, 256 - a);
}

#if defined(__SSE2__)
// Four pixels at a time. Shape 0 scales the colour to nothing and keeps the target as it is, and
// shape 255 gives the colour whole, so one formula serves every shape without a branch: each
// channel (colour * (shape + 1)) >> 8 plus (target * (256 - that alpha)) >> 8, as the scalar form.
class SwGlyphFourPixels {
 public:
  explicit SwGlyphFourPixels(std::uint32_t colour)
      : colour_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128())),
        solid_(_mm_set1_epi32(static_cast<int>(colour))) {}

  // `shapes`: the four shapes as 16-bit lanes 0 to 3.
  void Composite(__m128i shapes, std::uint32_t* pixels) const {
    const __m128i zero = _mm_setzero_si128();
    __m128i w = _mm_add_epi16(shapes, _mm_set1_epi16(1));
    w = _mm_unpacklo_epi16(w, w);
    const __m128i wLo = _mm_unpacklo_epi32(w, w);
    const __m128i wHi = _mm_unpackhi_epi32(w, w);
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i cLo = _mm_srli_epi16(_mm_mullo_epi16(colour_, wLo), 8);
    const __m128i cHi = _mm_srli_epi16(_mm_mullo_epi16(colour_, wHi), 8);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i aLo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(cLo, 0xFF), 0xFF));
    const __m128i aHi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(cHi, 0xFF), 0xFF));
    const __m128i tLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), aLo), 8);
    const __m128i tHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), aHi), 8);
    // Whole-pixel adds, as the scalar composite makes them.
    const __m128i sum = _mm_add_epi32(_mm_packus_epi16(cLo, cHi), _mm_packus_epi16(tLo, tHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), sum);
  }

  // Four pixels of full shape under an opaque colour: the colour itself.
  void Fill(std::uint32_t* pixels) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), solid_); }

 private:
  __m128i colour_;  // the colour's channels as 16-bit lanes, twice
  __m128i solid_;
};

inline __m128i SwGlyphShapesOf(std::uint32_t four) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
}
#endif

// Pixels [0, n) of one row without a clip; returns the first pixel left for the scalar form.
std::int32_t SwGlyphRowFast(const std::uint8_t* paint, std::uint32_t* pixels, std::int32_t n, std::uint32_t colour,
                            bool opaque) {
  std::int32_t k = 0;
#if defined(__SSE2__)
  const SwGlyphFourPixels four(colour);
  for (; k + 4 <= n; k += 4) {
    std::uint32_t shapes;
    std::memcpy(&shapes, paint + k, 4);
    // Runs outside the glyph and, for an opaque colour, runs inside it are the most common.
    if (shapes == 0) continue;
    if (opaque && shapes == 0xFFFFFFFFu) {
      four.Fill(pixels + k);
    } else {
      four.Composite(SwGlyphShapesOf(shapes), pixels + k);
    }
  }
#else
  (void)paint;
  (void)pixels;
  (void)n;
  (void)colour;
  (void)opaque;
#endif
  return k;
}

// The same through the clip's coverage: each shape is paint * (coverage + 1) >> 8.
std::int32_t SwGlyphClippedRowFast(const std::uint8_t* paint, const std::uint8_t* coverage, std::uint32_t* pixels,
                                   std::int32_t n, std::uint32_t colour) {
  std::int32_t k = 0;
#if defined(__SSE2__)
  const SwGlyphFourPixels four(colour);
  for (; k + 4 <= n; k += 4) {
    std::uint32_t shapes;
    std::memcpy(&shapes, paint + k, 4);
    if (shapes == 0) continue;
    std::uint32_t covered;
    std::memcpy(&covered, coverage + k, 4);
    const __m128i weights = _mm_add_epi16(SwGlyphShapesOf(covered), _mm_set1_epi16(1));
    four.Composite(_mm_srli_epi16(_mm_mullo_epi16(SwGlyphShapesOf(shapes), weights), 8), pixels + k);
  }
#else
  (void)paint;
  (void)coverage;
  (void)pixels;
  (void)n;
  (void)colour;
#endif
  return k;
}

bool IsWholePixelOffset(const Matrix& m) {
  constexpr float kFar = 1 << 24;
  return m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && std::fabs(m.e) < kFar && std::fabs(m.f) < kFar &&
         m.e == std::floor(m.e) && m.f == std::floor(m.f);
}

}  // namespace

SwGlyphCompositor::ClipMask::ClipMask(const SwClipping& clipping) {
  if (const SwRectangleClip* rectangle = clipping.GetRectangle()) {
    rectangle_ = *rectangle;
    opaque_ = clipping.GetOpaqueArea();
    return;
  }
  const std::shared_ptr<BitmapBase>& mask = clipping.GetMask();
  if (!mask || mask->GetPixelFormat() != PixelFormat::Alpha8) return;
  const Size<int> size = mask->GetSize();
  const Matrix& placement = clipping.GetMaskTransform();
  if (size.width <= 0 || size.height <= 0 || !IsWholePixelOffset(placement)) return;
  const LockedData data = mask->Lock(nullptr, LockMode::Read);
  bitmap_ = mask;
  data_ = data.data;
  stride_ = data.stride;
  left_ = static_cast<std::int32_t>(placement.e);
  top_ = static_cast<std::int32_t>(placement.f);
  width_ = size.width;
  height_ = size.height;
  opaque_ = clipping.GetOpaqueArea();
}

SwGlyphCompositor::ClipMask::~ClipMask() {
  if (bitmap_) bitmap_->Unlock();
}

std::uint32_t SwGlyphCompositor::ColourOf(const SolidBrush& brush) {
  const Color& colour = brush.GetColor();
  const std::array<std::uint32_t, 5> bits = {
      std::bit_cast<std::uint32_t>(colour.r), std::bit_cast<std::uint32_t>(colour.g),
      std::bit_cast<std::uint32_t>(colour.b), std::bit_cast<std::uint32_t>(colour.a),
      std::bit_cast<std::uint32_t>(brush.GetOpacity())};
  if (!haveColour_ || bits != lastBrush_) {
    lastColour_ = SwSolidColorSource(brush).GetColor();
    lastBrush_ = bits;
    haveColour_ = true;
  }
  return lastColour_;
}

const std::uint8_t* SwGlyphCompositor::ClipRow(const ClipMask& clip, std::int32_t x0, std::int32_t n,
                                               std::int32_t row) {
  if (clipRow_.size() < static_cast<std::size_t>(n)) clipRow_.resize(static_cast<std::size_t>(n));
  if (clip.rectangle_) {
    for (std::int32_t k = 0; k < n; ++k) clipRow_[k] = clip.rectangle_->ValueAt(x0 + k, row);
    return clipRow_.data();
  }
  const std::int32_t y = std::clamp(row - clip.top_, 0, clip.height_ - 1);
  const std::uint8_t* bytes = clip.data_ + static_cast<std::ptrdiff_t>(y) * clip.stride_;
  const std::int32_t first = x0 - clip.left_;
  if (first >= 0 && first + n <= clip.width_) return bytes + first;
  for (std::int32_t k = 0; k < n; ++k) clipRow_[k] = bytes[std::clamp(first + k, 0, clip.width_ - 1)];
  return clipRow_.data();
}

void SwGlyphCompositor::Composite(const SwGlyphMasks::Placed& placed, std::uint32_t colour, const ClipMask* clip,
                                  const Target& target) {
  const SwCoverageMask& mask = *placed.mask;
  const std::int64_t left = placed.left;
  // The mask's columns and rows that fall on the target.
  const auto first = static_cast<std::int32_t>(std::clamp<std::int64_t>(-left, 0, mask.width));
  const auto end = static_cast<std::int32_t>(std::clamp<std::int64_t>(target.width - left, 0, mask.width));
  if (first >= end) return;
  const auto firstRow = static_cast<std::int32_t>(std::clamp<std::int64_t>(-placed.top, 0, mask.height));
  const auto endRow = static_cast<std::int32_t>(std::clamp<std::int64_t>(target.height - placed.top, 0, mask.height));
  const auto x0 = static_cast<std::int32_t>(left + first);
  const std::int32_t n = end - first;
  // Inside the clip's full coverage the shape mask leaves every shape as it is.
  if (clip && x0 >= clip->opaque_.left && x0 + n <= clip->opaque_.right && placed.top + firstRow >= clip->opaque_.top &&
      placed.top + endRow <= clip->opaque_.bottom) {
    clip = nullptr;
  }
  const bool opaque = colour >> 24 == 255;
  // The rows written: the choices above were made on all of them, so these come out as then.
  const auto writtenTop = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(target.rowTop) - placed.top, firstRow, endRow));
  const auto writtenEnd = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(target.rowBottom) - placed.top, writtenTop, endRow));
  // The rows lie a page width apart, too far for the hardware to fetch ahead: ask for all of
  // them first, so that their misses overlap rather than follow one another.
  for (std::int32_t r = writtenTop; r < writtenEnd; ++r) {
    const auto row = static_cast<std::int32_t>(placed.top + r);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(
                             target.base + static_cast<std::ptrdiff_t>(row - target.firstRow) * target.stride) +
                         x0;
    __builtin_prefetch(pixels, 1);
    __builtin_prefetch(pixels + n - 1, 1);
    if (clip && clip->data_) {
      const std::int32_t y = std::clamp(row - clip->top_, 0, clip->height_ - 1);
      const std::int32_t x = std::clamp(x0 - clip->left_, 0, clip->width_ - 1);
      __builtin_prefetch(clip->data_ + static_cast<std::ptrdiff_t>(y) * clip->stride_ + x);
    }
  }
  for (std::int32_t r = writtenTop; r < writtenEnd; ++r) {
    const auto row = static_cast<std::int32_t>(placed.top + r);
    const std::uint8_t* paint = mask.paint.data() + static_cast<std::size_t>(r) * mask.width + first;
    auto* pixels = reinterpret_cast<std::uint32_t*>(target.base + static_cast<std::ptrdiff_t>(row - target.firstRow) *
                                                                      target.stride) +
                   x0;
    if (clip) {
      const std::uint8_t* coverage = ClipRow(*clip, x0, n, row);
      for (std::int32_t k = SwGlyphClippedRowFast(paint, coverage, pixels, n, colour); k < n; ++k) {
        if (paint[k] == 0) continue;
        // The clip as a shape mask: the shape times the coverage plus one, over 256.
        const std::uint32_t shape = paint[k] * (coverage[k] + 1u) >> 8;
        if (shape != 0) CompositeNormal(colour, shape, pixels + k);
      }
    } else {
      for (std::int32_t k = SwGlyphRowFast(paint, pixels, n, colour, opaque); k < n; ++k) {
        const std::uint32_t shape = paint[k];
        if (opaque && shape == 255) {
          pixels[k] = colour;  // what the composite gives: the target scaled by 0
        } else if (shape != 0) {
          CompositeNormal(colour, shape, pixels + k);
        }
      }
    }
  }
}

}  // namespace Graphics
