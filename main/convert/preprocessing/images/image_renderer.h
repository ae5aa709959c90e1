#pragma once
// The pictures the HTML and word-processing converters write for page elements they cannot
// write natively: one element or a group drawn together into a bitmap, an image at its own pixel
// size, a shading over a box, and the tests that choose between passing an embedded JPEG through
// unchanged and encoding a decoded picture. Bitmaps are 32-bit with alpha at 96 dpi. A form is
// drawn without its text, which the converters write as text (AddFormText).
//
// Drawing failures of the imaging library (Graphics::Exception) reach the caller, which fails the
// page.

#include <memory>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace Core {
class Document;
class GraphicsObject;
class Page;
}  // namespace Core

namespace Graphics {
class Bitmap;
}

namespace Converter::Preprocessing {

struct RenderedImage {
  std::shared_ptr<Graphics::Bitmap> bitmap;
  // In the caller's output space, upper edge in top.
  Math::Rectangle bounds;
};

class ImageRenderer {
 public:
  // The elements drawn in list order on a transparent page-sized bitmap (96 dpi), cropped to
  // their bounds; `transform` maps page space to the output space of `bounds`. No bitmap and
  // empty bounds when no element has bounds.
  static RenderedImage RenderElements(const std::vector<const Core::GraphicsObject*>& elements,
                                      const Math::Matrix& transform, Core::Page& page);
};

// An image or inline image at its own pixel size (scaled down to a whole page's rendering each way,
// Core::kWholePageLimit, when it declares more), upright, on white with alpha 0; none without a
// decoded image.
std::shared_ptr<Graphics::Bitmap> RenderElementNative(const Core::GraphicsObject& element);
// The element at two pixels per unit of its own space (an image at its pixel size), turned by
// `angle` degrees about its bounds' centre, on a transparent bitmap within a whole page's
// rendering each way.
std::shared_ptr<Graphics::Bitmap> RenderElementTurned(const Core::GraphicsObject& element, int angle);
// The element over `box` (page space), one pixel per point, turned by `angle`, clipped to the box.
std::shared_ptr<Graphics::Bitmap> RenderBoxToBitmap(const Core::GraphicsObject& element, const Math::Rectangle& box,
                                                    int angle);

// What the element draws over in page space: a form's content as placed, else its bounds.
bool GetRenderBounds(const Core::GraphicsObject& element, Math::Rectangle& bounds);
// Whether showing the image at its size on the page needs about 1 % more pixels than it has
// (never above 2000 pixels either way).
bool IsShownEnlarged(const Core::GraphicsObject& element);
// The encoded bytes of an unmasked, unclipped DeviceRGB DCT image to write as a JPEG file as
// they stand; empty when the image does not qualify or its stream cannot be read.
std::string GetJpegPassThroughData(Core::Document& document, const Core::GraphicsObject& element);
// "jpeg" for an unmasked, unclipped image stored as JBIG2, DCT or JPX, else "png".
std::wstring ChooseImageExtension(Core::Document& document, const Core::GraphicsObject& element);
// Lets the element's XObject drop what it decoded.
void ReleaseImageCache(const Core::GraphicsObject& element);

}  // namespace Converter::Preprocessing
