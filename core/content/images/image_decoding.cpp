#include "core/content/images/image_decoding.h"

#include <algorithm>
#include <cstring>

#include "core/codecs/jpx/jpx_codec.h"
#include "core/codecs/packed_bytes.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_indexed.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

std::int64_t IntegerOr(const PDFObject* value, std::int64_t fallback) {
  const PDFObjectNumber* number = value ? value->ToNumber(nullptr) : nullptr;
  return number ? number->AsInteger() : fallback;
}

bool BoolOr(const PDFObject* value, bool fallback) {
  return value && value->GetType() == EPOT_Bool ? static_cast<const PDFObjectBool&>(*value).GetValue() : fallback;
}

std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::int32_t IntentCode(std::string_view name) {
  if (name == "AbsoluteColorimetric") return 3;
  if (name == "Saturation") return 2;
  if (name == "Perceptual") return 0;
  return 1;
}

const char* IntentName(std::int32_t code) {
  switch (code) {
    case 0: return "Perceptual";
    case 2: return "Saturation";
    case 3: return "AbsoluteColorimetric";
    default: return "RelativeColorimetric";
  }
}

std::vector<Image::Range> ReadRanges(const PDFObject* value, IObjectSource* file) {
  std::vector<Image::Range> ranges;
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return ranges;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  for (std::size_t i = 0; i + 1 < array.Size(); i += 2) {
    const PDFObjectNumber* low = array.Get(i)->ToNumber(file);
    const PDFObjectNumber* high = array.Get(i + 1)->ToNumber(file);
    if (low && high) ranges.emplace_back(low->AsReal(), high->AsReal());
  }
  return ranges;
}

ImageParams ReadImageParams(const std::function<const PDFObject*(std::string_view)>& entry) {
  ImageParams params;
  params.width = Clamp32(IntegerOr(entry("Width"), 0));
  params.height = Clamp32(IntegerOr(entry("Height"), 0));
  params.bitsPerComponent = Clamp32(IntegerOr(entry("BitsPerComponent"), 1));
  const PDFObject* intent = entry("Intent");
  params.intent =
      intent && intent->GetType() == EPOT_Name ? IntentCode(static_cast<const PDFObjectName&>(*intent).GetName()) : 1;
  params.imageMask = BoolOr(entry("ImageMask"), false);
  if (params.imageMask) params.bitsPerComponent = 1;
  params.decode = ReadRanges(entry("Decode"), nullptr);
  params.interpolate = BoolOr(entry("Interpolate"), false);
  return params;
}

std::shared_ptr<ColorSpace> JPXColorSpace(const JPXImageInfo& info, const std::shared_ptr<ColorSpace>& named) {
  const int n = info.components;
  if (named && named->GetComponentCount() == n) return named;
  if (named && n > 1 && named->GetFamily() == ECSF_Indexed) {
    const auto& base = static_cast<const ColorSpaceIndexed&>(*named).GetBase();
    if (base && base->GetComponentCount() == n) return base;
  }
  switch (info.model) {
    case JPXColorModel::Gray:
      if (n == 1) return ColorSpaceDeviceGray::Instance();
      break;
    case JPXColorModel::RGB:
      if (n == 3) return ColorSpaceDeviceRgb::Instance();
      break;
    case JPXColorModel::CMYK:
      if (n == 4) return ColorSpaceDeviceCmyk::Instance();
      break;
    default: break;
  }
  switch (n) {
    case 1: return ColorSpaceDeviceGray::Instance();
    case 3: return ColorSpaceDeviceRgb::Instance();
    case 4: return ColorSpaceDeviceCmyk::Instance();
    default: return nullptr;
  }
}

std::shared_ptr<Image> DecodeImage(const PDFObjectStream& stream, PDFFile* file, ImageParams params) {
  if (!params.imageMask && !params.colorSpace) return nullptr;
  auto copy = CloneAs(stream);
  bool readable = true;
  if (copy->GetState() == StreamState::NotLoaded || copy->GetState() == StreamState::Raw) {
    readable = file && file->EnsureStreamDecrypted(*copy);
  }
  JPXImageInfo jpx;
  DecodeOptions options;
  options.jpxInfo = &jpx;
  bool decoded = false;
  if (readable && copy->GetState() != StreamState::Decoded) {
    decoded = DecodeStreamData(*copy, file, options);
  } else {
    decoded = readable;
  }
  if (decoded && jpx.components > 0) {
    // JPEG 2000 samples are 8 bits; the data's colours decide where the dictionary disagrees.
    auto space = params.imageMask ? params.colorSpace : JPXColorSpace(jpx, params.colorSpace);
    if (!params.imageMask && !space) return nullptr;
    if (space != params.colorSpace) params.decode.clear();
    params.colorSpace = std::move(space);
    if (!params.imageMask) params.bitsPerComponent = 8;
    params.width = jpx.width;
    params.height = jpx.height;
  }
  if (params.width <= 0 || params.height <= 0) return nullptr;
  const std::int64_t components = params.imageMask ? 1 : params.colorSpace->GetComponentCount();
  const auto size = PackedImageBytes(params.width, params.height, components, params.bitsPerComponent);
  if (!size || *size > kDefaultDecodeCeiling || !SelectSampleAccessors(params.bitsPerComponent)) return nullptr;

  auto image = std::make_shared<Image>(params.width, params.height, params.bitsPerComponent,
                                       params.imageMask ? nullptr : params.colorSpace, params.decode, params.intent,
                                       params.interpolate, params.imageMask);
  // Failed filters leave their partial output, except the two image codecs, which leave the
  // encoded data: that is no pixels.
  const int kind = copy->GetFilterKind();
  if (readable && (decoded || (kind != FilterCode::DCT && kind != FilterCode::JPX))) {
    std::vector<std::uint8_t> bytes = copy->GetBuffer();
    copy.reset();  // the decoded copy goes before the pixels are padded
    image->AdoptData(std::move(bytes));
  } else {
    image->GetData(Image::kWrite);
  }
  return image;
}

}  // namespace Core
