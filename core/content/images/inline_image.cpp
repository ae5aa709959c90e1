/*
 * Holds an image whose data sits inside page content, and draws, hit-tests and writes it in the
 * unit square under its matrix. Construction ends skipped with a problem text, decoded into
 * `image_`, or, for large data, kept undecoded in `asRead_`. Drawing undecoded data caches only a
 * bitmap; asking for the image itself decodes it whole and drops the undecoded form. Writing
 * repeats undecoded data with its own filters, while a decoded image gets a new dictionary and,
 * where compression succeeds, Flate data. `bitmapLock_` guards the change between these forms and
 * the cached bitmap.
 */
#include "core/content/images/inline_image.h"

#include <algorithm>
#include <cmath>

#include "core/codecs/flate/flate_encode.h"
#include "core/codecs/packed_bytes.h"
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
  // When a dictionary holds both spellings, the abbreviation wins. An empty abbreviation marks a
  // key that has only its full form.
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

// Smooths when asked to or when samples outnumber device pixels on either axis: 100 samples across
// 50 pixels need blending, or half of them would vanish. Enlarged images keep hard sample edges.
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
  // A stencil has no colour space, so `colorSpace` stays null for it; code further on must test
  // `imageMask` or the pointer before using it.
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
  // Either spelling fills the same stream entry, and the value is cloned because the dictionary
  // stays with the caller.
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
  // The size of the unpacked samples: 1000 by 1000 in 8-bit RGB gives 3,000,000 bytes. With no
  // value here the code goes on to DecodeImage, which gives null for a size that cannot be held.
  const auto declared = PackedImageBytes(imageParams.width, imageParams.height,
                                         imageParams.imageMask ? 1 : imageParams.colorSpace->GetComponentCount(),
                                         imageParams.bitsPerComponent);
  if (declared && *declared > kDecodedWhenRead && imageParams.width > 0 && imageParams.height > 0) {
    // Kept as read: decoded when drawn, at the size drawn.
    asRead_ = CloneAs(stream);
    // WriteAsRead repeats the dictionary and the data, so both are kept as they were read. `file_`
    // is used at each later decode, so the file must still exist then.
    dictionary_ = CloneAs(dictionary);
    data_.assign(data.begin(), data.end());
    imageParams_ = std::move(imageParams);
    file_ = file;
    return;
  }
  image_ = DecodeImage(stream, file, imageParams);
  if (!image_) {
    problem_ = "inline image of a size that cannot be held: skipped";
    return;
  }
  SetResolutionFromMatrix();
}

InlineImage::~InlineImage() = default;

std::shared_ptr<Image> InlineImage::GetImage() const {
  std::lock_guard guard(bitmapLock_);
  // Decodes on first request. On failure `asRead_` stays, so the image can still be written as it
  // was read and the next call tries again.
  if (!image_ && asRead_) {
    image_ = DecodeImage(*asRead_, file_, imageParams_);
    if (image_) {
      asRead_.reset();
      SetResolutionFromMatrix();
    }
  }
  return image_;
}

bool InlineImage::IsKeptAsRead() const {
  std::lock_guard guard(bitmapLock_);
  return asRead_ != nullptr;
}

std::uint64_t InlineImage::GetDrawnBitmapPixels() const {
  std::lock_guard guard(bitmapLock_);
  if (!cachedBitmap_) return 0;
  const auto size = cachedBitmap_->GetSize();
  return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
}

void InlineImage::SetImage(std::shared_ptr<Image> image) {
  std::lock_guard guard(bitmapLock_);
  image_ = std::move(image);
  // The old data and bitmap must go too: a leftover bitmap would be drawn for the new image, and
  // leftover data would come back after a null one.
  asRead_.reset();
  cachedBitmap_.reset();
  cachedFactors_ = {1, 1};
}

