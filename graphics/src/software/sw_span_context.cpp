/*
 * Stores span coverage as shape bytes and hands premultiplied pixels to blend functions, which
 * need straight colour.
 */
#include "software/sw_span_context.h"

#include <cstring>

#include "pixels/pixel_helpers.h"

namespace Graphics {

void ShapeFilleOp::Process(SwSpanContext& context) {
  const int count = context.endColumn - context.firstColumn;
  // An empty or reversed span writes nothing; a coverage count of 64 gives 4 * 64 - 1 = 255 in
  // each byte.
  if (count > 0) std::memset(context.targetShape, context.coverage & 0xFF, static_cast<std::size_t>(count));
}

void UnpremultiplyAndBlend(const SwSpanContext& context, const std::uint32_t* source, const std::uint32_t* backdrop,
                           std::uint32_t* result) {
  const std::uint32_t straightSource = UnpremultiplyPixel(*source);
  const std::uint32_t straightBackdrop = UnpremultiplyPixel(*backdrop);
  context.blendFunction(&straightBackdrop, &straightSource, result);
}

}  // namespace Graphics
