/*
 * Turns page graphics into picture files and hands back objects that place them on the HTML page.
 * Each extractor gets a bitmap from the preprocessing renderers, takes the next name from its own
 * PictureFiles, saves the file and builds the object from that name and the bounds in output
 * space. A null result means there was nothing to show. An element's image cache is released only
 * after its bitmap has been saved.
 */
#include "main/convert/html/picture_extractors.h"

#include <cmath>
#include <utility>
#include <vector>

#include "common/math/tetragon.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "main/convert/html/output_bounds.h"
#include "main/convert/preprocessing/images/image_renderer.h"
#include "main/ocr/engine/recognition_image.h"

namespace Converter::HtmlConverter {

namespace {

using Preprocessing::ImageRenderer;

std::shared_ptr<RasterImageObject> SaveRendered(PictureFiles& pictures, const Preprocessing::RenderedImage& rendered,
                                                const std::wstring& prefix, const std::wstring& extension) {
  // Tested before a name is drawn, so a picture that could not be rendered leaves no gap in the
  // numbers.
  if (!rendered.bitmap) return nullptr;
  const std::wstring name = pictures.NextImageName(prefix, extension);
  pictures.Save(*rendered.bitmap, name);
  return std::make_shared<RasterImageObject>(rendered.bounds, name);
}

}  // namespace

// Tries the JPEG data first for an upright picture and renders in the other cases. All paths share
// one counter, so ri_1.jpg may be followed by ri_2.png.
std::shared_ptr<RasterImageObject> RasterImageExtractor::Extract(const Core::GraphicsObject& element,
                                                                 const Math::Matrix& transform, Core::Page& page) {
  std::shared_ptr<Core::XObject> xobject;
  // The cast holds only for this kind. For other elements xobject stays null, which makes the form
  // test below false.
  if (element.GetKind() == Core::EPEK_RasterImage) {
    xobject = static_cast<const Core::RasterImage&>(element).GetXObject();
    if (!xobject || xobject->GetSubtype() == Core::EXOS_PostScript) return nullptr;
  }
  std::wstring extension = Preprocessing::ChooseImageExtension(document_, element);
  const bool form = xobject && xobject->GetSubtype() == Core::EXOS_Form;
  // These pictures go through the general renderer, which supplies the bounds as well; the JPEG
  // data is not tried for them.
  const bool render = form || Preprocessing::IsShownEnlarged(element) || OCR::IsMaskedRasterImage(&element);
  std::shared_ptr<Graphics::Bitmap> bitmap;
  Math::Rectangle bounds;
  if (render) {
    const auto rendered = ImageRenderer::RenderElements({&element}, transform, page);
    if (!rendered.bitmap) return nullptr;
    bitmap = rendered.bitmap;
    bounds = rendered.bounds;
  } else {
    Math::Tetragon corners = const_cast<Core::GraphicsObject&>(element).GetUnitSquare();
    // An image fills the unit square of its own space, so its place is the box around that
    // square's corners on the page.
    bounds = ToOutput(corners.GetBound(), transform);
    const Math::MatrixComponents parts = element.GetParams().matrix.Decompose();
    // Takes off the page's own turn and drops full turns: 450 degrees on a page turned by 90
    // leaves 360, which becomes 0 and counts as upright.
    const double angle = std::fmod(static_cast<double>(parts.rotation) - page.GetRotation(), 360.0);
    const bool upright = !parts.mirrored && std::fabs(angle) < 0.001 && std::fabs(parts.shear) < 0.001;
    if (upright) {
      const std::string jpeg = Preprocessing::GetJpegPassThroughData(document_, element);
      // Empty data means there is no JPEG to pass through, and the picture is rendered instead.
      if (!jpeg.empty()) {
        const std::wstring name = pictures_.NextImageName(L"ri_", L".jpg");
        pictures_.SaveBytes(jpeg, name);
        return std::make_shared<RasterImageObject>(bounds, name);
      }
      bitmap = Preprocessing::RenderElementNative(element);
    } else {
      bitmap = Preprocessing::RenderElementTurned(element, page.GetRotation());
      // The encoder follows the extension, so a turned picture is stored as PNG whatever was
      // chosen above.
      extension = L"png";
    }
    if (!bitmap) return nullptr;
  }
  // The extension has no dot here, unlike the literals used for the other names.
  const std::wstring name = pictures_.NextImageName(L"ri_", L"." + extension);
  pictures_.Save(*bitmap, name);
  Preprocessing::ReleaseImageCache(element);
  return std::make_shared<RasterImageObject>(bounds, name);
}

std::shared_ptr<RasterImageObject> VectorImageExtractor::Extract(const Core::GraphicsObject& element,
                                                                 const Math::Matrix& transform, Core::Page& page) {
  auto object = SaveRendered(pictures_, ImageRenderer::RenderElements({&element}, transform, page), L"vi_", L".png");
  Preprocessing::ReleaseImageCache(element);
  return object;
}

std::shared_ptr<RasterImageObject> ComplexImageExtractor::Extract(const Preprocessing::ElementGroup& group,
                                                                  const Math::Matrix& transform, Core::Page& page) {
  std::vector<const Core::GraphicsObject*> elements;
  for (const auto& [index, element] : group.elements) elements.push_back(element);
  auto object = SaveRendered(pictures_, ImageRenderer::RenderElements(elements, transform, page), L"ci_", L".png");
  // Waits until the whole group is saved, because its members are drawn into one bitmap.
  for (const Core::GraphicsObject* element : elements) Preprocessing::ReleaseImageCache(*element);
  return object;
}

std::shared_ptr<RasterImageObject> ShadingImageExtractor::Extract(const Core::GraphicsObject& element,
                                                                  const Math::Matrix& transform, Core::Page& page) {
  Math::Rectangle box = const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
  // Swapped edges are put in order first, or they would give a negative size and be taken for a
  // missing area.
  box.Normalize();
  // A shading without an area of its own fills what it is painted in: the page.
  if (box.IsEmpty() || box.GetWidth() <= 0.0f || box.GetHeight() <= 0.0f) {
    box = page.GetCropBox();
    box.Normalize();
  }
  const auto bitmap = Preprocessing::RenderBoxToBitmap(element, box, page.GetRotation());
  if (!bitmap) return nullptr;
  const std::wstring name = pictures_.NextImageName(L"shi_", L".png");
  pictures_.Save(*bitmap, name);
  Preprocessing::ReleaseImageCache(element);
  // The box stays in page space for the rendering; only the placement is mapped to output space.
  return std::make_shared<RasterImageObject>(ToOutput(box, transform), name);
}

}  // namespace Converter::HtmlConverter
