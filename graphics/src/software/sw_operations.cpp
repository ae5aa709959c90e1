/*
 * Turns one horizontal span into target pixels through small steps that pass their results on in
 * the shared span context. The shape buffer starts as the span's flat coverage and is multiplied
 * down by the masks; the colour buffer is filled by the source and scaled by the opacity mask; a
 * composite step merges both into the target row. The steps that place row pointers must run
 * before the composites, which index them from 0 at the span's first column. Weights are mostly a
 * byte plus one, so that 255 becomes 256 and a shift by 8 bits leaves a full value unchanged.
 */
#include "software/sw_operations.h"

#include <cstring>

#include "graphics/exception.h"
#include "pixels/pixel_helpers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Graphics {

namespace {

inline std::uint32_t AlphaOf(std::uint32_t p) { return p >> 24; }
inline std::uint32_t WithAlpha(std::uint32_t p, std::uint32_t alpha) {
  return (p & 0x00FFFFFFu) | (alpha & 0xFFu) << 24;
}
inline int SpanLength(const SwSpanContext& context) { return context.endColumn - context.firstColumn; }

std::uint32_t AlphaValue(std::uint32_t p) { return p >> 24; }
std::uint32_t InverseAlphaValue(std::uint32_t p) { return 255 - (p >> 24); }
// Works on the colour bytes as they are stored; the alpha byte plays no part.
std::uint32_t LuminosityValue(std::uint32_t p) { return GreyOf((p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu); }
std::uint32_t InverseLuminosityValue(std::uint32_t p) { return 255 - LuminosityValue(p); }

// The scalar normal composite of one pixel; coverage 0 leaves the target as it is.
inline void CompositeNormal(std::uint32_t colour, std::uint32_t shape, std::uint32_t* target) {
  // Shape 0 gives weight 1, which scales every byte to 0 (255 * 1 >> 8), so the sum below is just
  // the target.
  const std::uint32_t c = shape == 255 ? colour : ScalePixel(colour, shape + 1);
  const std::uint32_t t = *target;
  // With alpha 128 an opaque target's 255 is scaled by 128 / 256 to 127, and 128 + 127 is 255
  // again: an opaque target stays opaque.
  const std::uint32_t a = AlphaOf(c);
  *target = a == 0 ? c + t : c + ScalePixel(t, 256 - a);
}

}  // namespace

std::uint32_t BlendPixel(const SwSpanContext& context, std::uint32_t backdrop, std::uint32_t source) {
  std::uint32_t result = 0;
  UnpremultiplyAndBlend(context, &source, &backdrop, &result);
  // With the alpha byte cleared, callers can add the scaled blend to other terms and set the final
  // alpha themselves through WithAlpha.
  return result & 0x00FFFFFFu;
}

void SwTargetColorOp::Process(SwSpanContext& context) {
  // The base and stride are those the pipeline stored when it locked the bitmap. The row
  // difference is widened before the multiplication so that the offset is not computed in 32 bits.
  std::uint8_t* row = context.targetBase +
                      static_cast<std::ptrdiff_t>(context.row - context.targetFirstRow) * context.targetStride +
                      static_cast<std::ptrdiff_t>(context.firstColumn) * 4;
  context.targetColor = reinterpret_cast<std::uint32_t*>(row);
  // The default for groups that are not knockout; the stage 4 operation, where present, replaces
  // it with the backdrop.
  context.previousColor = context.targetColor;
}

SwLockedPlaneOp::SwLockedPlaneOp(std::int32_t stage, std::shared_ptr<BitmapBase> bitmap, LockMode::Enum mode,
                                 std::int32_t firstRow)
    : SwOperation(stage), bitmap_(std::move(bitmap)), firstRow_(firstRow) {
  // Locks through the member, because the parameter has already been moved from. The row pointers
  // handed out stay usable until the destructor unlocks.
  locked_ = bitmap_->Lock(nullptr, mode);
}

SwLockedPlaneOp::~SwLockedPlaneOp() { bitmap_->Unlock(); }

void SwSourceShapeOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  // The test also keeps a negative length from turning into a huge size.
  if (n > 0) std::memset(context.shapeBuffer, context.coverage & 0xFF, static_cast<std::size_t>(n));
}

