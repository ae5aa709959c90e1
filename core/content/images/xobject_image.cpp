#include "core/content/images/xobject_image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/codecs/dct/dct_encoder.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/images/image_stream_encoders.h"
#include "core/content/images/matte_removal.h"
#include "core/content/images/scaled_stencil_mask.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/document/document/repository.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/file_repair.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/encoded_source.h"
#include "graphics/render_target.h"

namespace Core {
namespace {

// The interpolation an image gets, as other readers draw images: smoothing when asked for, when
// drawn smaller than its samples and when magnified a little; nearest sample once magnified four
// times or more in either direction, where each sample is a square of its own to the eye.
Graphics::InterpolationMode::Enum ChooseInterpolation(bool interpolate, float width, float height,
                                                      const Graphics::Matrix& transform) {
  if (interpolate) return Graphics::InterpolationMode::HighQuality;
  const float deviceWidth = std::fabs(transform.a * width) + std::fabs(transform.c * height);
  const float deviceHeight = std::fabs(transform.b * width) + std::fabs(transform.d * height);
  constexpr float kSharpMagnification = 4.0f;
  return deviceWidth >= kSharpMagnification * width || deviceHeight >= kSharpMagnification * height
             ? Graphics::InterpolationMode::NearestNeighbor
             : Graphics::InterpolationMode::HighQuality;
}

// A brush over a bitmap of `pixels` laid over `area` (sample space) and then through `transform`.
// The JPEG data of a stream whose last filter is DCTDecode: the stored bytes, decrypted and put
// through the filters before that one; empty for any other stream.
std::shared_ptr<const std::vector<std::uint8_t>> StoredJpeg(const PDFObjectStream& stream, PDFFile* file) {
  if (stream.GetState() == StreamState::Decoded) return nullptr;
  std::vector<FilterStep> steps;
  if (!DescribeFilterChain(stream, file, steps) || steps.empty() || steps.back().name != "DCTDecode") return nullptr;
  auto copy = CloneAs(stream);
  if (copy->GetState() != StreamState::Decrypted && (!file || !file->EnsureStreamDecrypted(*copy))) return nullptr;
  if (steps.size() > 1) {
    FilterStep last;
    DecodeOptions options;
    options.lastStep = &last;
    if (!DecodeStreamData(*copy, file, options)) return nullptr;
  }
  if (copy->GetBuffer().empty()) return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(copy->GetBuffer());
}

// A picture drawn whole from grey or RGB JPEG data, its samples as they decode, carries that data:
// a printer's PDF or PostScript surface embeds it as it is instead of the decoded pixels.
void AttachStoredJpeg(Graphics::Bitmap& bitmap, const PDFObjectStream& stream, PDFFile* file,
                      const ImageParams& params) {
  const auto family = params.colorSpace ? params.colorSpace->GetFamily() : -1;
  if (params.imageMask || params.bitsPerComponent != 8 || !params.decode.empty() ||
      (family != ECSF_DeviceGray && family != ECSF_DeviceRGB) || bitmap.GetSize().width != params.width ||
      bitmap.GetSize().height != params.height) {
    return;
  }
  if (auto bytes = StoredJpeg(stream, file)) {
    Graphics::AttachEncodedSource(bitmap, {Graphics::kJpegMediaType, std::move(bytes)});
  }
}

// A picture that was JPEG data before its soft mask's Matte was taken out: its new pixels as JPEG
// data again (quality 95), so that a printer's surface writes them compressed as a JPEG, not as
// decoded pixels.
void AttachReencodedJpeg(Graphics::Bitmap& unmatted) {
  const auto size = unmatted.GetSize();
  if (size.width <= 0 || size.height <= 0 || unmatted.GetPixelFormat() != Graphics::PixelFormat::RGB32) return;
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
  const Graphics::LockedData locked = unmatted.Lock(nullptr, Graphics::LockMode::Read);
  if (!locked.data) return;
  std::uint8_t* to = samples.data();
  for (int y = 0; y < size.height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(locked.data + static_cast<std::ptrdiff_t>(y) * locked.stride);
    for (int x = 0; x < size.width; ++x) {
      *to++ = static_cast<std::uint8_t>(row[x] >> 16);
      *to++ = static_cast<std::uint8_t>(row[x] >> 8);
      *to++ = static_cast<std::uint8_t>(row[x]);
    }
  }
  unmatted.Unlock();
  constexpr std::int32_t kQuality95 = 3;
  CodecResult encoded =
      EncodeDCT({size.width, size.height, 3, samples, static_cast<std::size_t>(size.width) * 3}, kQuality95);
  if (!encoded.ok || encoded.data.empty()) return;
  Graphics::AttachEncodedSource(
      unmatted, {Graphics::kJpegMediaType, std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded.data))});
}