std::shared_ptr<Graphics::Bitmap> InlineImage::CachedBitmap(std::int32_t deviceWidth, std::int32_t deviceHeight) {
  std::lock_guard guard(bitmapLock_);
  // With a decoded image one bitmap serves every drawn size, so the two device sizes count only
  // for undecoded data.
  if (image_ || !asRead_) {
    if (!cachedBitmap_) cachedBitmap_ = Image::ToBitmap(image_);
    return cachedBitmap_;
  }
  // Stencils are drawn from their own bits when their data is whole; other images shrink by whole
  // factors to no less than the size drawn, as image XObjects do.
  auto factor = [](std::int32_t size, std::int32_t device) {
    // Rounds down so the reduced size does not fall below the drawn one: 1000 samples on 300
    // pixels give 3, leaving about 333; 500 on 300 give 1. A device size of 0 is taken as 1 to
    // avoid dividing by zero.
    const std::int32_t f = size / std::max(device, 1);
    return f >= 2 ? f : 1;
  };
  const std::pair<std::int32_t, std::int32_t> sizeFactors{factor(imageParams_.width, deviceWidth),
                                                          factor(imageParams_.height, deviceHeight)};
  const auto wanted = imageParams_.imageMask ? std::pair<std::int32_t, std::int32_t>{1, 1} : sizeFactors;
  // A bitmap at least as fine on both axes is reused: one made with factors 2 and 2 serves a call
  // for 4 and 3, while a call for 1 and 1 decodes again.
  if (cachedBitmap_ && cachedFactors_.first <= wanted.first && cachedFactors_.second <= wanted.second) {
    return cachedBitmap_;
  }
  // Palette indices cannot be averaged: the mean of indices 2 and 8 is 5, an unrelated colour.
  // Centres pick a sample that exists.
  const bool centres = imageParams_.colorSpace && imageParams_.colorSpace->GetFamily() == ECSF_Indexed;
  std::shared_ptr<Image> image =
      imageParams_.imageMask || (wanted.first == 1 && wanted.second == 1)
          ? DecodeImageWholeOrReduced(*asRead_, file_, imageParams_, sizeFactors.first, sizeFactors.second)
          : DecodeImageReduced(*asRead_, file_, imageParams_, wanted.first, wanted.second, centres);
  // Only the bitmap is kept; `image_` stays null, so a later, larger drawing can decode the data
  // again with smaller factors.
  cachedBitmap_ = Image::ToBitmap(image);
  // A stand-in for a damaged stencil serves every size, as the whole stencil would.
  cachedFactors_ = imageParams_.imageMask ? std::pair<std::int32_t, std::int32_t>{1, 1} : wanted;
  return cachedBitmap_;
}

void InlineImage::SetResolutionFromMatrix() const {
  if (!image_) return;
  const auto scales = GetParams().matrix.Decompose();
  // A flat matrix gives no size to divide by, so the resolution is left alone. Otherwise 600
  // samples over a scale of 200 give 600 * 96 / 200 = 288.
  if (scales.scaleX == 0 || scales.scaleY == 0) return;
  image_->SetResolution(static_cast<float>(image_->GetWidth()) * 96 / scales.scaleX,
                        static_cast<float>(image_->GetHeight()) * 96 / scales.scaleY);
}

bool InlineImage::HitTest(const Math::Point& point, PageElement** hit) {
  if (!UnitSquareContains(GetParams().matrix, point)) return false;
  if (hit) *hit = this;
  return true;
}

void InlineImage::WriteAsRead(OutputBuffer& out, PageRepository& resources) {
  // Works on a copy, so writing renames nothing in the kept dictionary and can be repeated for
  // other resources.
  PDFObjectDictionary entries(*dictionary_);
  // A colour space named among the page's resources goes under its name where it is written.
  for (const char* key : {"CS", "ColorSpace"}) {
    const PDFObject* space = entries.Get(key);
    if (!space || space->GetType() != EPOT_Name || !imageParams_.colorSpace) continue;
    const std::string_view name = static_cast<const PDFObjectName&>(*space).GetName();
    const std::string_view full = FullColorSpaceName(name);
    // Device names and Indexed mean the same on every page; any other name belongs to the
    // resources the image was read with and may be missing or mean something else in those written
    // to.
    if (full == "DeviceGray" || full == "DeviceRGB" || full == "DeviceCMYK" || name == "I" || name == "Indexed") {
      continue;
    }
    entries.Set(key, std::make_unique<PDFObjectName>(resources.AddResource(imageParams_.colorSpace)));
  }
  out.WriteString("BI\n");
  PDFObjectDictionary::SaveEntries(entries.GetEntries(), out);
  out.WriteString("\nID\n");
  out.Write(data_.data(), data_.size());
  out.WriteString("\nEI\n");
}

void InlineImage::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  std::unique_lock guard(bitmapLock_);
  const bool asRead = !image_ && asRead_;
  guard.unlock();
  if (!image_ && !asRead) return;
  // Comes before the q that WriteMatrixOpen may write, because Q would undo any state set after
  // it.
  GraphicsObject::Write(out, resources, written, file);
  const bool transformed = WriteMatrixOpen(out, GetParams().matrix);
  if (asRead) {
    WriteAsRead(out, resources);
    if (transformed) out.WriteString("Q\n");
    return;
  }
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
  // The pairs are flattened in order: one pair (1, 0) comes out as /D[1 0]. An empty list leaves
  // the entry out.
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
  return selected_ ? MappedRectangleGeometry(GetParams().matrix, Math::Rectangle(0, 1, 1, 0)) : nullptr;
}

Math::Rectangle InlineImage::GetBoundingRect() { return TetragonBounds(GetUnitSquare()); }

void InlineImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitInlineImage(*this); }
void InlineImage::Accept(PageElementVisitor& visitor) const { visitor.VisitInlineImage(*this); }

