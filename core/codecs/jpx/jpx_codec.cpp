/*
 * Decodes JPEG 2000 data to interleaved 8-bit pixels and encodes such pixels as JP2, both through
 * OpenJPEG. The library reads and writes through callbacks over a cursor on the calling function's
 * stack, while unique_ptrs own its codec, stream and image. Decoding goes from signature to header
 * to size checks before the planes are decoded, scaled to bytes, brought to the full grid and
 * interleaved without opacity. Encoding checks the caller's rows, splits them into planes and
 * returns what the output cursor gathered. Some failures carry the first error OpenJPEG reported.
 */
#include "core/codecs/jpx/jpx_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/codecs/jpx/openjpeg_library.h"
#include "core/codecs/packed_bytes.h"

namespace Core {
namespace {

constexpr std::array<std::uint8_t, 12> kJP2Signature = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                                        0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::array<std::uint8_t, 4> kJ2KSignature = {0xFF, 0x4F, 0xFF, 0x51};
// More components than any colour space with alpha needs; a header asking for more is hostile.
constexpr std::uint32_t kMaxComponents = 36;
// The buffer size given to OpenJPEG's streams, 65536 bytes, for reading and writing alike.
constexpr std::size_t kStreamChunk = 1 << 16;

// The deleters fetch the function table again through OpenJpeg() without a null check. That holds
// because the objects they free can only have been made through a loaded table, and unique_ptr
// does not call its deleter for a null pointer.
struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { OpenJpeg()->opj_destroy_codec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { OpenJpeg()->opj_stream_destroy(stream); }
};
struct ImageDeleter {
  void operator()(opj_image_t* image) const { OpenJpeg()->opj_image_destroy(image); }
};
using CodecPtr = std::unique_ptr<opj_codec_t, CodecDeleter>;
using StreamPtr = std::unique_ptr<opj_stream_t, StreamDeleter>;
using ImagePtr = std::unique_ptr<opj_image_t, ImageDeleter>;

// OpenJPEG reports through callbacks; the first error is kept for the failure message.
void KeepError(const char* message, void* user) {
  auto* error = static_cast<std::string*>(user);
  // Later errors are mostly consequences of the first, so they are dropped. Trailing line breaks
  // are trimmed because the text is appended to a one-line failure message.
  if (error->empty() && message) {
    *error = message;
    while (!error->empty() && (error->back() == '\n' || error->back() == '\r')) error->pop_back();
  }
}
void Ignore(const char*, void*) {}

// The codec keeps the address of `error`, so the string must outlive it. Both callers declare the
// string before the CodecPtr, which makes it the later of the two to be destroyed.
void QuietHandlers(const OpenJpegLibrary* jpx, opj_codec_t* codec, std::string& error) {
  jpx->opj_set_error_handler(codec, KeepError, &error);
  jpx->opj_set_warning_handler(codec, Ignore, nullptr);
  jpx->opj_set_info_handler(codec, Ignore, nullptr);
}

// A read position over the caller's bytes.
struct InputCursor {
  std::span<const std::uint8_t> data;
  // Stays within 0..data.size(); the callbacks below rely on this when they subtract it from the
  // size.
  std::size_t position = 0;
};

OPJ_SIZE_T ReadInput(void* buffer, OPJ_SIZE_T size, void* user) {
  auto* cursor = static_cast<InputCursor*>(user);
  const std::size_t left = cursor->data.size() - cursor->position;
  // OpenJPEG takes -1, not 0, as the end of the input. A short read is fine: with 30 bytes left
  // and 100 asked for, 30 are copied and returned.
  if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t count = std::min<std::size_t>(left, size);
  std::memcpy(buffer, cursor->data.data() + cursor->position, count);
  cursor->position += count;
  return count;
}
// Moves by as much as the input allows and returns the distance really moved. From position 10, a
// skip of -25 goes to 0 and returns -10; with 30 bytes left, a skip of 50 returns 30.
OPJ_OFF_T SkipInput(OPJ_OFF_T count, void* user) {
  auto* cursor = static_cast<InputCursor*>(user);
  if (count < 0) {
    const auto back = std::min<std::size_t>(static_cast<std::size_t>(-count), cursor->position);
    cursor->position -= back;
    return -static_cast<OPJ_OFF_T>(back);
  }
  const std::size_t step =
      std::min<std::size_t>(static_cast<std::size_t>(count), cursor->data.size() - cursor->position);
  cursor->position += step;
  return static_cast<OPJ_OFF_T>(step);
}
OPJ_BOOL SeekInput(OPJ_OFF_T offset, void* user) {
  auto* cursor = static_cast<InputCursor*>(user);
  // The end itself is a valid position, from which the next read reports the end of the input. A
  // refused seek leaves the position as it was.
  if (offset < 0 || static_cast<std::uint64_t>(offset) > cursor->data.size()) return OPJ_FALSE;
  cursor->position = static_cast<std::size_t>(offset);
  return OPJ_TRUE;
}

// A growable, seekable output (the JP2 writer goes back to fill in box lengths).
struct OutputCursor {
  std::vector<std::uint8_t> data;
  std::size_t position = 0;
};

OPJ_SIZE_T WriteOutput(void* buffer, OPJ_SIZE_T size, void* user) {
  auto* cursor = static_cast<OutputCursor*>(user);
  // Writing inside the existing data overwrites it, and only the part past the end grows the
  // vector: at position 90 of 100 bytes, a write of 20 leaves 110. This is what lets box lengths
  // be filled in later without losing what follows them.
  if (cursor->position + size > cursor->data.size()) cursor->data.resize(cursor->position + size);
  std::memcpy(cursor->data.data() + cursor->position, buffer, size);
  cursor->position += size;
  return size;
}
OPJ_OFF_T SkipOutput(OPJ_OFF_T count, void* user) {
  auto* cursor = static_cast<OutputCursor*>(user);
  // Going back past the start is refused with the position unchanged. Going forward past the end
  // extends the data with zero bytes, so the position never lies outside it.
  if (count < 0 && static_cast<std::size_t>(-count) > cursor->position) return -1;
  cursor->position = static_cast<std::size_t>(static_cast<OPJ_OFF_T>(cursor->position) + count);
  if (cursor->position > cursor->data.size()) cursor->data.resize(cursor->position);
  return count;
}
OPJ_BOOL SeekOutput(OPJ_OFF_T offset, void* user) {
  auto* cursor = static_cast<OutputCursor*>(user);
  if (offset < 0) return OPJ_FALSE;
  cursor->position = static_cast<std::size_t>(offset);
  if (cursor->position > cursor->data.size()) cursor->data.resize(cursor->position);
  return OPJ_TRUE;
}

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> data, const std::array<std::uint8_t, N>& signature) {
  // The size test comes first, so input shorter than the signature is not read past its end.
  return data.size() >= N && std::equal(signature.begin(), signature.end(), data.begin());
}

// Rounds first and clamps after, so 306.1 becomes 255 and -3.2 becomes 0 instead of wrapping round
// in the cast.
std::uint8_t ToByte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// The 8-bit value of one decoded sample: signed samples move up by half their range, deeper
// ones keep their top 8 bits, shallower ones stretch to 0..255.
struct SampleScale {
  std::int32_t offset = 0;
  std::int32_t max = 255;
  int shift = 0;
  bool stretch = false;

