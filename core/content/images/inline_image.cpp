#include "core/content/images/inline_image.h"

#include <cmath>

#include "core/codecs/flate/flate_encode.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/elements/stroke_adjuster.h"
#include "core/content/images/core_image.h"
#include "core/content/images/image_decoding.h"
#include "core/content/images/image_element_geometry.h"
#include "core/content/images/scaled_stencil_mask.h"
#include "core/content/resources/page_repository.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"

namespace Core {
namespace {

// The abbreviation first, then the full key.
const PDFObject* Lookup(const PDFObjectDictionary& dictionary, std::string_view abbreviation, std::string_view key) {
  const PDFObject* value = abbreviation.empty() ? nullptr : dictionary.Get(abbreviation);
  return value ? value : dictionary.Get(key);
}

std::string_view FullColorSpaceName(std::string_view name) {
  if (name == "G") return "DeviceGray";
  if (name == "RGB") return "DeviceRGB";
  if (name == "CMYK") return "DeviceCMYK";
  return name;
}

std::shared_ptr<ColorSpace> InlineColorSpace(const PDFObject* value, PageRepository& resources) {
  if (value->GetType() == EPOT_Name) {
    const auto name = FullColorSpaceName(static_cast<const PDFObjectName&>(*value).GetName());
    return std::dynamic_pointer_cast<ColorSpace>(resources.GetResource(name, ERK_ColorSpace));
  }
  if (value->GetType() == EPOT_Array) return ColorSpace::Get(resources.GetStore(), value);
  return nullptr;
}

Graphics::InterpolationMode::Enum InlineInterpolation(bool interpolate, float w, float h, const Graphics::Matrix& t) {
  if (interpolate) return Graphics::InterpolationMode::HighQuality;
  const float deviceW = std::fabs(t.a * w) + std::fabs(t.c * h);
  const float deviceH = std::fabs(t.b * w) + std::fabs(t.d * h);
  constexpr float kSlack = 1.0f / (1 << 23);
  return w > deviceW + kSlack || h > deviceH + kSlack ? Graphics::InterpolationMode::HighQuality
                                                      : Graphics::InterpolationMode::NearestNeighbor;
}

}  // namespace

InlineImage::InlineImage(const PDFObjectDictionary& dictionary, std::span<const std::uint8_t> data,
                         PageRepository& resources, const GraphicsStateParams& params, PDFFile* file)
    : GraphicsObject(params) {
  static const std::pair<std::string_view, std::string_view> kKeys[] = {
      {"W", "Width"},       {"H", "Height"}, {"BPC", "BitsPerComponent"}, {"D", "Decode"}, {"IM", "ImageMask"},
      {"I", "Interpolate"}, {"", "Intent"},
  };
  auto entry = [&](std::string_view key) -> const PDFObject* {
    for (const auto& [abbreviation, full] : kKeys) {
      if (full == key) return Lookup(dictionary, abbreviation, full);
    }
    return nullptr;
  };
  const PDFObjectNumber* width = entry("Width") ? entry("Width")->ToNumber(nullptr) : nullptr;
  const PDFObjectNumber* height = entry("Height") ? entry("Height")->ToNumber(nullptr) : nullptr;
  if (!width || !height) {
    problem_ = "inline image without W or H: skipped";
    return;
  }
  ImageParams imageParams = ReadImageParams(entry);
  if (!imageParams.imageMask) {
    const PDFObject* space = Lookup(dictionary, "CS", "ColorSpace");
    imageParams.colorSpace =
        space ? InlineColorSpace(space, resources)
              : std::dynamic_pointer_cast<ColorSpace>(resources.GetResource("DeviceGray", ERK_ColorSpace));
    if (!imageParams.colorSpace) {
      problem_ = "inline image with a colour space that cannot be found: skipped";
      return;
    }
  }

  // A stream of the data with the image's filters, decoded as an image XObject's would be.
  PDFObjectStream stream(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  stream.SetState(StreamState::Decrypted);
  if (const PDFObject* filter = Lookup(dictionary, "F", "Filter")) {
    if (filter->GetType() == EPOT_Name)
      stream.GetEntries().filterName = CloneAs(static_cast<const PDFObjectName&>(*filter));
    if (filter->GetType() == EPOT_Array)
      stream.GetEntries().filterArray = CloneAs(static_cast<const PDFObjectArray&>(*filter));
  }
  if (const PDFObject* parms = Lookup(dictionary, "DP", "DecodeParms")) {
    if (parms->GetType() == EPOT_Dictionary) {
      stream.GetEntries().decodeParmsDict = CloneAs(static_cast<const PDFObjectDictionary&>(*parms));
    }
    if (parms->GetType() == EPOT_Array) {
      stream.GetEntries().decodeParmsArray = CloneAs(static_cast<const PDFObjectArray&>(*parms));
    }
  }
  stream.Set("Height", std::make_unique<PDFObjectInt>(imageParams.height));
  image_ = DecodeImage(stream, file, imageParams);
  if (!image_) {
    problem_ = "inline image of a size that cannot be held: skipped";
    return;
  }
  SetResolutionFromMatrix();
}

InlineImage::~InlineImage() = default;

void InlineImage::SetImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  std::lock_guard guard(bitmapLock_);
  cachedBitmap_.reset();
}

std::shared_ptr<Graphics::Bitmap> InlineImage::CachedBitmap() {
  std::lock_guard guard(bitmapLock_);
  if (!cachedBitmap_) cachedBitmap_ = Image::ToBitmap(image_);
  return cachedBitmap_;
}

void InlineImage::SetResolutionFromMatrix() {
  if (!image_) return;
  const auto scales = params_.matrix.Decompose();
  if (scales.scaleX == 0 || scales.scaleY == 0) return;
  image_->SetResolution(static_cast<float>(image_->GetWidth()) * 96 / scales.scaleX,
                        static_cast<float>(image_->GetHeight()) * 96 / scales.scaleY);
}

bool InlineImage::HitTest(const Math::Point& point, PageElement** hit) {
  if (!UnitSquareContains(params_.matrix, point)) return false;
  if (hit) *hit = this;
  return true;
}

void InlineImage::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  if (!image_) return;
  GraphicsObject::Write(out, resources, written, file);
  const bool transformed = WriteMatrixOpen(out, params_.matrix);
  out.WriteString("BI\n/W ");
  out.WriteInteger(image_->GetWidth());
  out.WriteString("/H ");
  out.WriteInteger(image_->GetHeight());
  out.WriteString("/BPC ");
  out.WriteInteger(image_->GetBitsPerComponent());
  if (image_->IsImageMask()) {
    out.WriteString("/IM true");
  } else {
    out.WriteString("/CS");
    const auto& space = image_->GetColorSpace();
    switch (space->GetFamily()) {
      case ECSF_DeviceGray: out.WriteString("/G"); break;
      case ECSF_DeviceRGB: out.WriteString("/RGB"); break;
      case ECSF_DeviceCMYK: out.WriteString("/CMYK"); break;
      default: PDFObjectName::WriteName(out, resources.AddResource(space)); break;
    }
    if (image_->GetInterpolate()) out.WriteString("/I true");
  }
  if (const auto decode = image_->GetDecode(); !decode.empty()) {
    out.WriteString("/D[");
    bool first = true;
    for (const auto& [low, high] : decode) {
      if (!first) out.WriteString(" ");
      first = false;
      out.WriteReal(low);
      out.WriteString(" ");
      out.WriteReal(high);
    }
    out.WriteString("]");
  }
  SetResolutionFromMatrix();
  const std::span<const std::uint8_t> pixels(image_->GetData(Image::kRead), image_->GetDataSize());
  // Flate is named only once the data is compressed; otherwise the samples go as they are.
  const CodecResult compressed = FlateEncode(pixels, 6);
  if (compressed.ok) {
    out.WriteString("/F/Fl\nID\n");
    out.Write(compressed.data.data(), compressed.data.size());
  } else {
    out.WriteString("\nID\n");
    out.Write(pixels.data(), pixels.size());
  }
  out.WriteString("\nEI\n");
  if (transformed) out.WriteString("Q\n");
}