// For a stencil of one sample, which is just a filled rectangle. True means the stencil is dealt
// with, even when nothing was painted; false leaves it to the next way of drawing.
bool InlineImage::DrawRuleMask(const DrawContext& context, const Graphics::Bitmap& bitmap,
                               const Graphics::Matrix& transform, const std::shared_ptr<Graphics::Brush>& fill) {
  const auto& target = context.GetTarget();
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(target.get()) ||
      bitmap.GetPixelFormat() != Graphics::PixelFormat::Alpha1) {
    return false;
  }
  std::uint8_t sample = 0;
  // One byte is enough: Alpha1 packs its pixels a bit each, and the single pixel sits in the top
  // bit.
  bitmap.CopyToMemory(nullptr, &sample, 1, 1);
  // A set alpha bit is a sample that masks the paint out.
  if (sample & 0x80) return true;
  Graphics::Geometry square;
  square.Rectangle(Graphics::Rect<float>(0, 0, 1, 1));
  const auto adjusted = StrokeAdjuster::AdjustFill(square, transform);
  if (!adjusted) return false;
  // AdjustFill has already applied the transform, so the shape is in device pixels and must not be
  // transformed twice.
  target->SetTransform(Graphics::Matrix());
  target->FillGeometry(adjusted, fill);
  return true;
}

std::shared_ptr<Graphics::Brush> InlineImage::MaskFill(const DrawContext& context) const {
  // A glyph fill in force takes precedence over the element's own fill.
  if (auto glyphFill = ScaledStencilMask::GlyphFill()) return glyphFill;
  std::shared_ptr<Graphics::Brush> fill;
  GetParams().GetFillBrush(fill, context, Math::Matrix(), true);
  return fill;
}

bool InlineImage::DrawScaledMask(const DrawContext& context, const Graphics::Bitmap& bitmap,
                                 const Graphics::Matrix& transform, const std::shared_ptr<Graphics::Brush>& fill) {
  const auto& target = context.GetTarget();
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) return false;
  const auto placed = ScaledStencilMask::Place(bitmap, transform, ScaledStencilMask::CurrentEdges(),
                                               ScaledStencilMask::WrittenArea(*target));
  if (!placed) return false;
  placed->Fill(*target, fill);
  return true;
}

void InlineImage::DrawInternal(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !target) return;
  std::shared_ptr<Image> image;
  {
    // The lock ends with this block because CachedBitmap takes it again.
    std::lock_guard guard(bitmapLock_);
    if (!image_ && !asRead_) return;
    image = image_;
  }
  // The device pixels the unit square covers along its two sides.
  const Graphics::Matrix placement = target->GetTransform();
  // The length of a mapped side: (30, 40) gives 50 pixels. Rounding up keeps the bitmap from being
  // made too small, and the clamp keeps the result above zero and within 32 bits.
  auto pixels = [](float x, float y) {
    const double length = std::ceil(std::hypot(static_cast<double>(x), static_cast<double>(y)));
    return static_cast<std::int32_t>(std::clamp(length, 1.0, 1e9));
  };
  const std::shared_ptr<Graphics::Bitmap> bitmap =
      CachedBitmap(pixels(placement.a, placement.b), pixels(placement.c, placement.d));
  if (!bitmap) return;
  const float w = static_cast<float>(image ? image->GetWidth() : imageParams_.width);
  const float h = static_cast<float>(image ? image->GetHeight() : imageParams_.height);
  const bool interpolate = image ? image->GetInterpolate() : imageParams_.interpolate;
  const bool stencil = image ? image->IsImageMask() : imageParams_.imageMask;
  // A bitmap made smaller than the samples is stretched over them.
  const auto size = bitmap->GetSize();
  const float bw = static_cast<float>(size.width), bh = static_cast<float>(size.height);
  // A mask's fill is made in the element's space, before the sample space: a pattern is laid out
  // from there, inside its shading's BBox.
  const std::shared_ptr<Graphics::Brush> fill = stencil ? MaskFill(context) : nullptr;
  // Maps bitmap pixels to the unit square and turns y over: row 0 lies at y = 1 and the bottom
  // edge, y = bh, at 0.
  target->MultiplyTransform(Graphics::Matrix(1 / bw, 0, 0, -1 / bh, 0, 1));
  const Graphics::Matrix transform = target->GetTransform();
  // Judges by the full samples, not the reduced bitmap. At 1000 samples cut to 250, bw / w is
  // 0.25; without that factor the reduction already made would go unseen, and a bitmap close to
  // the drawn size could lose its smoothing.
  const auto mode = InlineInterpolation(interpolate, w, h, transform * Graphics::Matrix(bw / w, 0, 0, bh / h, 0, 0));
  target->SetInterpolationMode(mode);
  if (stencil) {
    // From the most special way to the most general: each returns false without drawing when it
    // does not apply, and the brush mask below takes the rest.
    if (w == 1 && h == 1 && DrawRuleMask(context, *bitmap, transform, fill)) return;
    if (DrawScaledMask(context, *bitmap, transform, fill)) return;
    auto mask = std::make_shared<Graphics::BitmapBrush>(bitmap);
    mask->SetTransform(transform);
    mask->SetInterpolationMode(mode);
    target->SetShapeMask(mask, Graphics::SoftMaskType::InverseAlpha);
    target->FillRectangle(Graphics::Rect<float>(0, 0, bw, bh), fill);
    return;
  }
  // Inline images honour the fill alpha as image XObjects do.
  target->DrawBitmap(bitmap, GetParams().fillAlpha);
}

}  // namespace Core