  // Needs a precision of 1 to 31, which DecodeJPX checks first: 0 would give a negative shift for
  // signed samples and a zero divisor in the stretch. The maximum is worked out in 64 bits because
  // 1 << 31 does not fit in 32; precision 31 then gives 2147483647, which does.
  explicit SampleScale(const opj_image_comp_t& component) {
    const int precision = static_cast<int>(component.prec);
    offset = component.sgnd ? (std::int32_t{1} << (precision - 1)) : 0;
    max = static_cast<std::int32_t>((std::int64_t{1} << precision) - 1);
    shift = precision > 8 ? precision - 8 : 0;
    stretch = precision < 8;
  }
  std::uint8_t operator()(std::int32_t value) const {
    // The sum is 64-bit so that a large sample plus the offset cannot overflow before the clamp. A
    // signed 8-bit -128 becomes 0, a 12-bit 4095 becomes 4095 >> 4 = 255, and a 4-bit 7 becomes 7
    // * 255 / 15 = 119.
    const std::int64_t shifted = std::clamp<std::int64_t>(std::int64_t{value} + offset, 0, max);
    if (stretch) return static_cast<std::uint8_t>(shifted * 255 / max);
    return static_cast<std::uint8_t>(shifted >> shift);
  }
};

// A declared colour space decides first, and gives Unknown when there are too few components for
// it. Otherwise the count alone decides, so two undeclared components are Unknown. The count is
// that of the colour components left after opacity is taken out.
JPXColorModel ModelOf(const opj_image_t& image, int components) {
  switch (image.color_space) {
    case OPJ_CLRSPC_GRAY: return components >= 1 ? JPXColorModel::Gray : JPXColorModel::Unknown;
    case OPJ_CLRSPC_SRGB:
    case OPJ_CLRSPC_SYCC:
    case OPJ_CLRSPC_EYCC: return components >= 3 ? JPXColorModel::RGB : JPXColorModel::Unknown;
    case OPJ_CLRSPC_CMYK: return components >= 4 ? JPXColorModel::CMYK : JPXColorModel::Unknown;
    default: break;
  }
  switch (components) {
    case 1: return JPXColorModel::Gray;
    case 3: return JPXColorModel::RGB;
    case 4: return JPXColorModel::CMYK;
    default: return JPXColorModel::Unknown;
  }
}

// sYCC (ITU-R BT.601 full range) to RGB, in place over interleaved pixels.
void SYCCToRGB(std::vector<std::uint8_t>& pixels, int components) {
  // Needs at least three components per pixel; a fourth would be stepped over unchanged. For 128,
  // 128, 255 the red difference is 127, which gives red 306 clamped to 255, green 37 and blue 128.
  for (std::size_t i = 0; i + static_cast<std::size_t>(components) <= pixels.size();
       i += static_cast<std::size_t>(components)) {
    const double y = pixels[i];
    const double cb = pixels[i + 1] - 128.0;
    const double cr = pixels[i + 2] - 128.0;
    pixels[i] = ToByte(y + 1.402 * cr);
    pixels[i + 1] = ToByte(y - 0.344136 * cb - 0.714136 * cr);
    pixels[i + 2] = ToByte(y + 1.772 * cb);
  }
}

}  // namespace