void SwSourceColorOp::Process(SwSpanContext& context) {
  source_->GetSpan(context.firstColumn, context.endColumn, context.row, context.colorBuffer);
}

SwSoftMaskOp::SwSoftMaskOp(std::int32_t stage, const SwSoftMask& mask) : SwOperation(stage), source_(mask.source) {
  // The conversion is chosen once here, so the pixel loops make one call per sample without
  // testing the type again.
  switch (mask.type) {
    case SoftMaskType::Alpha: value_ = AlphaValue; break;
    case SoftMaskType::InverseAlpha: value_ = InverseAlphaValue; break;
    case SoftMaskType::Luminosity: value_ = LuminosityValue; break;
    case SoftMaskType::InverseLuminosity: value_ = InverseLuminosityValue; break;
    default: throw Exception("Unsupported soft mask type.");
  }
}

const std::uint32_t* SwSoftMaskOp::Samples(const SwSpanContext& context) {
  const int n = SpanLength(context);
  // The buffer only grows and is reused by later spans, so the returned pointer holds until the
  // next call. Callers rule out a negative length first, which the cast would make huge.
  if (samples_.size() < static_cast<std::size_t>(n)) samples_.resize(static_cast<std::size_t>(n));
  source_->GetSpan(context.firstColumn, context.endColumn, context.row, samples_.data());
  return samples_.data();
}

void SwSoftShapeMaskOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  if (n <= 0) return;
  const std::uint32_t* samples = Samples(context);
  for (int k = 0; k < n; ++k) {
    std::uint8_t& s = context.shapeBuffer[k];
    if (s == 0) continue;
    // For example shape 200 under a mask value of 127 becomes 200 * 128 >> 8 = 100; a value of 255
    // leaves the shape as it is.
    s = static_cast<std::uint8_t>(s * (Value(samples[k]) + 1) >> 8);
  }
}

void SwRectangleClipOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  if (n <= 0) return;
  const std::int32_t row = context.row;
  // Wholly inside the fully covered pixels the shapes stay as they are.
  if (row >= full_.top && row < full_.bottom && context.firstColumn >= full_.left && context.endColumn <= full_.right) {
    return;
  }
  // The vertical share is the same for the whole span, so it is worked out once; only the column
  // share changes in the loop.
  const std::int32_t rows = rectangle_.coverage.RowSamples(row - rectangle_.top);
  for (int k = 0; k < n; ++k) {
    std::uint8_t& s = context.shapeBuffer[k];
    if (s == 0) continue;
    const std::uint32_t value =
        RectangleCoverage::Value(rows, rectangle_.coverage.ColumnSamples(context.firstColumn + k - rectangle_.left));
    // As the mask's shape mask: the shape times the value plus one, over 256.
    s = static_cast<std::uint8_t>(s * (value + 1) >> 8);
  }
}

void SwSoftOpacityMaskOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  if (n <= 0) return;
  const std::uint32_t* samples = Samples(context);
  for (int k = 0; k < n; ++k) {
    // The colour may stay unscaled here: the composites weight it by shape plus one, and a weight
    // of 1 turns every byte into 0.
    if (context.shapeBuffer[k] == 0) continue;
    const std::uint32_t v = Value(samples[k]);
    // Only the colour is scaled. The shape is kept, because the layer composites need shape and
    // alpha apart.
    if (v != 255) context.colorBuffer[k] = ScalePixel(context.colorBuffer[k], v + 1);
  }
}

void SwBasicCompositeNormalOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  for (int k = 0; k < n; ++k) {
    const std::uint32_t s = context.shapeBuffer[k];
    if (s != 0) CompositeNormal(context.colorBuffer[k], s, context.targetColor + k);
  }
}

