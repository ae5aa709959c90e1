#include "main/convert/preprocessing/images/image_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/content/color/color_space.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/page/page/page.h"
#include "core/page/render/whole_page_limit.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/convert/preprocessing/classify/element_clip.h"

namespace Converter::Preprocessing {

namespace {

constexpr float kDpi = 96.0f;
// Pixels per point of a page drawn at 100 % on a 96-dpi screen.
constexpr float kDevicePerPoint = kDpi / 72.0f;
constexpr int kPaintAttempts = 3;

Core::GraphicsObject& Mutable(const Core::GraphicsObject& element) {
  return const_cast<Core::GraphicsObject&>(element);
}

Graphics::Matrix ToGraphics(const Math::Matrix& matrix) {
  Graphics::Matrix out;
  return Core::ToGraphicsMatrix(out, matrix);
}

std::shared_ptr<Core::XObject> XObjectOf(const Core::GraphicsObject& element) {
  if (element.GetKind() != Core::EPEK_RasterImage) return nullptr;
  return static_cast<const Core::RasterImage&>(element).GetXObject();
}

bool DrawsForm(const Core::GraphicsObject& element) {
  const auto xobject = XObjectOf(element);
  return xobject && xobject->GetSubtype() == Core::EXOS_Form;
}

std::shared_ptr<Core::XObjectImage> ImageXObjectOf(const Core::GraphicsObject& element) {
  auto xobject = XObjectOf(element);
  if (!xobject || xobject->GetSubtype() != Core::EXOS_Image) return nullptr;
  return std::dynamic_pointer_cast<Core::XObjectImage>(xobject);
}

// The image within a whole page's rendering each way: one declared far larger than that (or
// than its data) is decoded shrunk, never at its declared size.
std::shared_ptr<Core::Image> BoundedImageOf(Core::XObjectImage& image) {
  const auto side = static_cast<std::int32_t>(Core::kWholePageLimit);
  return image.GetImageForSize(side, side);
}

std::shared_ptr<Core::Image> DecodedImageOf(const Core::GraphicsObject& element) {
  if (element.GetKind() == Core::EPEK_InlineImage) return static_cast<const Core::InlineImage&>(element).GetImage();
  if (auto image = ImageXObjectOf(element)) return BoundedImageOf(*image);
  return nullptr;
}

std::shared_ptr<Graphics::Bitmap> NewBitmap(float width, float height) {
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (w <= 0 || h <= 0) return nullptr;
  return std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(w, h), Graphics::PixelFormat::ARGB32, kDpi, kDpi);
}

// Draws on the bitmap under `transform`, retrying a pass the back end dropped.
void Paint(const std::shared_ptr<Graphics::Bitmap>& bitmap, std::uint32_t background, const Math::Matrix& transform,
           const Math::Rectangle& clip, const std::vector<const Core::GraphicsObject*>& elements) {
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  const bool cancel = false;
  // A picture of a page's parts keeps to the work budget of a page's drawing.
  const Core::DrawingWorkBudget work;
  for (int attempt = 0; attempt < kPaintAttempts; ++attempt) {
    target->BeginPaint();
    target->PushState();
    target->Clear(background);
    target->MultiplyTransform(ToGraphics(transform));
    Core::DrawContext context(target);
    context.SetScreen(false);
    context.SetClip(clip);
    for (const Core::GraphicsObject* element : elements) {
      // A form's text is written as text (AddFormText); its picture shows the rest.
      context.SetDrawText(!DrawsForm(*element));
      Mutable(*element).Draw(context, cancel);
    }
    target->PopState();
    if (target->EndPaint()) return;
  }
}

// The scale that brings a picture of the size within a whole page's rendering each way (1 when it
// is): an image declares its pixel size, whatever data it holds.
float FitToPageLimit(float width, float height) {
  const float larger = std::max(width, height);
  return larger > Core::kWholePageLimit ? Core::kWholePageLimit / larger : 1.0f;
}

Math::Rectangle Bounds(const Core::GraphicsObject& element) {
  Math::Rectangle box = Mutable(element).GetBoundingRect();
  box.Normalize();
  return box;
}

// Turns `angle` degrees about the box's centre and puts the turned box back at its corner.
Math::Matrix TurnAbout(float angle, const Math::Rectangle& box) {
  Math::Matrix turn;
  turn.RotateRectangle(angle, box, false);
  return turn;
}

// Maps the rectangle, upper-left corner of the result at pixel (0, 0), y downwards.
Math::Matrix ToPixels(const Math::Matrix& first, const Math::Rectangle& mapped) {
  Math::Matrix transform = first;
  transform.Translate(-std::min(mapped.left, mapped.right), -std::min(mapped.bottom, mapped.top), false);
  transform.Reflect(false, true, false);
  transform.Translate(0.0f, std::fabs(mapped.top - mapped.bottom), false);
  return transform;
}

Math::Rectangle Mapped(const Math::Matrix& matrix, const Math::Rectangle& rect) {
  return Core::TransformBounds(matrix, rect);
}

}  // namespace

