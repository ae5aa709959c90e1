#pragma once
// The software compositing pipeline's per-span record and the base of its operations. The
// pipeline keeps its operations ordered by stage (equal stages in the order added) and calls each
// one's Process for every span it composites.

#include <cstdint>

namespace Graphics {

// The blend function of one blend mode: reads the colour bytes of the backdrop and the source
// (straight colour, bytes blue, green, red, alpha) and writes the result's blue, green and red
// bytes, never its alpha byte.
using SwBlendFunction = void (*)(const std::uint32_t* backdrop, const std::uint32_t* source, std::uint32_t* result);

struct SwSpanContext {
  SwBlendFunction blendFunction = nullptr;
  // The locked target colour bitmap: first byte, row stride and the row its first byte is on (a
  // band's bitmap holds only the band's rows).
  std::uint8_t* targetBase = nullptr;
  std::int32_t targetStride = 0;
  std::int32_t targetFirstRow = 0;
  // The span's first pixel in the target colour plane, a layer's shape, alpha and backdrop
  // planes, and the pixels a layer composite treats as the previous result.
  std::uint32_t* targetColor = nullptr;
  std::uint8_t* targetShape = nullptr;
  std::uint8_t* targetAlpha = nullptr;
  std::uint32_t* backdropColor = nullptr;
  std::uint32_t* previousColor = nullptr;
  // Per span pixel: the source shape (0..255) and the premultiplied source colour; entry k
  // belongs to pixel firstColumn + k.
  std::uint8_t* shapeBuffer = nullptr;
  std::uint32_t* colorBuffer = nullptr;
  std::int32_t row = 0;
  std::int32_t firstColumn = 0;
  std::int32_t endColumn = 0;  // exclusive
  // 4 * count - 1 of the coverage run that made the span: 3 to 255.
  std::int32_t coverage = 0;
};

class SwOperation {
 public:
  explicit SwOperation(std::int32_t stage) : stage_(stage) {}
  virtual ~SwOperation() = default;
  SwOperation(const SwOperation&) = delete;
  SwOperation& operator=(const SwOperation&) = delete;

  virtual void Process(SwSpanContext& context) = 0;
  std::int32_t GetStage() const { return stage_; }

 private:
  std::int32_t stage_;
};

// Writes the span's coverage into the bytes of the target-shape row that the span covers,
// replacing what they held. Stage 6, after the target-shape operation has placed the row.
class ShapeFilleOp : public SwOperation {
 public:
  ShapeFilleOp() : SwOperation(6) {}
  void Process(SwSpanContext& context) override;
};

// Un-premultiplies copies of the source and the backdrop pixel and hands them to the context's
// blend function with `result`; the pixels themselves stay as they are, and the result's alpha
// byte keeps what the caller put there.
void UnpremultiplyAndBlend(const SwSpanContext& context, const std::uint32_t* source, const std::uint32_t* backdrop,
                           std::uint32_t* result);

}  // namespace Graphics