std::shared_ptr<Graphics::Geometry> InlineImage::GetSelectionGeometry() {
  return selected_ ? MappedRectangleGeometry(params_.matrix, Math::Rectangle(0, 1, 1, 0)) : nullptr;
}

Math::Rectangle InlineImage::GetBoundingRect() { return TetragonBounds(GetUnitSquare()); }

void InlineImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitInlineImage(*this); }
void InlineImage::Accept(PageElementVisitor& visitor) const { visitor.VisitInlineImage(*this); }

bool InlineImage::DrawRuleMask(const DrawContext& context, const Graphics::Bitmap& bitmap,
                               const Graphics::Matrix& transform) {
  const auto& target = context.GetTarget();
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(target.get()) ||
      bitmap.GetPixelFormat() != Graphics::PixelFormat::Alpha1) {
    return false;
  }
  std::uint8_t sample = 0;
  bitmap.CopyToMemory(nullptr, &sample, 1, 1);
  // A set alpha bit is a sample that masks the paint out.
  if (sample & 0x80) return true;
  Graphics::Geometry square;
  square.Rectangle(Graphics::Rect<float>(0, 0, 1, 1));
  const auto adjusted = StrokeAdjuster::AdjustFill(square, transform);
  if (!adjusted) return false;
  const auto fill = MaskFill(context);
  target->SetTransform(Graphics::Matrix());
  target->FillGeometry(adjusted, fill);
  return true;
}