std::shared_ptr<Graphics::BitmapBrush> BrushOver(const std::shared_ptr<Graphics::Bitmap>& bitmap,
                                                 const Graphics::Rect<float>& area, const Graphics::Matrix& transform,
                                                 Graphics::InterpolationMode::Enum mode) {
  auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
  const auto size = bitmap->GetSize();
  const Graphics::Matrix place((area.right - area.left) / static_cast<float>(size.width), 0, 0,
                               (area.bottom - area.top) / static_cast<float>(size.height), area.left, area.top);
  brush->SetTransform(transform * place);
  brush->SetInterpolationMode(mode);
  return brush;
}

// The optimised-save settings while an optimised save with image settings runs; else null.
const ImageOptimizeSettings* ActiveImageSettings() {
  const OptimizedSaveSettings& settings = OptimizedSaveManager::Instance();
  return settings.Active && settings.ImageSettings.IsEnabled() ? &settings.ImageSettings : nullptr;
}

// The settings category of an image: monochrome, grayscale or colour.
const ImageSettingsBase& CategoryOf(const ImageOptimizeSettings& settings, const Image& image) {
  if (image.GetBitsPerComponent() == 1) return settings.Monochrome;
  if (image.GetComponentCount() == 1) return settings.Grayscale;
  return settings.Color;
}

// The filter code a compression setting selects; 0 keeps the current one.
std::int32_t SelectedFilter(const Image& image, std::int32_t compression, std::int32_t current) {
  if (compression == 0) return current;
  if (image.GetBitsPerComponent() == 1) {
    switch (compression) {
      case 1: return FilterCode::ASCII85;
      case 2: return FilterCode::ASCIIHex;
      case 4: return FilterCode::RunLength;
      default: return FilterCode::Flate;
    }
  }
  switch (compression) {
    case 1: return FilterCode::JPX;
    case 3: return FilterCode::Flate;
    default: return FilterCode::DCT;
  }
}

std::int32_t CompressionOf(const ImageOptimizeSettings& settings, const Image& image) {
  if (image.GetBitsPerComponent() == 1) return settings.Monochrome.Compression;
  return image.GetComponentCount() == 1 ? settings.Grayscale.Compression : settings.Color.Compression;
}

// The image's bitmap with the Matte of its soft mask taken out; null when the mask has none.
std::shared_ptr<Graphics::Bitmap> WithoutMatte(const std::shared_ptr<Graphics::Bitmap>& image,
                                               const std::shared_ptr<Graphics::Bitmap>& mask, const XObject* softMask,
                                               const ColorSpace* space) {
  const auto* maskImage = dynamic_cast<const XObjectImage*>(softMask);
  if (!maskImage || !image || !mask || !space) return nullptr;
  const std::vector<float>& matte = maskImage->GetMatte();
  if (matte.empty() || static_cast<std::int32_t>(matte.size()) != space->GetComponentCount()) return nullptr;
  return RemoveMatte(image, mask, space->SampleToRGB(matte, 0) & 0xFFFFFFu);
}

const PDFObject* Entry(const PDFObjectStream& stream, std::string_view key, IObjectSource* file) {
  const PDFObject* value = stream.Get(key);
  return value ? value->Resolve(file) : nullptr;
}

}  // namespace

XObjectImage::XObjectImage() = default;

XObjectImage::XObjectImage(std::shared_ptr<Image> image)
    : image_(std::move(image)), changed_(true), filterKind_(FilterCode::DCT) {}

XObjectImage::XObjectImage(std::shared_ptr<Image> image, std::int32_t filterKind)
    : image_(std::move(image)), changed_(true), filterKind_(filterKind) {}

void XObjectImage::KeepEncoded(std::vector<std::uint8_t> bytes, std::int32_t filterKind) {
  std::lock_guard guard(lock_);
  encoded_ = std::move(bytes);
  filterKind_ = filterKind;
  changed_ = true;
}

XObjectImage::~XObjectImage() { DropBitmaps(); }

void XObjectImage::DropBitmaps() {
  DrawingBitmapCache::Shared().Drop(this);
  DrawingBitmapCache::Shared().Drop(MaskSlot());
}

ResourceFactory XObjectImage::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    if (object.GetType() != EPOT_Stream) return nullptr;
    const PDFObject* subtype = static_cast<const PDFObjectStream&>(object).Get("Subtype");
    if (!subtype || subtype->GetType() != EPOT_Name) return nullptr;
    const auto& name = static_cast<const PDFObjectName&>(*subtype);
    if (!name.Is("Image") && !name.Is("Alpha")) return nullptr;
    auto image = std::make_shared<XObjectImage>();
    try {
      if (reference) {
        image->Load(reference, &repository);
      } else {
        image->Load(&object, &repository);
      }
    } catch (const std::runtime_error&) {
      return nullptr;
    }
    return image;
  };
}