void SwBasicCompositeNormalSSE2Op::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  // Declared outside the conditional block so that the scalar loop at the end takes up where the
  // vector loop stops, or does the whole span without SSE2.
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i one = _mm_set1_epi16(1);
  for (; k + 4 <= n; k += 4) {
    std::int32_t shapes;
    std::memcpy(&shapes, context.shapeBuffer + k, 4);
    // Four shape bytes become 16-bit weights from 1 to 256; the unpacks below repeat each one for
    // the four channels of its pixel.
    __m128i w = _mm_add_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(shapes), zero), one);
    w = _mm_unpacklo_epi16(w, w);
    const __m128i wLo = _mm_unpacklo_epi32(w, w);
    const __m128i wHi = _mm_unpackhi_epi32(w, w);
    const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(context.colorBuffer + k));
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(context.targetColor + k));
    // The largest product, 255 * 256 = 65280, still fits an unsigned 16-bit lane, so the low half
    // of the multiplication is exact and the shift must be the logical one.
    const __m128i cLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(colour, zero), wLo), 8);
    const __m128i cHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(colour, zero), wHi), 8);
    // The shuffles copy the alpha lane of each pixel over its four channels, giving 256 minus
    // alpha as the target's weight.
    const __m128i aLo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(cLo, 0xFF), 0xFF));
    const __m128i aHi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(cHi, 0xFF), 0xFF));
    const __m128i tLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), aLo), 8);
    const __m128i tHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), aHi), 8);
    // Whole-pixel adds, as the scalar composite makes them: a colour byte above its alpha (an
    // alpha-0 colour adds) carries into the next channel instead of wrapping within its byte.
    const __m128i sum = _mm_add_epi32(_mm_packus_epi16(cLo, cHi), _mm_packus_epi16(tLo, tHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(context.targetColor + k), sum);
  }
#endif
  for (; k < n; ++k) CompositeNormal(context.colorBuffer[k], context.shapeBuffer[k], context.targetColor + k);
}

void SwBasicCompositeOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  for (int k = 0; k < n; ++k) {
    // Unlike the normal composite, which still adds the colour bytes of such a pixel, this one
    // passes it over.
    if (AlphaOf(context.colorBuffer[k]) == 0) continue;
    const std::uint32_t s = context.shapeBuffer[k];
    if (s != 255) context.colorBuffer[k] = ScalePixel(context.colorBuffer[k], s + 1);
    const std::uint32_t c = context.colorBuffer[k];
    std::uint32_t& target = context.targetColor[k];
    const std::uint32_t t = target;
    const std::uint32_t da = AlphaOf(t);
    // There is no backdrop to blend with, so the source goes in unchanged.
    if (da == 0) {
      target = c;
      continue;
    }
    const std::uint32_t b = BlendPixel(context, t, c);
    const std::uint32_t sa = AlphaOf(c);
    // An opaque source hides the target's own colour, so the blend is mixed with the source alone,
    // by the target's alpha. The next case mirrors it for an opaque target.
    if (sa == 255) {
      target = WithAlpha(da == 255 ? b : LerpPixel(b, c, da + 1), 255);
    } else if (da == 255) {
      target = WithAlpha(LerpPixel(b, t, sa + 1), 255);
    } else {
      // The share where both are present. With both alphas 128 it is 129 * 129 >> 8 = 65, and the
      // resulting alpha is 128 + 128 + 1 - 65 = 192.
      const std::uint32_t l = ((sa + 1) * (da + 1)) >> 8;
      const std::uint32_t sum = ScalePixel(b, l) + ScalePixel(c, 256 - da) + ScalePixel(t, 256 - sa);
      target = WithAlpha(sum, sa + da + 1 - l);
    }
  }
}