std::shared_ptr<Graphics::Brush> InlineImage::MaskFill(const DrawContext& context) const {
  if (auto glyphFill = ScaledStencilMask::GlyphFill()) return glyphFill;
  std::shared_ptr<Graphics::Brush> fill;
  params_.GetFillBrush(fill, context, Math::Matrix());
  return fill;
}

bool InlineImage::DrawScaledMask(const DrawContext& context, const Graphics::Bitmap& bitmap,
                                 const Graphics::Matrix& transform) {
  const auto& target = context.GetTarget();
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) return false;
  const auto placed = ScaledStencilMask::Place(bitmap, transform, ScaledStencilMask::CurrentEdges());
  if (!placed) return false;
  placed->Fill(*target, MaskFill(context));
  return true;
}

void InlineImage::DrawInternal(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !image_ || !target) return;
  const auto w = static_cast<float>(image_->GetWidth());
  const auto h = static_cast<float>(image_->GetHeight());
  target->MultiplyTransform(Graphics::Matrix(1 / w, 0, 0, -1 / h, 0, 1));
  const Graphics::Matrix transform = target->GetTransform();
  const auto mode = InlineInterpolation(image_->GetInterpolate(), w, h, transform);
  target->SetInterpolationMode(mode);
  const std::shared_ptr<Graphics::Bitmap> bitmap = CachedBitmap();
  if (!bitmap) return;
  if (image_->IsImageMask()) {
    if (w == 1 && h == 1 && DrawRuleMask(context, *bitmap, transform)) return;
    if (DrawScaledMask(context, *bitmap, transform)) return;
    auto mask = std::make_shared<Graphics::BitmapBrush>(bitmap);
    mask->SetTransform(transform);
    mask->SetInterpolationMode(mode);
    target->SetShapeMask(mask, Graphics::SoftMaskType::InverseAlpha);
    target->FillRectangle(Graphics::Rect<float>(0, 0, w, h), MaskFill(context));
    return;
  }
  // Inline images honour the fill alpha as image XObjects do.
  target->DrawBitmap(bitmap, params_.fillAlpha);
}

}  // namespace Core