void XObjectImage::DoLoad(const PDFObject& object, Repository* repository) {
  {
    // A changed image outlives its unload with its masks (DoUnload keeps them); the file holds
    // only the data it replaced.
    std::lock_guard guard(lock_);
    if (changed_) {
      repository_ = repository;
      return;
    }
  }
  if (object.GetType() != EPOT_Stream) return;
  const auto& stream = static_cast<const PDFObjectStream&>(object);
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  filterKind_ = stream.GetFilterKind();
  // A soft mask or mask that is this very image would draw through itself without end.
  const PDFObjectReference* own = GetReference();
  for (const char* key : {"SMask", "Mask"}) {
    const PDFObject* value = stream.Get(key);
    if (own && value && value->GetType() == EPOT_Reference &&
        static_cast<const PDFObjectReference&>(*value).GetNumber() == own->GetNumber()) {
      throw CResources_Exception(ObjectError::CannotLoad,
                                 std::string("Error while loading image: its ") + key + " is the image itself");
    }
  }
  params_ = ReadImageParams([&](std::string_view key) { return Entry(stream, key, file); });
  params_.decode = ReadRanges(stream.Get("Decode"), file);
  params_.colorSpace = ColorSpace::Get(repository, stream.Get("ColorSpace"));
  if (!params_.colorSpace) params_.colorSpace = ColorSpaceDeviceGray::Instance();
  matte_.clear();
  if (const PDFObject* matte = Entry(stream, "Matte", file); matte && matte->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*matte);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObjectNumber* number = array.Get(i)->ToNumber(file);
      matte_.push_back(number ? number->AsReal() : 0.0f);
    }
  }
  ocMembership_.reset();
  if (repository) {
    if (const PDFObject* oc = stream.Get("OC")) {
      ocMembership_ = std::dynamic_pointer_cast<Resource>(repository->GetResource(ERK_Properties, oc));
    }
    if (const PDFObject* smask = stream.Get("SMask")) {
      softMask_ = std::dynamic_pointer_cast<XObject>(repository->GetResource(ERK_XObject, smask));
    }
  }
  colorKey_.clear();
  if (const PDFObject* mask = stream.Get("Mask")) {
    if (mask->GetType() == EPOT_Reference && repository) {
      mask_ = std::dynamic_pointer_cast<XObject>(repository->GetResource(ERK_XObject, mask));
    } else if (const PDFObject* resolved = mask->Resolve(file); resolved && resolved->GetType() == EPOT_Array) {
      const auto& array = static_cast<const PDFObjectArray&>(*resolved);
      for (std::size_t i = 0; i + 1 < array.Size(); i += 2) {
        const PDFObjectNumber* low = array.Get(i)->ToNumber(file);
        const PDFObjectNumber* high = array.Get(i + 1)->ToNumber(file);
        if (!low || !high) break;
        colorKey_.emplace_back(static_cast<std::uint16_t>(std::clamp<std::int64_t>(low->AsInteger(), 0, 65535)),
                               static_cast<std::uint16_t>(std::clamp<std::int64_t>(high->AsInteger(), 0, 65535)));
      }
    }
  }
  // The samples are decoded on first use, from a copy of the stream's dictionary and position.
  std::lock_guard guard(lock_);
  repository_ = repository;
  pending_ = CloneAs(stream);
  image_.reset();
  changed_ = false;
}

bool XObjectImage::IsDecoded() const {
  std::lock_guard guard(lock_);
  return image_ != nullptr;
}

std::shared_ptr<Image> XObjectImage::ImageLocked() {
  return ImageLocked(!image_ && pending_ && repository_ ? repository_->GetPDFFile() : nullptr);
}

std::shared_ptr<Image> XObjectImage::ImageLocked(PDFFile* file) {
  if (!image_ && pending_) {
    // Reloaded since the file was asked for: the next call asks again.
    if (!file && repository_) return nullptr;
    image_ = DecodeImage(*pending_, file, params_, &problem_);
    pending_.reset();
  }
  return image_;
}

PDFFile* XObjectImage::FileToDecode() const {
  Repository* repository = nullptr;
  {
    std::lock_guard guard(lock_);
    if (image_ || !pending_) return nullptr;
    repository = repository_;
  }
  return repository ? repository->GetPDFFile() : nullptr;
}

std::shared_ptr<Image> XObjectImage::GetImage() {
  PDFFile* file = FileToDecode();
  std::lock_guard guard(lock_);
  return ImageLocked(file);
}

void XObjectImage::SetImage(std::shared_ptr<Image> image) {
  std::lock_guard guard(lock_);
  image_ = std::move(image);
  pending_.reset();
  encoded_.clear();
  DrawingBitmapCache::Shared().Drop(this);
  changed_ = true;
}

void XObjectImage::SetSoftMask(std::shared_ptr<XObject> softMask) {
  std::lock_guard guard(lock_);
  softMask_ = std::move(softMask);
  DrawingBitmapCache::Shared().Drop(MaskSlot());
  changed_ = true;
}

void XObjectImage::DropCache() { DropBitmaps(); }