// `reduce` asks for that many halvings of each side and may be granted only in part, so callers
// must take the real size from `info`. `info` may be null and is written only on success.
// `maxOutput` bounds the returned pixels and, through them, the planes OpenJPEG is allowed to
// make.
CodecResult DecodeJPX(std::span<const std::uint8_t> input, std::size_t maxOutput, JPXImageInfo* info, int reduce) {
  OPJ_CODEC_FORMAT format;
  if (StartsWith(input, kJP2Signature)) {
    format = OPJ_CODEC_JP2;
  } else if (StartsWith(input, kJ2KSignature)) {
    format = OPJ_CODEC_J2K;
  } else {
    return CodecResult::Failure("JPXDecode: the data is neither a JP2 file nor a JPEG 2000 codestream");
  }

  const OpenJpegLibrary* jpx = OpenJpeg();
  if (!jpx) return CodecResult::Failure(kOpenJpegMissing);
  std::string error;
  CodecPtr codec(jpx->opj_create_decompress(format));
  if (!codec) return CodecResult::Failure("JPXDecode: no decoder");
  QuietHandlers(jpx, codec.get(), error);
  opj_dparameters_t parameters;
  jpx->opj_set_default_decoder_parameters(&parameters);
  if (!jpx->opj_setup_decoder(codec.get(), &parameters)) return CodecResult::Failure("JPXDecode: no decoder");

  // Declared before the stream that points to it, so it is still alive when the stream is
  // destroyed. The null passed with it as user data means that OpenJPEG has nothing to free.
  InputCursor cursor{input, 0};
  StreamPtr stream(jpx->opj_stream_create(kStreamChunk, OPJ_TRUE));
  if (!stream) return CodecResult::Failure("JPXDecode: no stream");
  jpx->opj_stream_set_user_data(stream.get(), &cursor, nullptr);
  jpx->opj_stream_set_user_data_length(stream.get(), input.size());
  jpx->opj_stream_set_read_function(stream.get(), ReadInput);
  jpx->opj_stream_set_skip_function(stream.get(), SkipInput);
  jpx->opj_stream_set_seek_function(stream.get(), SeekInput);

  opj_image_t* rawImage = nullptr;
  if (!jpx->opj_read_header(stream.get(), codec.get(), &rawImage)) {
    // No ImagePtr owns the image yet, so this path has to release it by hand.
    jpx->opj_image_destroy(rawImage);
    return CodecResult::Failure("JPXDecode: bad header" + (error.empty() ? std::string() : ": " + error));
  }
  ImagePtr image(rawImage);
  if (image->x1 <= image->x0 || image->y1 <= image->y0 || image->numcomps == 0 || image->numcomps > kMaxComponents) {
    return CodecResult::Failure("JPXDecode: the image has no size or an unusable number of components");
  }
  // Dropping resolution levels: no more than every component's tiles hold.
  OPJ_UINT32 factor = 0;
  if (reduce > 0) {
    opj_codestream_info_v2_t* layout = jpx->opj_get_cstr_info(codec.get());
    if (layout && layout->m_default_tile_info.tccp_info) {
      // Takes the smallest count among the components. A count of 6 holds the full size and five
      // halvings, so the factor may be 5 at most. Starting from 32 keeps the factor at 31 or less,
      // within the range of the shifts below.
      OPJ_UINT32 levels = 32;
      for (OPJ_UINT32 i = 0; i < layout->nbcomps; ++i) {
        levels = std::min(levels, layout->m_default_tile_info.tccp_info[i].numresolutions);
      }
      factor = std::min<OPJ_UINT32>(static_cast<OPJ_UINT32>(reduce), levels > 0 ? levels - 1 : 0);
    }
    jpx->opj_destroy_cstr_info(&layout);
    // If OpenJPEG refuses the factor, the image is decoded at full size, and the sizes below must
    // be worked out for that.
    if (factor > 0 && !jpx->opj_set_decoded_resolution_factor(codec.get(), factor)) factor = 0;
  }
  // The reference grid at the decoded resolution.
  const auto reduced = [factor](OPJ_UINT32 v) {
    return static_cast<std::int64_t>((std::uint64_t{v} + (std::uint64_t{1} << factor) - 1) >> factor);
  };
  const std::int64_t gridX0 = reduced(image->x0), gridY0 = reduced(image->y0);
  const std::int64_t width = reduced(image->x1) - gridX0;
  const std::int64_t height = reduced(image->y1) - gridY0;
  if (width <= 0 || height <= 0) return CodecResult::Failure("JPXDecode: the image has no size");

  // Every size is checked before OpenJPEG allocates the component planes.
  std::uint64_t planeBytes = 0;
  int colorComponents = 0;
  for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
    const opj_image_comp_t& component = image->comps[i];
    if (component.prec == 0 || component.prec > 31 || component.dx == 0 || component.dy == 0) {
      return CodecResult::Failure("JPXDecode: a component has an unusable precision or sampling");
    }
    // A subsampled component has fewer samples, rounded up: width 101 at dx 2 needs 51. They are
    // counted at 32 bits each, as OpenJPEG holds every sample in an OPJ_INT32.
    const auto plane =
        PackedImageBytes((width + component.dx - 1) / component.dx, (height + component.dy - 1) / component.dy, 1, 32);
    if (!plane) return CodecResult::Failure(OutputLimitMessage("JPXDecode", maxOutput));
    planeBytes += *plane;
    if (component.alpha == 0) ++colorComponents;
  }
  if (colorComponents == 0) return CodecResult::Failure("JPXDecode: the image has only alpha components");
  const auto outputSize = PackedImageBytes(width, height, colorComponents, 8);
  // Four plane bytes stand behind each output byte. The extra 1 MiB leaves small images room for
  // planes that are not output, such as opacity: a limit of 1000000 allows 5048576 bytes of
  // planes.
  if (!outputSize || *outputSize > maxOutput || planeBytes > std::uint64_t{4} * maxOutput + (1u << 20)) {
    return CodecResult::Failure(OutputLimitMessage("JPXDecode", maxOutput));
  }

  if (!jpx->opj_decode(codec.get(), stream.get(), image.get()) || !jpx->opj_end_decompress(codec.get(), stream.get())) {
    return CodecResult::Failure("JPXDecode: decoding failed" + (error.empty() ? std::string() : ": " + error));
  }
  // A palette (pclr) or channel definition (cdef) may have changed the components.
  if (image->numcomps == 0 || image->numcomps > kMaxComponents) {
    return CodecResult::Failure("JPXDecode: the decoded image has an unusable number of components");
  }
  // These point into image->comps, so the image must stay alive and its components unchanged until
  // the pixels are written.
  std::vector<const opj_image_comp_t*> colors;
  bool hadAlpha = false;
  for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
    const opj_image_comp_t& component = image->comps[i];
    // Checked again because the components may not be the ones checked before decoding. The loops
    // below divide by dx and dy and subtract 1 from w and h, so none of these may be zero.
    if (!component.data || component.prec == 0 || component.prec > 31 || component.dx == 0 || component.dy == 0 ||
        component.w == 0 || component.h == 0) {
      return CodecResult::Failure("JPXDecode: a component was not decoded");
    }
    if (component.alpha != 0) {
      hadAlpha = true;
    } else {
      colors.push_back(&component);
    }
  }
  if (colors.empty()) return CodecResult::Failure("JPXDecode: the image has only alpha components");
  // Components past those of a declared grey or RGB model are opacity without a channel
  // definition: four components of sRGB data are RGB with alpha, never CMYK.
  std::size_t modelComponents = 0;
  if (image->color_space == OPJ_CLRSPC_GRAY) modelComponents = 1;
  if (image->color_space == OPJ_CLRSPC_SRGB || image->color_space == OPJ_CLRSPC_SYCC ||
      image->color_space == OPJ_CLRSPC_EYCC) {
    modelComponents = 3;
  }
  if (modelComponents > 0 && colors.size() > modelComponents) {
    colors.resize(modelComponents);
    hadAlpha = true;
  }
  // Computed again because the number of colours may have changed: one palette index can become
  // three colours, which triples the output.
  const auto finalSize = PackedImageBytes(width, height, static_cast<std::int64_t>(colors.size()), 8);
  if (!finalSize || *finalSize > maxOutput) return CodecResult::Failure(OutputLimitMessage("JPXDecode", maxOutput));

  const std::size_t n = colors.size();
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> output(static_cast<std::size_t>(*finalSize));
  std::vector<std::size_t> columns(w);
  for (std::size_t c = 0; c < n; ++c) {
    const opj_image_comp_t& component = *colors[c];
    const SampleScale scale(component);
    // Sample column of each pixel: the component's sample covering that reference-grid point.
    for (std::size_t x = 0; x < w; ++x) {
      const std::int64_t gridX = gridX0 + static_cast<std::int64_t>(x);
      // With dx 2 and the origin at 0, pixels 4 and 5 both take sample 2. The clamp covers the
      // edges: grid point 1 with a component origin of 1 gives 1 / 2 - 1 = -1, which becomes 0.
      const std::int64_t column = gridX / component.dx - component.x0;
      columns[x] = static_cast<std::size_t>(std::clamp<std::int64_t>(column, 0, component.w - 1));
    }
    for (std::size_t y = 0; y < h; ++y) {
      const std::int64_t gridY = gridY0 + static_cast<std::int64_t>(y);
      const auto row =
          static_cast<std::size_t>(std::clamp<std::int64_t>(gridY / component.dy - component.y0, 0, component.h - 1));
      const OPJ_INT32* samples = component.data + row * component.w;
      // Each component fills its own byte of every pixel, starting at offset c and stepping by n,
      // so n passes complete the interleaved rows.
      std::uint8_t* out = output.data() + y * w * n + c;
      for (std::size_t x = 0; x < w; ++x, out += n) *out = scale(samples[columns[x]]);
    }
  }
  // Done last, since it needs all three values of a pixel as bytes at full resolution.
  if (image->color_space == OPJ_CLRSPC_SYCC && n >= 3) SYCCToRGB(output, static_cast<int>(n));

  if (info) {
    info->width = static_cast<int>(width);
    info->height = static_cast<int>(height);
    info->components = static_cast<int>(n);
    info->model = ModelOf(*image, static_cast<int>(n));
    info->hadAlpha = hadAlpha;
  }
  return CodecResult::Success(std::move(output));
}

