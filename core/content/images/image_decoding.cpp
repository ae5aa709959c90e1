#include "core/content/images/image_decoding.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/codecs/byte_source.h"
#include "core/codecs/dct/dct_decoder.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "core/codecs/packed_bytes.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/color/color_space_indexed.h"
#include "core/content/images/image_box_reducer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/flate_filter.h"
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

std::int32_t CeilDiv(std::int32_t value, std::int32_t divisor) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + divisor - 1) / divisor);
}

// The whole factor that takes `size` down to no less than `target`.
std::int32_t FactorTowards(std::int32_t size, std::int32_t target) { return std::max(1, size / std::max(1, target)); }

// The reduced image of what a reducer gathered, with the parameters of the image it came from.
std::shared_ptr<Image> ReducedImage(ImageBoxReducer& reducer, const ImageParams& params) {
  auto image = std::make_shared<Image>(reducer.GetOutputWidth(), reducer.GetOutputHeight(), reducer.GetOutputBits(),
                                       params.imageMask ? nullptr : params.colorSpace, params.decode, params.intent,
                                       params.interpolate, params.imageMask);
  image->AdoptData(reducer.Finish());
  return image;
}

// Feeds rows of packed samples held in memory; rows past the data stay zero.
void AddRows(ImageBoxReducer& reducer, const std::vector<std::uint8_t>& data, std::int32_t height) {
  const std::size_t rowSize = reducer.GetInputRowSize();
  if (rowSize == 0) return;
  std::vector<std::uint8_t> partial;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * rowSize;
    if (start + rowSize <= data.size()) {
      reducer.AddRow(data.data() + start);
      continue;
    }
    if (start < data.size()) {
      partial.assign(data.begin() + static_cast<std::ptrdiff_t>(start), data.end());
      partial.resize(rowSize, 0);
      reducer.AddRow(partial.data());
    }
    break;
  }
}

void Tell(std::string* problem, const std::string& what) {
  if (problem && problem->empty()) *problem = what;
}