std::pair<std::int32_t, std::int32_t> XObjectImage::ReductionLocked(std::int32_t deviceWidth,
                                                                    std::int32_t deviceHeight) const {
  const bool stencil = image_ ? image_->IsImageMask() : pending_ && params_.imageMask;
  return stencil ? std::pair<std::int32_t, std::int32_t>{1, 1} : SizeFactorsLocked(deviceWidth, deviceHeight);
}

std::pair<std::int32_t, std::int32_t> XObjectImage::SizeFactorsLocked(std::int32_t deviceWidth,
                                                                      std::int32_t deviceHeight) const {
  std::int32_t width = 0, height = 0;
  if (image_) {
    width = image_->GetWidth();
    height = image_->GetHeight();
  } else if (pending_) {
    width = params_.width;
    height = params_.height;
  }
  if (width <= 0 || height <= 0) return {1, 1};
  auto factor = [](std::int32_t size, std::int32_t device) {
    const std::int32_t f = size / std::max(device, 1);
    return f >= 2 ? f : 1;
  };
  return {factor(width, deviceWidth), factor(height, deviceHeight)};
}

std::shared_ptr<Image> XObjectImage::ReducedLocked(PDFFile* file, std::pair<std::int32_t, std::int32_t> factors) {
  // Colour keys compare raw samples and palette entries are no quantities: both keep samples.
  const bool centres = !colorKey_.empty() || (params_.colorSpace && params_.colorSpace->GetFamily() == ECSF_Indexed) ||
                       (image_ && image_->GetColorSpace() && image_->GetColorSpace()->GetFamily() == ECSF_Indexed);
  if (image_) return ReduceImage(image_, factors.first, factors.second, centres);
  if (!pending_ || (!file && repository_)) return nullptr;
  return DecodeImageReduced(*pending_, file, params_, factors.first, factors.second, centres, &problem_);
}

std::shared_ptr<Image> XObjectImage::WholeForDrawingLocked(PDFFile* file,
                                                           std::pair<std::int32_t, std::int32_t> damagedFactors) {
  if (image_) return image_;
  if (!pending_ || (!file && repository_)) return nullptr;
  return DecodeImageWholeOrReduced(*pending_, file, params_, damagedFactors.first, damagedFactors.second, &problem_);
}

XObjectImage::Sampling XObjectImage::SamplingLocked() const {
  if (image_) return {image_->GetWidth(), image_->GetHeight(), image_->GetInterpolate()};
  return {params_.width, params_.height, params_.interpolate};
}

XObjectImage::Sampling XObjectImage::GetSampling() const {
  std::lock_guard guard(lock_);
  return SamplingLocked();
}

std::shared_ptr<Image> XObjectImage::GetImageForSize(std::int32_t deviceWidth, std::int32_t deviceHeight) {
  PDFFile* file = FileToDecode();
  std::shared_ptr<Image> image;
  std::string problem;
  {
    std::lock_guard guard(lock_);
    const auto factors = ReductionLocked(deviceWidth, deviceHeight);
    image = factors.first > 1 || factors.second > 1
                ? ReducedLocked(file, factors)
                : WholeForDrawingLocked(file, SizeFactorsLocked(deviceWidth, deviceHeight));
    if (!reported_) problem = problem_;
  }
  if (!problem.empty()) Report(problem, image != nullptr);
  return image;
}

void XObjectImage::Report(const std::string& problem, bool drawn) {
  Repository* repository = nullptr;
  {
    std::lock_guard guard(lock_);
    if (reported_) return;
    reported_ = true;
    repository = repository_;
  }
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  if (!file) return;
  const PDFObjectReference* own = GetReference();
  const std::int32_t number = own ? own->GetNumber() : 0;
  file->AddRepair(FileRepair::Kind::ImageDamaged, number, -1,
                  (number ? "image object " + std::to_string(number) : std::string("an image")) + ": " + problem +
                      (drawn ? "; drawn as far as it was decoded" : "; not drawn"));
}

std::shared_ptr<Graphics::Bitmap> XObjectImage::MaskBitmap(const std::shared_ptr<XObject>& mask,
                                                           std::int32_t deviceWidth, std::int32_t deviceHeight) {
  auto* image = dynamic_cast<XObjectImage*>(mask.get());
  return image ? Image::ToBitmap(image->GetImageForSize(deviceWidth, deviceHeight)) : nullptr;
}

