/*
 * Turns a page element, or a group of them, into an object for the Word page by one of two routes:
 * pixels are rendered and saved under a temporary name, or the content is kept as JPEG bytes or as
 * a path drawing. SaveToFile and SaveRendered are the shared end of the picture route; the
 * extractors differ in how they render and in how they work out the placement. A null result means
 * there is nothing to place, and callers must expect it. Where a picture was rendered, the
 * element's image cache is released afterwards.
 */
#include "main/convert/word/layout/picture_extractors.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/files/file_locker.h"
#include "common/math/tetragon.h"
#include "common/text_conversion.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "main/convert/preprocessing/images/image_renderer.h"
#include "main/convert/word/objects/output_box.h"
#include "main/convert/word/objects/path_visitor.h"
#include "main/convert/word/objects/raster_image_object.h"
#include "main/convert/word/objects/vector_image_object.h"
#include "main/ocr/engine/recognition_image.h"
#include "platform/wide_path.h"

namespace Converter::WordConverter {

namespace {

using Preprocessing::ImageRenderer;

// (page rotation − element rotation) as a floating-point remainder: it may be negative.
float ObjectAngle(const Core::GraphicsObject& element, const Core::Page& page) {
  // fmod keeps the sign of its first argument: page 0 with element 90 gives -90, not 270, and page
  // 270 with element -180 gives 450, so 90.
  return static_cast<float>(std::fmod(static_cast<double>(page.GetRotation()) - element.GetRotation(), 360.0));
}

// The bitmap as a temporary picture file held for writing; no object without a file name.
std::shared_ptr<ExtractedObject> SaveToFile(const Graphics::Bitmap& bitmap, const std::string& extension,
                                            const ImagePlacement& placement, Common::FileLocker* locker) {
  const std::filesystem::path path = Core::PDFCore::MakeTempFileName(extension);
  if (path.empty()) return nullptr;
  const std::wstring wide = Platform::FromPath(path);
  // The lock is requested before the bitmap is written, so the name is held by the time the file
  // has content. A null locker skips the hold and the file is still written.
  if (locker) locker->LockForWriting(wide);
  bitmap.SaveToFile(wide);
  return std::make_shared<RasterImageObject>(placement, path);
}

// The renderer's own bounds become the placement, with angle 0 and no mirror flag, because the
// pixels already show the elements as they stand on the page.
std::shared_ptr<ExtractedObject> SaveRendered(const Preprocessing::RenderedImage& rendered,
                                              Common::FileLocker* locker) {
  if (!rendered.bitmap) return nullptr;
  return SaveToFile(*rendered.bitmap, "png", ImagePlacement{rendered.bounds, 0, 0}, locker);
}

}  // namespace

std::shared_ptr<ExtractedObject> RasterImageExtractor::Extract(const Core::GraphicsObject& element,
                                                               const Math::Matrix& transform, Core::Page& page) const {
  const Math::MatrixComponents parts = element.GetParams().matrix.Decompose();
  std::shared_ptr<Core::XObject> xobject;
  // The cast is valid for this kind alone. For other kinds xobject stays null, so `form` is false
  // and the enlarged and masked tests decide the route.
  if (element.GetKind() == Core::EPEK_RasterImage) {
    xobject = static_cast<const Core::RasterImage&>(element).GetXObject();
    if (xobject && xobject->GetSubtype() == Core::EXOS_PostScript) return nullptr;
  }
  const bool form = xobject && xobject->GetSubtype() == Core::EXOS_Form;
  if (form || Preprocessing::IsShownEnlarged(element) || OCR::IsMaskedRasterImage(&element)) {
    auto object = SaveRendered(ImageRenderer::RenderElements({&element}, transform, page), locker_);
    Preprocessing::ReleaseImageCache(element);
    return object;
  }
  std::string extension = "png";
  ImagePlacement placement;
  std::shared_ptr<Graphics::Bitmap> bitmap;
  // A turn can be left to the placement's angle, but shear and mirroring cannot, so those images
  // take the other branch and carry them in their pixels.
  if (std::fabs(parts.shear) < 0.001f && !parts.mirrored) {
    extension = Common::WideToUtf8(Preprocessing::ChooseImageExtension(document_, element));
    const float angle = ObjectAngle(element, page);
    Math::Tetragon corners = const_cast<Core::GraphicsObject&>(element).GetUnitSquare();
    transform.TransformTetragon(corners);
    // Turning the corners back about their centre recovers the picture's own box, to which the
    // angle is then applied. A 100 by 50 picture turned by 90 degrees has bounds of 50 by 100;
    // turned back it gives 100 by 50 around the same centre.
    Math::Matrix upright;
    upright.RotateAt(-angle, corners.GetBound().GetCenter(), false);
    upright.TransformTetragon(corners);
    placement = ImagePlacement{DownwardsBox(corners.GetBound()), angle, 0};
    // Only an image XObject of the page itself keeps its encoded bytes; inline images are decoded.
    if (element.GetKind() == Core::EPEK_RasterImage) {
      // This comes after the placement, which the object needs, and before rendering, so no
      // temporary file is made here. An empty string sends the image on to be rendered like the
      // others.
      std::string jpeg = Preprocessing::GetJpegPassThroughData(document_, element);
      if (!jpeg.empty()) return std::make_shared<RasterImageObject>(placement, std::move(jpeg));
    }
    bitmap = Preprocessing::RenderElementNative(element);
  } else {
    // The page's turn goes into the pixels here, so the box is the plain bounding box and the
    // angle 0. The extension stays png in this branch.
    bitmap = Preprocessing::RenderElementTurned(element, page.GetRotation());
    placement =
        ImagePlacement{ToOutputBox(const_cast<Core::GraphicsObject&>(element).GetBoundingRect(), transform), 0, 0};
  }
  if (!bitmap) return nullptr;
  auto object = SaveToFile(*bitmap, extension, placement, locker_);
  Preprocessing::ReleaseImageCache(element);
  return object;
}

std::shared_ptr<ExtractedObject> VectorImageExtractor::Extract(const Core::VectorImage& element,
                                                               const Math::Matrix& transform, Core::Page& page) const {
  const Core::CPE_Subpath* path = element.GetPath();
  if (path == nullptr) return nullptr;
  std::vector<Math::Point> points;
  // The points are collected just to be counted; the drawing itself is built from the path by the
  // visitor below.
  path->CollectPoints(points);
  // A shape of this many points keeps a word processor busy for minutes: drawn as a picture.
  if (points.size() > kMaxDrawingPoints) {
    auto object = SaveRendered(ImageRenderer::RenderElements({&element}, transform, page), locker_);
    Preprocessing::ReleaseImageCache(element);
    return object;
  }
  auto& own = const_cast<Core::VectorImage&>(element);
  const Math::Matrix& matrix = element.GetParams().matrix;
  // Unlike a raster image, a mirrored drawing is not rendered: mirroring is passed on as a flag of
  // 1 next to the angle.
  const ImagePlacement placement{ToOutputBox(own.GetBoundingRect(), transform), ObjectAngle(element, page),
                                 static_cast<std::uint8_t>(matrix.Decompose().mirrored ? 1 : 0)};
  auto drawing = std::make_shared<VectorImageObject>(placement, path->GetStartPoint());
  PathVisitor visitor(*drawing);
  const auto& clipping = element.GetParams().clipping;
  if (clipping && clipping->GetCount() > 0) {
    // The visitor sees the path's points before the element's matrix is applied, so the clip box
    // is taken back through the inverse matrix to the same coordinates. It has to be set before
    // Accept walks the path.
    visitor.SetClipRect(Core::TransformBounds(matrix.GetInverse(), clipping->GetBoundingBox()));
  }
  path->Accept(visitor);
  drawing->SetGraphicsParameters(element.GetParams(), element.GetPaintKind());
  // Runs after Accept, since it works on the paths the visitor has added, and takes them from the
  // path's own coordinates to the output by way of both matrices.
  drawing->TransformPaths(transform, matrix);
  return drawing;
}

std::shared_ptr<ExtractedObject> ComplexImageExtractor::Extract(const Preprocessing::ElementGroup& group,
                                                                const Math::Matrix& transform, Core::Page& page) const {
  // The pointers are borrowed from the group for this call. The elements are rendered together, in
  // the order the group lists them, so that their overlaps end up in one picture.
  std::vector<const Core::GraphicsObject*> elements;
  for (const auto& [index, element] : group.elements) elements.push_back(element);
  auto object = SaveRendered(ImageRenderer::RenderElements(elements, transform, page), locker_);
  for (const Core::GraphicsObject* element : elements) Preprocessing::ReleaseImageCache(*element);
  return object;
}

std::shared_ptr<ExtractedObject> ShadingImageExtractor::Extract(const Core::GraphicsObject& element,
                                                                const Math::Matrix& transform, Core::Page& page) const {
  Math::Rectangle box = const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
  box.Normalize();
  // A shading without an area of its own fills what it is painted in: the page.
  if (box.IsEmpty()) {
    box = page.GetCropBox();
    box.Normalize();
  }
  // Rendering and placement must use the same box: a shading widened to the crop box is also
  // placed over the whole crop box, and a different box would stretch or shift it.
  const auto bitmap = Preprocessing::RenderBoxToBitmap(element, box, page.GetRotation());
  if (!bitmap) return nullptr;
  auto object = SaveToFile(*bitmap, "png", ImagePlacement{ToOutputBox(box, transform), 0, 0}, locker_);
  Preprocessing::ReleaseImageCache(element);
  return object;
}

}  // namespace Converter::WordConverter