bool GetRenderBounds(const Core::GraphicsObject& element, Math::Rectangle& bounds) {
  bounds = Bounds(element);
  return !(bounds.GetWidth() <= 0.0f && bounds.GetHeight() <= 0.0f);
}

RenderedImage ImageRenderer::RenderElements(const std::vector<const Core::GraphicsObject*>& elements,
                                            const Math::Matrix& transform, Core::Page& page) {
  RenderedImage result;
  bool any = false;
  Math::Rectangle all;
  for (const Core::GraphicsObject* element : elements) {
    Math::Rectangle box;
    if (!element || !GetRenderBounds(*element, box)) continue;
    if (!any) {
      all = box;
    } else {
      all.Union(box);
    }
    any = true;
  }
  if (!any) return result;
  all.Normalize();

  // The page in output space and in device pixels (96 dpi, y downwards), both from its turned
  // crop box.
  Math::Rectangle crop = page.GetCropBox();
  crop.Normalize();
  Math::Rectangle output = Mapped(transform, crop);
  Math::Rectangle pageInOutput(0.0f, 0.0f, output.GetWidth(), output.GetHeight());
  Math::Rectangle bounds = Mapped(transform, all);
  // Output space grows downwards: the upper edge is the smaller value.
  if (bounds.top > bounds.bottom) std::swap(bounds.top, bounds.bottom);
  if (!bounds.Intersect(pageInOutput)) return result;
  result.bounds = bounds;

  Math::Matrix device = TurnAbout(static_cast<float>(page.GetRotation()), crop);
  device.Scale(kDevicePerPoint * 100.0f, kDevicePerPoint * 100.0f, false);
  device = ToPixels(device, Mapped(device, crop));
  const Math::Rectangle pagePixels = Mapped(device, crop);
  Math::Rectangle wanted = Mapped(device, all);
  if (!wanted.Intersect(pagePixels)) return RenderedImage();
  const int pageWidth = static_cast<int>(pagePixels.GetWidth() + 1.0f);
  const int pageHeight = static_cast<int>(pagePixels.GetHeight() + 1.0f);
  const int left = static_cast<int>(std::min(wanted.left, wanted.right));
  const int top = static_cast<int>(std::min(wanted.top, wanted.bottom));
  const int right = std::min(static_cast<int>(std::max(wanted.left, wanted.right)) + 1, pageWidth);
  const int bottom = std::min(static_cast<int>(std::max(wanted.top, wanted.bottom)) + 1, pageHeight);
  if (right <= left || bottom <= top) return RenderedImage();
  // Only the part of the page bitmap that is kept is drawn: the same pixels as drawing the whole
  // page and cutting them out, without a page-sized bitmap per picture.
  auto cropped = NewBitmap(static_cast<float>(right - left), static_cast<float>(bottom - top));
  Math::Matrix shifted = device;
  shifted.Translate(-static_cast<float>(left), -static_cast<float>(top), false);
  Paint(cropped, 0x00000000u, shifted, crop, elements);
  result.bitmap = cropped;
  return result;
}