void XObjectImage::Draw(const DrawContext& context, const GraphicsStateParams& params, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !target) return;
  if (const auto* visibility = dynamic_cast<const IContentVisibility*>(ocMembership_.get());
      visibility && !visibility->IsContentVisible()) {
    return;
  }
  // The device pixels the unit square covers along its two sides: an image far larger than that
  // is decoded shrunk, never whole.
  const Graphics::Matrix placement = target->GetTransform();
  auto pixels = [](float x, float y) {
    const double length = std::ceil(std::hypot(static_cast<double>(x), static_cast<double>(y)));
    return static_cast<std::int32_t>(std::clamp(length, 1.0, 1e9));
  };
  const std::int32_t deviceWidth = pixels(placement.a, placement.b);
  const std::int32_t deviceHeight = pixels(placement.c, placement.d);

  std::int32_t sampleWidth = 0, sampleHeight = 0;
  bool stencil = false, interpolate = false;
  std::shared_ptr<Graphics::Bitmap> bitmap, maskBitmap;
  bool maskIsSoft = false;
  PDFFile* file = FileToDecode();
  std::shared_ptr<XObject> maskSource, maskObject;
  std::string problem;
  // A bitmap decoded now, and the key it goes into the cache under: one under a soft mask is
  // stored once its mask's Matte has been taken out, so no drawing finds it half made.
  bool fresh = false;
  Math::LinearPart madeKey;
  {
    // Built under the lock; painting needs only the shared bitmaps.
    std::lock_guard guard(lock_);
    const auto factors = ReductionLocked(deviceWidth, deviceHeight);
    const bool reduce = factors.first > 1 || factors.second > 1;
    // A bitmap made at least as fine as this drawing needs serves it; the key holds the factors.
    DrawingBitmapCache& cache = DrawingBitmapCache::Shared();
    if (const auto cached = cache.Find(this); cached && cached->key.a <= static_cast<float>(factors.first) &&
                                              cached->key.d <= static_cast<float>(factors.second)) {
      bitmap = cached->bitmap;
    }
    if (!bitmap) {
      const std::shared_ptr<Image> source =
          reduce ? ReducedLocked(file, factors)
                 : WholeForDrawingLocked(file, SizeFactorsLocked(deviceWidth, deviceHeight));
      if (source) {
        bitmap = Image::ToBitmap(source, colorKey_.empty() ? nullptr : &colorKey_);
        // Only devices that write files (a printer's) take the data; screens draw the pixels.
        if (bitmap && !reduce && !image_ && pending_ && colorKey_.empty() &&
            !dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) {
          AttachStoredJpeg(*bitmap, *pending_, file, params_);
        }
        // A stand-in for a damaged stencil serves every size, as the whole stencil would.
        const auto made = reduce ? factors : std::pair<std::int32_t, std::int32_t>{1, 1};
        fresh = bitmap != nullptr;
        madeKey = Math::LinearPart{static_cast<float>(made.first), 0, 0, static_cast<float>(made.second)};
      } else if (!pending_ && !image_ && problem_.empty()) {
        return;  // nothing to draw, nothing wrong
      }
    }
    if (!reported_) problem = problem_;
    const Sampling sampling = SamplingLocked();
    sampleWidth = sampling.width;
    sampleHeight = sampling.height;
    interpolate = sampling.interpolate;
    stencil = image_ ? image_->IsImageMask() : params_.imageMask;
    const bool unmatte = fresh && !stencil && softMask_;
    if (fresh && !unmatte) cache.Store(this, {madeKey, bitmap});
    if (bitmap && !stencil && (softMask_ || mask_)) {
      maskObject = softMask_ ? softMask_ : mask_;
      // A mask made for a smaller drawing is made again; the key holds the device size it was
      // made for. A freshly decoded image under a soft mask needs its mask for the Matte.
      if (const auto cached = cache.Find(MaskSlot()); !unmatte && cached &&
                                                      cached->key.a >= static_cast<float>(deviceWidth) &&
                                                      cached->key.d >= static_cast<float>(deviceHeight)) {
        maskBitmap = cached->bitmap;
        maskIsSoft = maskIsSoft_;
      } else {
        maskSource = softMask_ ? softMask_ : mask_;
        maskIsSoft = softMask_ != nullptr;
      }
    }
  }
  if (!problem.empty()) Report(problem, bitmap != nullptr);
  if (!bitmap) return;
  if (sampleWidth <= 0 || sampleHeight <= 0) {
    // Only data that brings its own size (JPEG 2000) is drawn without one in its dictionary; it
    // was decoded whole, so the bitmap has the image's size.
    sampleWidth = bitmap->GetSize().width;
    sampleHeight = bitmap->GetSize().height;
  }
  // The mask decodes outside this image's lock, for the same lock order as above.
  if (maskSource) {
    maskBitmap = MaskBitmap(maskSource, deviceWidth, deviceHeight);
    if (fresh && maskIsSoft) {
      if (auto unmatted = WithoutMatte(bitmap, maskBitmap, maskSource.get(), params_.colorSpace.get())) {
        if (Graphics::FindEncodedSource(*bitmap)) AttachReencodedJpeg(*unmatted);
        bitmap = std::move(unmatted);
      }
    }
    std::lock_guard guard(lock_);
    maskIsSoft_ = maskIsSoft;
    if (fresh && maskIsSoft) DrawingBitmapCache::Shared().Store(this, {madeKey, bitmap});
    if (maskBitmap) {
      DrawingBitmapCache::Shared().Store(
          MaskSlot(),
          {Math::LinearPart{static_cast<float>(deviceWidth), 0, 0, static_cast<float>(deviceHeight)}, maskBitmap});
    }
  }
  if (cancel) return;
  const auto w = static_cast<float>(sampleWidth);
  const auto h = static_cast<float>(sampleHeight);
  // A mask paints in the fill made in the element's space, before the sample space below: a
  // pattern is laid out from there, inside its shading's BBox (inside a glyph, the text's fill).
  std::shared_ptr<Graphics::Brush> fill;
  if (stencil) {
    fill = ScaledStencilMask::GlyphFill();
    if (!fill) params.GetFillBrush(fill, context, Math::Matrix(), true);
  }
  // Sample space: x to the right, y downward, the first row at the top of the unit square.
  target->MultiplyTransform(Graphics::Matrix(1 / w, 0, 0, -1 / h, 0, 1));
  const Graphics::Matrix transform = target->GetTransform();
  Math::Matrix mathTransform;
  ToMathMatrix(mathTransform, transform);
  const Math::Rectangle snapped = SnapRectToDevicePixels(Math::Rectangle(0, 0, w, h), mathTransform);
  const Graphics::Rect<float> area(std::min(snapped.left, snapped.right), std::min(snapped.top, snapped.bottom),
                                   std::max(snapped.left, snapped.right), std::max(snapped.top, snapped.bottom));

  // Each bitmap smooths by its own samples and its own Interpolate flag: a mask magnified four
  // times or more stays sharp although the image it masks is smoothed, and the reverse.
  auto smoothing = [&transform, w, h](bool asked, float width, float height) {
    return ChooseInterpolation(asked, width, height, transform * Graphics::Matrix(w / width, 0, 0, h / height, 0, 0));
  };
  const auto mode = smoothing(interpolate, w, h);
  target->SetInterpolationMode(mode);

  if (stencil) {
    if (dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) {
      // The bitmap's own samples over the image's: a stand-in for a damaged stencil has fewer.
      const auto size = bitmap->GetSize();
      const Graphics::Matrix toDevice = transform * Graphics::Matrix(w / static_cast<float>(size.width), 0, 0,
                                                                     h / static_cast<float>(size.height), 0, 0);
      if (const auto placed = ScaledStencilMask::Place(*bitmap, toDevice, ScaledStencilMask::CurrentEdges(),
                                                       ScaledStencilMask::WrittenArea(*target))) {
        placed->Fill(*target, std::move(fill));
        return;
      }
    }
    target->SetShapeMask(BrushOver(bitmap, area, transform, mode), Graphics::SoftMaskType::InverseAlpha);
    target->FillRectangle(area, fill);
    return;
  }
  if (maskBitmap) {
    const auto* maskImage = dynamic_cast<const XObjectImage*>(maskObject.get());
    Sampling mask = maskImage ? maskImage->GetSampling() : Sampling{};
    if (mask.width <= 0 || mask.height <= 0) {
      mask.width = maskBitmap->GetSize().width;
      mask.height = maskBitmap->GetSize().height;
    }
    const auto maskMode = smoothing(mask.interpolate, static_cast<float>(mask.width), static_cast<float>(mask.height));
    target->SetShapeMask(BrushOver(maskBitmap, area, transform, maskMode),
                         maskIsSoft ? Graphics::SoftMaskType::Luminosity : Graphics::SoftMaskType::InverseAlpha);
  }
  auto brush = BrushOver(bitmap, area, transform, mode);
  brush->SetOpacity(params.fillAlpha);
  target->FillRectangle(area, brush);
}

