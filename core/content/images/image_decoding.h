#pragma once
// What image XObjects and inline images share: the entries of an image dictionary and the
// decoding of its data into a Core::Image.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/images/core_image.h"

namespace Core {

class ColorSpace;
class IObjectSource;
class PDFFile;
class PDFObject;
class PDFObjectStream;
struct JPXImageInfo;

struct ImageParams {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitsPerComponent = 1;
  std::shared_ptr<ColorSpace> colorSpace;
  std::vector<Image::Range> decode;
  std::int32_t intent = 1;
  bool interpolate = false;
  bool imageMask = false;
};

// The rendering-intent code of a name: AbsoluteColorimetric 3, Saturation 2, Perceptual 0,
// anything else 1; and back.
std::int32_t IntentCode(std::string_view name);
const char* IntentName(std::int32_t code);

// Width, Height, BitsPerComponent, Intent, ImageMask, Decode and Interpolate, each read through
// `entry` (which resolves and knows the abbreviations); the colour space is left to the caller.
// An image mask always has 1 bit a sample.
ImageParams ReadImageParams(const std::function<const PDFObject*(std::string_view)>& entry);
// (minimum, maximum) pairs of numbers; an odd last element is left out, a pair with a
// non-number skipped.
std::vector<Image::Range> ReadRanges(const PDFObject* value, IObjectSource* file);

// The colour space JPEG 2000 data calls for, given the one the dictionary named: kept when the
// component counts agree, the base of an Indexed space of the data's count, else the device
// space of the data's colour model or component count; null when none fits.
std::shared_ptr<ColorSpace> JPXColorSpace(const JPXImageInfo& info, const std::shared_ptr<ColorSpace>& named);

// Decodes a copy of the stream's data (the stream itself is left as it was) through its filters
// into a new image of the parameters. Null when the size cannot be held (checked before
// anything is allocated) or when the image has no colour space. Data that cannot be decoded
// leaves the rest of the image zero. JPEG 2000 data brings 8-bit samples and may change the
// colour space (its Decode ranges then go). `problem` (when given) tells why no image came, or
// why the image is not whole.
std::shared_ptr<Image> DecodeImage(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                   std::string* problem = nullptr);

// Decodes the stream into an image shrunk by about the given whole factors, without ever holding
// the image at its full size: DCT data through libjpeg's reduced decoding, JPEG 2000 through its
// lower resolution levels, Flate and LZW data row by row, each then reduced by ImageBoxReducer
// (by block means, or by block centres with `centres` for palette indices and colour keys).
// Other filters are decoded whole, within the usual bound, and reduced as their rows come. Data
// that fails or ends early leaves zero samples at the reduced size: the declared size is never
// held. Null when the image cannot be decoded at all; `problem` (when given) then tells why, and
// it also tells of damaged data that still gave an image.
std::shared_ptr<Image> DecodeImageReduced(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                          std::int32_t factorX, std::int32_t factorY, bool centres,
                                          std::string* problem = nullptr);

// The image whole, as DecodeImage decodes it, when its data gives at least half of its samples;
// data that fails or ends sooner is taken by block centres (as DecodeImageReduced with `centres`
// takes it: the sample size kept, the samples that never came zero), so that what stands in for
// lost samples is never held at the declared size. For stencil masks, which are drawn from their
// own bits whenever their data is whole.
std::shared_ptr<Image> DecodeImageWholeOrReduced(const PDFObjectStream& stream, PDFFile* file, ImageParams params,
                                                 std::int32_t factorX, std::int32_t factorY,
                                                 std::string* problem = nullptr);

// The image shrunk by whole factors as DecodeImageReduced shrinks it; the image itself when both
// factors are 1 or it cannot be shrunk.
std::shared_ptr<Image> ReduceImage(const std::shared_ptr<Image>& image, std::int32_t factorX, std::int32_t factorY,
                                   bool centres);

}  // namespace Core
