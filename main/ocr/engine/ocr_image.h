#pragma once
// A decoded page image as the engine takes it: 8-bit grey stays grey, everything else becomes
// RGB; transparent pixels read as white paper.

#include <memory>
#include <optional>

#include "platform/ocr_engine.h"

namespace Core {
class Image;
}

namespace OCR {

// The whole dots per inch that the engine is given for an image resolution (72 when unknown).
int EngineDpi(float resolution);

// Nothing for an image that has no pixels or cannot be turned into a bitmap. Raises
// Graphics::Exception when the drawing library fails.
std::optional<Platform::OcrImage> ToOcrImage(const std::shared_ptr<Core::Image>& image);

}  // namespace OCR