void XObjectImage::DoUnload() {
  std::lock_guard guard(lock_);
  if (!changed_) {
    image_.reset();
    pending_.reset();
    if (mask_) mask_->Release();
    if (softMask_) softMask_->Release();
    mask_.reset();
    softMask_.reset();
    ocMembership_.reset();
  }
  DropBitmaps();
  repository_ = nullptr;
}

bool XObjectImage::NeedsOptimisationLocked() {
  const ImageOptimizeSettings* settings = ActiveImageSettings();
  if (!settings) return false;
  const auto image = ImageLocked();
  if (!image) return false;
  const std::int32_t compression = CompressionOf(*settings, *image);
  if (compression != 0 && SelectedFilter(*image, compression, filterKind_) != filterKind_) return true;
  const auto& downsample = CategoryOf(*settings, *image).DownsampleSettings;
  // Settings that would not resample (a target above the threshold) leave the image as stored.
  if (downsample.Downsamle == ImageSettingsBase::DownsampleOff || downsample.DownsamleTo > downsample.DownsampleAbove) {
    return false;
  }
  const auto [x, y] = ResolutionLocked(*image);
  return x > static_cast<float>(downsample.DownsampleAbove) || y > static_cast<float>(downsample.DownsampleAbove);
}

std::pair<float, float> XObjectImage::ResolutionLocked(const Image& image) const {
  if (placementSave_ == 0 || placedWidth_ <= 0 || placedHeight_ <= 0)
    return {image.GetResolutionX(), image.GetResolutionY()};
  // User space has 72 units to the inch.
  constexpr float kUnitsPerInch = 72.0f;
  return {static_cast<float>(image.GetWidth()) * kUnitsPerInch / placedWidth_,
          static_cast<float>(image.GetHeight()) * kUnitsPerInch / placedHeight_};
}