std::string EndsEarly(std::int64_t rows, std::int64_t height) {
  return "the image data ends after " + std::to_string(rows) + " of its " + std::to_string(height) + " rows";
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

namespace {

// The samples of an image as its filters give them, and the parameters they are read with
// (JPEG 2000 data brings its own size, colours and sample size).
struct DecodedSamples {
  ImageParams params;
  // As far as the data went: shorter than the image when the data ends early, empty when the
  // data cannot be read or an image codec failed.
  std::vector<std::uint8_t> bytes;
};

// Decodes a copy of the stream's data whole, each filter's output bounded as DecodeStreamData
// bounds it. Nothing when no image can come of it (no colour space, no size, an unreadable
// sample size); `problem` tells why, or why the samples are not whole. What was decoded is
// never padded to the image's size here: a caller that reduces it never holds the whole image.
std::optional<DecodedSamples> DecodeSamples(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                            std::string* problem) {
  if (!params.imageMask && !params.colorSpace) {
    Tell(problem, "the image has no colour space");
    return std::nullopt;
  }
  auto copy = CloneAs(stream);
  bool readable = true;
  if (copy->GetState() == StreamState::NotLoaded || copy->GetState() == StreamState::Raw) {
    readable = file && file->EnsureStreamDecrypted(*copy);
  }
  JPXImageInfo jpx;
  DecodeOptions options;
  options.jpxInfo = &jpx;
  bool decoded = false;
  std::string error;
  if (readable && copy->GetState() != StreamState::Decoded) {
    decoded = DecodeStreamData(*copy, file, options, &error);
  } else {
    decoded = readable;
  }
  if (!readable) Tell(problem, "the image data cannot be read");
  if (readable && !decoded) Tell(problem, error.empty() ? "the image data cannot be decoded" : error);
  if (decoded && jpx.components > 0) {
    // JPEG 2000 samples are 8 bits; the data's colours decide where the dictionary disagrees.
    auto space = params.imageMask ? params.colorSpace : JPXColorSpace(jpx, params.colorSpace);
    if (!params.imageMask && !space) {
      Tell(problem, "the JPEG 2000 data has colours no colour space fits");
      return std::nullopt;
    }
    if (space != params.colorSpace) params.decode.clear();
    params.colorSpace = std::move(space);
    if (!params.imageMask) params.bitsPerComponent = 8;
    params.width = jpx.width;
    params.height = jpx.height;
  }
  if (params.width <= 0 || params.height <= 0) {
    Tell(problem, "the image has no size");
    return std::nullopt;
  }
  if (!SelectSampleAccessors(params.bitsPerComponent)) {
    Tell(problem, std::to_string(params.bitsPerComponent) + " bits a sample cannot be read");
    return std::nullopt;
  }
  DecodedSamples samples{std::move(params), {}};
  // Failed filters leave their partial output, except the two image codecs, which leave the
  // encoded data: that is no pixels.
  const int kind = copy->GetFilterKind();
  if (readable && (decoded || (kind != FilterCode::DCT && kind != FilterCode::JPX))) {
    // The copy is ours alone: its decoded data becomes the samples without a second copy.
    samples.bytes = copy->TakeData();
    const std::int32_t components = samples.params.imageMask ? 1 : samples.params.colorSpace->GetComponentCount();
    const auto rowSize = PackedRowBytes(samples.params.width, components, samples.params.bitsPerComponent);
    const auto size =
        PackedImageBytes(samples.params.width, samples.params.height, components, samples.params.bitsPerComponent);
    if (rowSize && *rowSize > 0 && size && samples.bytes.size() < *size) {
      Tell(problem, EndsEarly(static_cast<std::int64_t>(samples.bytes.size() / *rowSize), samples.params.height));
    }
  }
  return samples;
}

// An image reducer for the parameters' size and samples.
ImageBoxReducer ReducerFor(const ImageParams& params, std::int32_t factorX, std::int32_t factorY, bool centres) {
  return ImageBoxReducer(params.width, params.height, params.imageMask ? 1 : params.colorSpace->GetComponentCount(),
                         params.bitsPerComponent, factorX, factorY,
                         centres ? ImageBoxReducer::Method::kCentre : ImageBoxReducer::Method::kMean);
}

// What stands in for data that gave no samples: zero samples at the reduced size, never at the
// size the dictionary declares. Null when the parameters cannot be reduced.
std::shared_ptr<Image> ReducedBlank(const ImageParams& params, std::int32_t factorX, std::int32_t factorY,
                                    bool centres) {
  if (params.width <= 0 || params.height <= 0 || (!params.imageMask && !params.colorSpace)) return nullptr;
  ImageBoxReducer reducer = ReducerFor(params, factorX, factorY, centres);
  return reducer.IsValid() ? ReducedImage(reducer, params) : nullptr;
}

// The samples as an image of their full size, the rest zero; null when that cannot be held.
std::shared_ptr<Image> WholeImage(DecodedSamples samples, std::string* problem) {
  const ImageParams& p = samples.params;
  const std::int64_t components = p.imageMask ? 1 : p.colorSpace->GetComponentCount();
  const auto size = PackedImageBytes(p.width, p.height, components, p.bitsPerComponent);
  if (!size || *size > kDefaultDecodeCeiling) {
    Tell(problem, "the image is too large to be held whole");
    return nullptr;
  }
  auto image = std::make_shared<Image>(p.width, p.height, p.bitsPerComponent, p.imageMask ? nullptr : p.colorSpace,
                                       p.decode, p.intent, p.interpolate, p.imageMask);
  if (samples.bytes.empty()) {
    image->GetData(Image::kWrite);
  } else {
    image->AdoptData(std::move(samples.bytes));
  }
  return image;
}

}  // namespace

std::shared_ptr<Image> DecodeImage(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                   std::string* problem) {
  std::optional<DecodedSamples> samples = DecodeSamples(stream, file, std::move(params), problem);
  return samples ? WholeImage(std::move(*samples), problem) : nullptr;
}

std::shared_ptr<Image> DecodeImageWholeOrReduced(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                                 std::int32_t factorX, std::int32_t factorY, std::string* problem) {
  std::optional<DecodedSamples> samples = DecodeSamples(stream, file, std::move(params), problem);
  if (!samples) return nullptr;
  const ImageParams& p = samples->params;
  const auto size =
      PackedImageBytes(p.width, p.height, p.imageMask ? 1 : p.colorSpace->GetComponentCount(), p.bitsPerComponent);
  // Padding what came to the whole size at most doubles what is held; past that the samples are
  // taken by block centres, which keeps their sample size (a stencil stays a stencil).
  if (size && samples->bytes.size() < *size / 2 && (factorX > 1 || factorY > 1)) {
    ImageBoxReducer reducer = ReducerFor(p, factorX, factorY, true);
    if (reducer.IsValid()) {
      AddRows(reducer, samples->bytes, p.height);
      return ReducedImage(reducer, p);
    }
  }
  return WholeImage(std::move(*samples), problem);
}

std::shared_ptr<Image> ReduceImage(const std::shared_ptr<Image>& image, std::int32_t factorX, std::int32_t factorY,
                                   bool centres) {
  if (!image || (factorX <= 1 && factorY <= 1)) return image;
  ImageBoxReducer reducer(image->GetWidth(), image->GetHeight(), image->GetComponentCount(),
                          image->GetBitsPerComponent(), factorX, factorY,
                          centres ? ImageBoxReducer::Method::kCentre : ImageBoxReducer::Method::kMean);
  if (!reducer.IsValid()) return image;
  const std::uint8_t* data = image->GetData(Image::kRead);
  for (std::int32_t y = 0; y < image->GetHeight(); ++y)
    reducer.AddRow(data + static_cast<std::size_t>(y) * image->GetRowSize());
  ImageParams params;
  params.colorSpace = image->GetColorSpace();
  params.decode = image->GetDecode();
  params.intent = image->GetRenderingIntent();
  params.interpolate = image->GetInterpolate();
  params.imageMask = image->IsImageMask();
  auto reduced = ReducedImage(reducer, params);
  reduced->SetResolution(image->GetResolutionX() / static_cast<float>(std::max(factorX, 1)),
                         image->GetResolutionY() / static_cast<float>(std::max(factorY, 1)));
  return reduced;
}

std::shared_ptr<Image> DecodeImageReduced(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                          std::int32_t factorX, std::int32_t factorY, bool centres,
                                          std::string* problem) {
  factorX = std::max(factorX, 1);
  factorY = std::max(factorY, 1);
  // Data this function cannot decode at a reduced size is decoded whole (each filter bounded as
  // usual) and reduced as its rows come; what never came stays zero at the reduced size.
  auto whole = [&]() -> std::shared_ptr<Image> {
    std::optional<DecodedSamples> samples = DecodeSamples(stream, file, params, problem);
    if (!samples) return nullptr;
    if (factorX == 1 && factorY == 1) return WholeImage(std::move(*samples), problem);
    ImageBoxReducer reducer = ReducerFor(samples->params, factorX, factorY, centres);
    // A reduction too large to hold (8-bit means of 1-bit samples barely shrunk) leaves the image
    // whole, as ReduceImage leaves it.
    if (!reducer.IsValid()) return WholeImage(std::move(*samples), problem);
    AddRows(reducer, samples->bytes, samples->params.height);
    samples->bytes = {};
    auto reduced = ReducedImage(reducer, samples->params);
    reduced->SetResolution(reduced->GetResolutionX() / static_cast<float>(factorX),
                           reduced->GetResolutionY() / static_cast<float>(factorY));
    return reduced;
  };
  if ((!params.imageMask && !params.colorSpace) || params.width <= 0 || params.height <= 0) return whole();
  const std::int32_t targetWidth = CeilDiv(params.width, factorX), targetHeight = CeilDiv(params.height, factorY);
  const auto method = centres ? ImageBoxReducer::Method::kCentre : ImageBoxReducer::Method::kMean;
  const std::int32_t n = params.imageMask ? 1 : params.colorSpace->GetComponentCount();

  auto copy = CloneAs(stream);
  if (copy->GetState() == StreamState::NotLoaded || copy->GetState() == StreamState::Raw) {
    if (!file || !file->EnsureStreamDecrypted(*copy)) {
      Tell(problem, "the image data cannot be read");
      return ReducedBlank(params, factorX, factorY, centres);
    }
  }
  FilterStep last;
  if (copy->GetState() != StreamState::Decoded) {
    DecodeOptions options;
    options.lastStep = &last;
    std::string error;
    if (!DecodeStreamData(*copy, file, options, &error)) return whole();
  }
  const std::vector<std::uint8_t>& data = copy->GetBuffer();

  if (last.name == "DCTDecode" && !params.imageMask && params.bitsPerComponent == 8) {
    // libjpeg's reduction first, in eighths, to the least that still covers the size wanted
    // (by 8 at most), then the blocks that remain.
    auto eighthsFor = [](std::int32_t size, std::int32_t target) {
      return static_cast<int>(
          std::clamp<std::int64_t>((std::int64_t{8} * target + size - 1) / std::max<std::int64_t>(size, 1), 1, 8));
    };
    const int eighths = std::max(eighthsFor(params.width, targetWidth), eighthsFor(params.height, targetHeight));
    auto scaled = [eighths](std::int32_t size) {
      return static_cast<std::int32_t>((static_cast<std::int64_t>(size) * eighths + 7) / 8);
    };
    const std::int32_t width = scaled(params.width), height = scaled(params.height);
    std::unique_ptr<ImageBoxReducer> reducer;
    bool otherSize = false;
    const CodecResult result = DecodeDCTRows(
        data, eighths,
        [&](const DCTImageInfo& info) {
          otherSize = info.width != width || info.height != height || info.components != n;
          if (otherSize) return false;
          reducer = std::make_unique<ImageBoxReducer>(width, height, n, 8, FactorTowards(width, targetWidth),
                                                      FactorTowards(height, targetHeight), method);
          return reducer->IsValid();
        },
        [&](const std::uint8_t* row) { reducer->AddRow(row); });
    // A picture of another size than the dictionary says is taken whole, as it always was.
    if (reducer && reducer->IsValid()) {
      if (!result.ok) Tell(problem, result.error);
      return ReducedImage(*reducer, params);
    }
    if (!otherSize) {
      Tell(problem, result.error);
      return ReducedBlank(params, factorX, factorY, centres);
    }
    return whole();
  }
  if (last.name == "JPXDecode") {
    int reduce = 0;
    while (reduce < 30 && (2 << reduce) <= std::min(factorX, factorY)) ++reduce;
    JPXImageInfo jpx;
    CodecResult result = DecodeJPX(data, kDefaultDecodeCeiling, &jpx, reduce);
    if (!result.ok || jpx.components <= 0) {
      // Lower resolution levels are worth a second try at the full one; data that fails whole
      // is a blank of the size wanted.
      if (reduce > 0) return whole();
      Tell(problem, result.ok ? "JPXDecode: the image has no components" : result.error);
      return ReducedBlank(params, factorX, factorY, centres);
    }
    if (!params.imageMask) {
      auto space = JPXColorSpace(jpx, params.colorSpace);
      if (!space) {
        Tell(problem, "the JPEG 2000 data has colours no colour space fits");
        return nullptr;
      }
      if (space != params.colorSpace) params.decode.clear();
      params.colorSpace = std::move(space);
    }
    ImageBoxReducer reducer(jpx.width, jpx.height, jpx.components, 8, FactorTowards(jpx.width, targetWidth),
                            FactorTowards(jpx.height, targetHeight), method);
    if (!reducer.IsValid() || (!params.imageMask && params.colorSpace->GetComponentCount() != jpx.components)) {
      return whole();
    }
    AddRows(reducer, result.data, jpx.height);
    return ReducedImage(reducer, params);
  }
  const bool flate = last.name == "FlateDecode";
  if (!flate && !last.name.empty() && last.name != "Crypt") return whole();

  ImageBoxReducer reducer(params.width, params.height, n, params.bitsPerComponent, factorX, factorY, method);
  if (!reducer.IsValid()) return whole();
  if (!flate) {
    AddRows(reducer, data, params.height);
  } else {
    // Inflated a row at a time: the whole image is never held.
    CFlate_Filter filter(last.predictor, last.columns, last.colors, last.bitsPerComponent);
    MemoryByteSource source(data);
    filter.Reset(&source);
    std::vector<std::uint8_t> row(reducer.GetInputRowSize());
    for (std::int32_t y = 0; y < params.height; ++y) {
      const std::size_t got = filter.Read(row.data(), row.size());
      if (got < row.size()) {
        if (got > 0) {
          std::fill(row.begin() + static_cast<std::ptrdiff_t>(got), row.end(), std::uint8_t{0});
          reducer.AddRow(row.data());
        }
        break;
      }
      reducer.AddRow(row.data());
    }
    if (!filter.DataError().empty()) Tell(problem, "FlateDecode: " + filter.DataError());
  }
  if (reducer.GetRowsAdded() < params.height) Tell(problem, EndsEarly(reducer.GetRowsAdded(), params.height));
  return ReducedImage(reducer, params);
}

}  // namespace Core