std::shared_ptr<Graphics::Bitmap> RenderElementNative(const Core::GraphicsObject& element) {
  const auto image = DecodedImageOf(element);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return nullptr;
  const float fit = FitToPageLimit(static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()));
  const auto w = std::max(1.0f, std::floor(static_cast<float>(image->GetWidth()) * fit));
  const auto h = std::max(1.0f, std::floor(static_cast<float>(image->GetHeight()) * fit));
  auto bitmap = NewBitmap(w, h);
  if (!bitmap) return nullptr;
  // The element's unit square fills the bitmap upright, its upper edge on the first row.
  Math::Matrix unit(1.0f / w, 0.0f, 0.0f, -1.0f / h, 0.0f, 1.0f);
  unit.Multiply(element.GetParams().matrix);
  if (!Core::IsInvertible(unit)) return nullptr;
  Paint(bitmap, 0x00FFFFFFu, unit.GetInverse(), Math::Rectangle(), {&element});
  return bitmap;
}

std::shared_ptr<Graphics::Bitmap> RenderElementTurned(const Core::GraphicsObject& element, int angle) {
  const Math::MatrixComponents parts = element.GetParams().matrix.Decompose();
  const Math::Rectangle bounds = Bounds(element);
  Math::Matrix turn = TurnAbout(static_cast<float>(angle), bounds);
  const float sx = parts.scaleX != 0.0f ? 2.0f / std::fabs(parts.scaleX) : 2.0f;
  const float sy = parts.scaleY != 0.0f ? 2.0f / std::fabs(parts.scaleY) : 2.0f;
  // Two pixels per unit of the element's own space, but never a bitmap beyond what a page
  // picture needs (a unit square image is scaled by its pixel size, which DecodedImage gives).
  float scaleX = sx;
  float scaleY = sy;
  if (const auto image = DecodedImageOf(element)) {
    scaleX = static_cast<float>(image->GetWidth()) / std::max(std::fabs(parts.scaleX), 1e-6f);
    scaleY = static_cast<float>(image->GetHeight()) / std::max(std::fabs(parts.scaleY), 1e-6f);
  }
  Math::Matrix scaled = turn;
  scaled.Scale(scaleX * 100.0f, scaleY * 100.0f, false);
  Math::Rectangle mapped = Mapped(scaled, bounds);
  if (const float fit = FitToPageLimit(mapped.GetWidth(), mapped.GetHeight()); fit < 1.0f) {
    scaled = turn;
    scaled.Scale(scaleX * fit * 100.0f, scaleY * fit * 100.0f, false);
    mapped = Mapped(scaled, bounds);
  }
  turn = scaled;
  auto bitmap = NewBitmap(mapped.GetWidth() + 1.0f, mapped.GetHeight() + 1.0f);
  if (!bitmap) return nullptr;
  Paint(bitmap, 0x00000000u, ToPixels(turn, mapped), Math::Rectangle(), {&element});
  return bitmap;
}

std::shared_ptr<Graphics::Bitmap> RenderBoxToBitmap(const Core::GraphicsObject& element, const Math::Rectangle& box,
                                                    int angle) {
  Math::Rectangle normal = box;
  normal.Normalize();
  const Math::Matrix turn = TurnAbout(static_cast<float>(angle), normal);
  const Math::Rectangle mapped = Mapped(turn, normal);
  auto bitmap = NewBitmap(mapped.GetWidth(), mapped.GetHeight());
  if (!bitmap) return nullptr;
  Paint(bitmap, 0x00FFFFFFu, ToPixels(turn, mapped), normal, {&element});
  return bitmap;
}