void XObjectImage::NotePlacement(const Math::Matrix& matrix, std::uint64_t save) {
  const Math::MatrixComponents scales = matrix.Decompose();
  std::shared_ptr<XObject> mask, softMask;
  {
    std::lock_guard guard(lock_);
    if (placementSave_ != save) {
      placementSave_ = save;
      placedWidth_ = placedHeight_ = 0;
    }
    placedWidth_ = std::max(placedWidth_, std::abs(scales.scaleX));
    placedHeight_ = std::max(placedHeight_, std::abs(scales.scaleY));
    mask = mask_;
    softMask = softMask_;
  }
  // The masks are drawn where the image is.
  for (const auto& each : {mask, softMask})
    if (auto* image = dynamic_cast<XObjectImage*>(each.get()); image && image != this)
      image->NotePlacement(matrix, save);
}

bool XObjectImage::DownsampleLocked() {
  const ImageOptimizeSettings* settings = ActiveImageSettings();
  const auto image = ImageLocked();
  if (!settings || !image) return false;
  const auto& downsample = CategoryOf(*settings, *image).DownsampleSettings;
  if (downsample.Downsamle == ImageSettingsBase::DownsampleOff || downsample.DownsamleTo > downsample.DownsampleAbove) {
    return false;
  }
  const auto above = static_cast<float>(downsample.DownsampleAbove);
  const auto [x, y] = ResolutionLocked(*image);
  if (x <= above && y <= above) return false;
  // Resampling goes by the image's resolution: the one its largest use gives it.
  image->SetResolution(x, y);
  const std::int32_t method = downsample.Downsamle == ImageSettingsBase::DownsampleSubsample ? Image::kSubsample
                              : downsample.Downsamle == ImageSettingsBase::DownsampleBicubic ? Image::kBicubic
                                                                                             : Image::kAverage;
  auto resampled = Image::Resample(image, static_cast<float>(downsample.DownsamleTo),
                                   static_cast<float>(downsample.DownsamleTo), method);
  if (!resampled) return false;
  image_ = std::move(resampled);
  DrawingBitmapCache::Shared().Drop(this);
  return true;
}

bool XObjectImage::StoredStreamIsLarger(PDFFile& file, std::int64_t length) const {
  const auto* source = dynamic_cast<const PDFObjectStream*>(file.LoadObjByRef(*GetReference()));
  // A stored length that cannot be told is no reason to keep the old stream.
  if (!source || !source->IsLengthKnown()) return true;
  return source->GetLength() > length;
}

bool XObjectImage::NeedsOptimisation() {
  std::lock_guard guard(lock_);
  return NeedsOptimisationLocked();
}