// The fraction of the raw size to aim for, rising with the level. A level outside 0 to 4 gives 0,
// which EncodeJPX turns into no size target.
double JPXRateOfLevel(std::int32_t qualityLevel) {
  constexpr double kRates[] = {0.024, 0.04, 0.06, 0.09, 0.107};
  return qualityLevel >= 0 && qualityLevel <= 4 ? kRates[qualityLevel] : 0.0;
}

CodecResult EncodeJPX(const JPXSamples& samples, std::int32_t qualityLevel, std::int32_t tileSize) {
  const int n = samples.components;
  if (n != 1 && n != 3 && n != 4) return CodecResult::Failure("JPXDecode: only 1, 3 or 4 components are encoded");
  if (samples.width <= 0 || samples.height <= 0) return CodecResult::Failure("JPXDecode: the image has no size");
  const auto rowBytes = PackedRowBytes(samples.width, n, 8);
  // The last row need not be padded to the stride: 10 RGB pixels by 2 rows at stride 32 need 32 +
  // 30 = 62 bytes, not 64. The size check above keeps height - 1 from wrapping.
  if (!rowBytes || samples.stride < *rowBytes ||
      samples.data.size() < samples.stride * (static_cast<std::size_t>(samples.height) - 1) + *rowBytes) {
    return CodecResult::Failure("JPXDecode: the samples are shorter than the rows they describe");
  }

  const OpenJpegLibrary* jpx = OpenJpeg();
  if (!jpx) return CodecResult::Failure(kOpenJpegMissing);
  std::array<opj_image_cmptparm_t, 4> parms{};
  for (int c = 0; c < n; ++c) {
    parms[c].dx = 1;
    parms[c].dy = 1;
    parms[c].w = static_cast<OPJ_UINT32>(samples.width);
    parms[c].h = static_cast<OPJ_UINT32>(samples.height);
    parms[c].prec = 8;
    parms[c].sgnd = 0;
  }
  const OPJ_COLOR_SPACE space = n == 1 ? OPJ_CLRSPC_GRAY : n == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_CMYK;
  ImagePtr image(jpx->opj_image_create(static_cast<OPJ_UINT32>(n), parms.data(), space));
  if (!image) return CodecResult::Failure("JPXDecode: the image cannot be made");
  // opj_image_create sizes the planes from the component parameters but leaves the image's own
  // extent unset, and the encoder needs it.
  image->x1 = static_cast<OPJ_UINT32>(samples.width);
  image->y1 = static_cast<OPJ_UINT32>(samples.height);
  const auto w = static_cast<std::size_t>(samples.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(samples.height); ++y) {
    // Source rows are a stride apart, plane rows exactly w samples apart, so any padding after a
    // row is left out.
    const std::uint8_t* row = samples.data.data() + y * samples.stride;
    for (int c = 0; c < n; ++c) {
      OPJ_INT32* plane = image->comps[c].data + y * w;
      for (std::size_t x = 0; x < w; ++x) plane[x] = row[x * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    }
  }

  opj_cparameters_t parameters;
  jpx->opj_set_default_encoder_parameters(&parameters);
  // Selects the lossy wavelet. With one quality layer and cp_disto_alloc set, that layer is cut to
  // the ratio in tcp_rates[0].
  parameters.irreversible = 1;
  parameters.tcp_numlayers = 1;
  parameters.cp_disto_alloc = 1;
  const double rate = JPXRateOfLevel(qualityLevel);
  // OpenJPEG takes a compression ratio; 0 asks for no size target.
  parameters.tcp_rates[0] = rate > 0 ? static_cast<float>(1.0 / rate) : 0.0f;
  // The transform that decorrelates colours works on RGB; grey and CMYK planes are coded as they
  // are.
  parameters.tcp_mct = n == 3 ? 1 : 0;
  // A size outside 128 to 2048 is not an error: the image is then coded as a single tile.
  if (tileSize >= 128 && tileSize <= 2048) {
    parameters.tile_size_on = OPJ_TRUE;
    parameters.cp_tdx = tileSize;
    parameters.cp_tdy = tileSize;
  }
  // Fewer resolution levels than the default for small images, which need at least 2^(levels-1)
  // samples a side.
  int smallest = std::min(samples.width, samples.height);
  if (parameters.tile_size_on) smallest = std::min(smallest, tileSize);
  // Stops at 6 levels or when another halving would leave nothing. A smallest side of 5 passes at
  // 5 >> 1 = 2 and 5 >> 2 = 1 and stops at 5 >> 3 = 0, giving 3 levels, which need 4 samples.
  int levels = 1;
  while (levels < 6 && (smallest >> levels) > 0) ++levels;
  parameters.numresolution = levels;

  std::string error;
  CodecPtr codec(jpx->opj_create_compress(OPJ_CODEC_JP2));
  if (!codec) return CodecResult::Failure("JPXDecode: no encoder");
  QuietHandlers(jpx, codec.get(), error);
  if (!jpx->opj_setup_encoder(codec.get(), &parameters, image.get())) {
    return CodecResult::Failure("JPXDecode: the encoder refused the image: " + error);
  }
  OutputCursor cursor;
  // Only a first guess at the size, to save reallocations; WriteOutput grows the vector when more
  // is needed.
  cursor.data.reserve(static_cast<std::size_t>(samples.height) * *rowBytes / 4 + 448);
  StreamPtr stream(jpx->opj_stream_create(kStreamChunk, OPJ_FALSE));
  if (!stream) return CodecResult::Failure("JPXDecode: no stream");
  jpx->opj_stream_set_user_data(stream.get(), &cursor, nullptr);
  jpx->opj_stream_set_write_function(stream.get(), WriteOutput);
  jpx->opj_stream_set_skip_function(stream.get(), SkipOutput);
  jpx->opj_stream_set_seek_function(stream.get(), SeekOutput);
  // The three steps must run in this order, and || stops at the first that fails. The data counts
  // as complete only after opj_end_compress has succeeded.
  if (!jpx->opj_start_compress(codec.get(), image.get(), stream.get()) || !jpx->opj_encode(codec.get(), stream.get()) ||
      !jpx->opj_end_compress(codec.get(), stream.get())) {
    return CodecResult::Failure("JPXDecode: encoding failed: " + error);
  }
  // The stream holds the cursor's address, so it is destroyed before the cursor's data is moved
  // out.
  stream.reset();
  return CodecResult::Success(std::move(cursor.data));
}

}  // namespace Core