bool IsShownEnlarged(const Core::GraphicsObject& element) {
  double pixels = 0;
  std::shared_ptr<Core::Image> image;
  if (element.GetKind() == Core::EPEK_InlineImage) {
    image = static_cast<const Core::InlineImage&>(element).GetImage();
    if (!image) return false;
    pixels = static_cast<double>(image->GetWidth()) * image->GetHeight();
  } else {
    const auto xobject = ImageXObjectOf(element);
    if (!xobject) return false;
    image = BoundedImageOf(*xobject);
    if (!image) return false;
    std::int32_t width = image->GetWidth();
    std::int32_t height = image->GetHeight();
    for (const auto& mask : {xobject->GetMask(), xobject->GetSoftMask()}) {
      const auto maskImage = std::dynamic_pointer_cast<Core::XObjectImage>(mask);
      if (!maskImage) continue;
      if (const auto decoded = BoundedImageOf(*maskImage)) {
        width = std::max(width, decoded->GetWidth());
        height = std::max(height, decoded->GetHeight());
      }
    }
    pixels = static_cast<double>(width) * height;
  }
  float sizeX = 1.0f;
  float sizeY = 1.0f;
  element.GetParams().matrix.TransformSize(sizeX, sizeY);
  const float resolutionX = image->GetResolutionX() > 0.0f ? image->GetResolutionX() : kDpi;
  const float resolutionY = image->GetResolutionY() > 0.0f ? image->GetResolutionY() : kDpi;
  const double w = std::fabs(sizeX) * resolutionX / 72.0;
  const double h = std::fabs(sizeY) * resolutionY / 72.0;
  if (h > 2000.0 || w > 2000.0) return false;
  return w * h > pixels + 0.01 * (w * h);
}

namespace {

// The image stream as stored, decrypted; null when it cannot be loaded.
Core::PDFObjectStream* StoredStream(Core::Document& document, const Core::XObjectImage& image) {
  const Core::PDFObjectReference* reference = image.GetReference();
  if (!reference) return nullptr;
  try {
    return document.GetPDFFile().Load_Decrypt_Stream(*reference);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The stream's one filter: a name, or an array of one name (as some writers store it); 0 for
// none, several, or another filter than the image codes asked about here.
int SingleFilter(const Core::PDFObjectStream& stream) {
  const Core::StreamEntries& entries = stream.GetEntries();
  if (entries.filterName) return stream.GetFilterKind();
  if (!entries.filterArray || entries.filterArray->Size() != 1) return 0;
  const Core::PDFObject* only = entries.filterArray->Get(0);
  if (!only || only->GetType() != Core::EPOT_Name) return 0;
  const std::string& name = static_cast<const Core::PDFObjectName*>(only)->GetName();
  if (name == "JBIG2Decode") return Core::FilterCode::JBIG2;
  if (name == "DCTDecode") return Core::FilterCode::DCT;
  if (name == "JPXDecode") return Core::FilterCode::JPX;
  return 0;
}

}  // namespace

std::string GetJpegPassThroughData(Core::Document& document, const Core::GraphicsObject& element) {
  const auto xobject = ImageXObjectOf(element);
  if (!xobject || xobject->GetSoftMask() || xobject->GetMask() || !xobject->GetColorKey().empty()) return {};
  if (HasClip(element)) return {};
  // Only JPEG data passes through: any other image is not decoded here.
  Core::PDFObjectStream* stream = StoredStream(document, *xobject);
  if (!stream || SingleFilter(*stream) != Core::FilterCode::DCT) return {};
  const auto image = BoundedImageOf(*xobject);
  if (!image || !image->GetColorSpace() || image->GetColorSpace()->GetFamily() != Core::ECSF_DeviceRGB ||
      !image->GetDecode().empty()) {
    return {};
  }
  const auto& bytes = stream->GetBuffer();
  if (!stream->HasData() || bytes.empty()) return {};
  return std::string(bytes.begin(), bytes.end());
}

std::wstring ChooseImageExtension(Core::Document& document, const Core::GraphicsObject& element) {
  const auto xobject = ImageXObjectOf(element);
  if (!xobject || xobject->GetSoftMask() || HasClip(element)) return L"png";
  Core::PDFObjectStream* stream = StoredStream(document, *xobject);
  if (!stream) return L"png";
  const int filter = SingleFilter(*stream);
  return filter == Core::FilterCode::JBIG2 || filter == Core::FilterCode::DCT || filter == Core::FilterCode::JPX
             ? L"jpeg"
             : L"png";
}

void ReleaseImageCache(const Core::GraphicsObject& element) {
  if (auto xobject = XObjectOf(element)) xobject->DropCache();
}

}  // namespace Converter::Preprocessing