std::unique_ptr<PDFObject> XObjectImage::DoSave(Repository* repository) {
  std::lock_guard guard(lock_);
  const bool optimise = NeedsOptimisationLocked();
  // Kept to go back to when the re-encoded stream would not be smaller than the stored one.
  const std::shared_ptr<Image> stored = optimise ? ImageLocked() : nullptr;
  if (optimise) DownsampleLocked();
  // An unchanged image keeps its stored bytes.
  if (!optimise && !changed_ && GetReference()) return CloneReference();
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const std::shared_ptr<Image> image = ImageLocked();
  if (!image || !file) return nullptr;
  const ImageOptimizeSettings* settings = ActiveImageSettings();
  std::int32_t quality = 4, tileSize = 256;
  std::int32_t filter = filterKind_;
  if (settings) {
    filter = SelectedFilter(*image, CompressionOf(*settings, *image), filterKind_);
    if (image->GetBitsPerComponent() != 1) {
      const auto& category = image->GetComponentCount() == 1
                                 ? static_cast<const ImageSettingsNonMonochrome&>(settings->Grayscale)
                                 : static_cast<const ImageSettingsNonMonochrome&>(settings->Color);
      quality = category.Quality;
      tileSize = static_cast<std::int32_t>(category.TileSize);
    }
  }
  // A filterless image, or one whose Filter was an array, is written with Flate.
  if (filter == 0) filter = FilterCode::Flate;
  const bool lossyUnfit = image->IsImageMask() || image->GetBitsPerComponent() == 1 || !image->GetColorSpace() ||
                          image->GetColorSpace()->GetFamily() == ECSF_Indexed ||
                          (!settings && (image->GetWidth() < 64 || image->GetHeight() < 64));
  if ((filter == FilterCode::DCT || filter == FilterCode::JPX) && lossyUnfit) filter = FilterCode::Flate;
  std::unique_ptr<PDFObjectStream> stream;
  // The file's own bytes, unless an optimised save asks for something else.
  if (!optimise && !encoded_.empty()) stream = StreamFromEncodedBytes(encoded_, filterKind_);
  // Flate for the codes that have no encoder of their own (LZW, CCITT, JBIG2) as well, and, for
  // samples of a byte or more, under the PNG predictor.
  const bool flate = filter == FilterCode::Flate || filter == FilterCode::LZW || filter == FilterCode::CCITTFax ||
                     filter == FilterCode::JBIG2;
  if (!stream && flate && image->GetBitsPerComponent() >= 8) stream = EncodePredictedFlateStream(image);
  if (!stream) {
    stream = image->GetBitsPerComponent() == 1 ? EncodeDataStream(image, filter)
                                               : EncodeImageStream(image, filter, quality, tileSize);
  }
  if (!stream && filter != FilterCode::Flate) stream = EncodeDataStream(image, FilterCode::Flate);
  if (!stream) return nullptr;
  // An optimised save never makes an unchanged image larger: the stored stream stays.
  if (optimise && !changed_ && GetReference() && !StoredStreamIsLarger(*file, stream->GetLength())) {
    image_ = stored;
    DrawingBitmapCache::Shared().Drop(this);
    return CloneReference();
  }
  encoded_.clear();
  filterKind_ = stream->GetFilterKind();

  stream->Set("Type", std::make_unique<PDFObjectName>("XObject"));
  stream->Set("Subtype", std::make_unique<PDFObjectName>("Image"));
  stream->Set("Width", std::make_unique<PDFObjectInt>(image->GetWidth()));
  stream->Set("Height", std::make_unique<PDFObjectInt>(image->GetHeight()));
  stream->Set("ImageMask", std::make_unique<PDFObjectBool>(image->IsImageMask()));
  // Decode values are written as they are (never truncated), so that [0.5 1] survives.
  if (const auto decode = image->GetDecode(); !decode.empty()) {
    auto array = std::make_unique<PDFObjectArray>();
    for (const auto& [low, high] : decode) {
      array->Add(std::make_unique<PDFObjectReal>(low));
      array->Add(std::make_unique<PDFObjectReal>(high));
    }
    stream->Set("Decode", std::move(array));
  }
  // Masks are written and shared under the numbers they are written to.
  auto saveAndRegister = [&](const std::shared_ptr<Resource>& resource) -> std::unique_ptr<PDFObject> {
    auto saved = resource->Save(repository);
    if (saved && saved->GetType() == EPOT_Reference) {
      repository->RegisterResource(
          resource, static_cast<std::uint32_t>(static_cast<const PDFObjectReference&>(*saved).GetNumber()));
    }
    return saved;
  };
  if (image->IsImageMask()) {
    stream->Set("BitsPerComponent", std::make_unique<PDFObjectInt>(1));
  } else {
    if (auto space = saveAndRegister(image->GetColorSpace())) stream->Set("ColorSpace", std::move(space));
    // The lossy encoders write 8 bits a sample, whatever the image held.
    const bool lossy = filterKind_ == FilterCode::DCT || filterKind_ == FilterCode::JPX;
    stream->Set("BitsPerComponent", std::make_unique<PDFObjectInt>(lossy ? 8 : image->GetBitsPerComponent()));
    if (mask_) {
      if (auto saved = saveAndRegister(mask_)) stream->Set("Mask", std::move(saved));
    } else if (colorKey_.size() == static_cast<std::size_t>(image->GetComponentCount())) {
      auto array = std::make_unique<PDFObjectArray>();
      for (const auto& [low, high] : colorKey_) {
        array->Add(std::make_unique<PDFObjectInt>(low));
        array->Add(std::make_unique<PDFObjectInt>(high));
      }
      stream->Set("Mask", std::move(array));
    }
  }
  stream->Set("Intent", std::make_unique<PDFObjectName>(IntentName(image->GetRenderingIntent())));
  if (softMask_) {
    if (auto saved = saveAndRegister(softMask_)) stream->Set("SMask", std::move(saved));
  }
  if (!matte_.empty()) {
    auto array = std::make_unique<PDFObjectArray>();
    for (float value : matte_) array->Add(std::make_unique<PDFObjectReal>(value));
    stream->Set("Matte", std::move(array));
  }
  stream->Set("Interpolate", std::make_unique<PDFObjectBool>(image->GetInterpolate()));
  // Encoded anew, the image stays in its optional-content group.
  if (ocMembership_) {
    if (auto oc = ocMembership_->Save(repository)) stream->Set("OC", std::move(oc));
  }
  DropBitmaps();
  auto reference = file->AddIndirectObject(std::shared_ptr<PDFObject>(std::move(stream)));
  if (!reference) return nullptr;
  // Encoded once: later saves keep this stream.
  changed_ = false;
  return CloneAs(*reference);
}

}  // namespace Core