namespace {

// Steps shared by both layer composites: scales the colour by the shape, updates the layer's
// shape and alpha planes, and gives s1, sa1 and g.
struct LayerStep {
  std::uint32_t c;
  std::uint32_t s1;
  std::uint32_t sa1;
  // The layer's new alpha plus one.
  std::uint32_t g;
};

inline LayerStep LayerShapeAndAlpha(SwSpanContext& context, int k, bool knockout) {
  LayerStep step;
  step.s1 = static_cast<std::uint32_t>(context.shapeBuffer[k]) + 1;
  step.c = ScalePixel(context.colorBuffer[k], step.s1);
  context.colorBuffer[k] = step.c;
  step.sa1 = AlphaOf(step.c) + 1;
  const std::uint32_t ts1 = static_cast<std::uint32_t>(context.targetShape[k]) + 1;
  // Union of both shapes: 127 over 127 gives 128 + 128 - 1 - 64 = 191.
  context.targetShape[k] = static_cast<std::uint8_t>(step.s1 + ts1 - 1 - ((ts1 * step.s1) >> 8));
  const std::uint32_t ta1 = static_cast<std::uint32_t>(context.targetAlpha[k]) + 1;
  std::uint32_t g = (((256 - step.s1) * ta1) >> 8) + step.sa1;
  // The shape's transparent part lets earlier alpha through, except in a knockout group. Full
  // shape with colour alpha 127 over layer alpha 255 gives g = 128 (alpha 127) with knockout and
  // 128 + 128 = 256 (alpha 255) without. The difference cannot wrap, since scaling by s1 keeps sa1
  // at or below s1.
  if (!knockout) g += ((step.s1 - step.sa1) * ta1) >> 8;
  context.targetAlpha[k] = static_cast<std::uint8_t>(g - 1);
  step.g = g;
  return step;
}

}  // namespace

void SwLayerCompositeNormalOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  for (int k = 0; k < n; ++k) {
    const LayerStep step = LayerShapeAndAlpha(context, k, knockout_);
    const std::uint32_t p = context.previousColor[k];
    // Weight of the previous colour: the part of the shape that the source's alpha leaves open.
    const std::uint32_t wp = ((step.s1 - step.sa1) & 0xFFu) + 1;
    const std::uint32_t t = context.targetColor[k];
    const std::uint32_t result = ScalePixel(t, 257 - step.s1) + step.c + ScalePixel(p, wp);
    const std::uint32_t ab1 = AlphaOf(context.backdropColor[k]) + 1;
    // Union of the backdrop's alpha and the group's; over an opaque backdrop it is 256 + g - 1 - g
    // = 255.
    context.targetColor[k] = WithAlpha(result, ab1 + step.g - 1 - ((step.g * ab1) >> 8));
  }
}

void SwLayerCompositeOp::Process(SwSpanContext& context) {
  const int n = SpanLength(context);
  for (int k = 0; k < n; ++k) {
    const LayerStep step = LayerShapeAndAlpha(context, k, knockout_);
    const std::uint32_t t = context.targetColor[k];
    // The source blends with what it is composited over: the group's current content, or in a
    // knockout group its initial backdrop (the previous colour), never what earlier objects left.
    const std::uint32_t p = context.previousColor[k];
    const std::uint32_t b = BlendPixel(context, p, step.c);
    const std::uint32_t ap = AlphaOf(p);
    // The target keeps what lies outside the shape, the source shows where the previous colour is
    // transparent, the blend where both have alpha, and the previous colour through the rest of
    // the shape.
    const std::uint32_t result = ScalePixel(t, 257 - step.s1) + ScalePixel(step.c, 256 - ap) +
                                 ScalePixel(b, (ap * step.sa1) >> 8) +
                                 ScalePixel(p, ((step.s1 - step.sa1) & 0xFFu) + 1);
    // Used without the added one: where the backdrop's alpha is 0, the pixel takes the group's
    // alpha, g - 1.
    const std::uint32_t ab = AlphaOf(context.backdropColor[k]);
    context.targetColor[k] = WithAlpha(result, ab + step.g - 1 - ((ab * step.g) >> 8));
  }
}

}  // namespace Graphics
