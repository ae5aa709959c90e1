#include "core/objects/filters/stream_filters.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_decoder.h"
#include "core/codecs/fax/ccitt_fax_decoder.h"
#include "core/codecs/jbig2/jbig2_decoder.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "core/codecs/lzw/lzw_filter.h"
#include "core/codecs/packed_bytes.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

using Bytes = std::vector<std::uint8_t>;

const PDFObject* Resolved(const PDFObject* object, IObjectSource* file) {
  return object ? object->Resolve(file) : nullptr;
}

template <class T>
const T* ResolvedAs(const PDFObject* object, IObjectSource* file, PDFObjectType type) {
  const PDFObject* resolved = Resolved(object, file);
  return resolved && resolved->GetType() == type ? static_cast<const T*>(resolved) : nullptr;
}

const PDFObjectDictionary* AsDictionary(const PDFObject* object, IObjectSource* file) {
  return ResolvedAs<PDFObjectDictionary>(object, file, EPOT_Dictionary);
}

const PDFObjectName* AsName(const PDFObject* object, IObjectSource* file) {
  return ResolvedAs<PDFObjectName>(object, file, EPOT_Name);
}

const PDFObjectArray* AsArray(const PDFObject* object, IObjectSource* file) {
  return ResolvedAs<PDFObjectArray>(object, file, EPOT_Array);
}

std::optional<std::int64_t> Integer(const PDFObject* object, IObjectSource* file) {
  const PDFObjectNumber* number = object ? object->ToNumber(file) : nullptr;
  if (!number) return std::nullopt;
  return number->AsInteger();
}

// Decode parameters: a missing entry, or one of another kind, keeps the default.
class Parms {
 public:
  Parms(const PDFObjectDictionary* dictionary, IObjectSource* file) : dictionary_(dictionary), file_(file) {}

  int Int(const char* key, int fallback) const {
    const auto value = Integer(Get(key), file_);
    if (!value) return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*value, INT_MIN, INT_MAX));
  }

  bool Bool(const char* key, bool fallback) const {
    const auto* value = ResolvedAs<PDFObjectBool>(Get(key), file_, EPOT_Bool);
    return value ? value->GetValue() : fallback;
  }

  const PDFObject* Get(const char* key) const { return dictionary_ ? dictionary_->Get(key) : nullptr; }

 private:
  const PDFObjectDictionary* dictionary_;
  IObjectSource* file_;
};

struct Step {
  std::string name;
  const PDFObjectDictionary* parms = nullptr;
};

// The filter chain with each filter's parameters; false when an array element is not a name.
bool CollectSteps(const PDFObjectStream& stream, IObjectSource* file, std::vector<Step>& steps, std::string& error) {
  const StreamEntries& entries = stream.GetEntries();
  const PDFObjectName* single = entries.filterName.get();
  const PDFObjectArray* array = entries.filterArray.get();
  if (!single && !array && entries.filterRef) {
    single = AsName(entries.filterRef.get(), file);
    array = AsArray(entries.filterRef.get(), file);
  }
  const PDFObjectArray* parmsArray = entries.decodeParmsArray.get();
  if (!parmsArray && entries.decodeParmsRef) parmsArray = AsArray(entries.decodeParmsRef.get(), file);

  if (single) {
    const PDFObjectDictionary* parms = entries.decodeParmsDict.get();
    if (!parms && entries.decodeParmsArray && entries.decodeParmsArray->Size() > 0) {
      parms = AsDictionary(entries.decodeParmsArray->Get(0), file);
    }
    if (!parms && entries.decodeParmsRef) {
      parms = AsDictionary(entries.decodeParmsRef.get(), file);
      if (!parms && parmsArray && parmsArray->Size() > 0) parms = AsDictionary(parmsArray->Get(0), file);
    }
    steps.push_back({single->GetName(), parms});
    return true;
  }
  if (!array) return true;
  for (std::size_t i = 0; i < array->Size(); ++i) {
    const PDFObjectName* name = AsName(array->Get(i), file);
    if (!name) {
      error = "the Filter array holds something other than a name";
      return false;
    }
    // A DecodeParms array shorter than the filters leaves the later ones without parameters.
    const PDFObjectDictionary* parms =
        parmsArray && parmsArray->Size() > i ? AsDictionary(parmsArray->Get(i), file) : nullptr;
    steps.push_back({name->GetName(), parms});
  }
  return true;
}

bool Is(const std::string& name, const char* full, const char* abbreviation = nullptr) {
  return name == full || (abbreviation && name == abbreviation);
}

// The full name of a filter given by its abbreviation; other names stay.
std::string FullName(const std::string& name) {
  static const char* const kNames[][2] = {
      {"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"},  {"LZW", "LZWDecode"}, {"Fl", "FlateDecode"},
      {"RL", "RunLengthDecode"}, {"CCF", "CCITTFaxDecode"}, {"DCT", "DCTDecode"}};
  for (const auto& [abbreviation, full] : kNames) {
    if (name == abbreviation) return full;
  }
  return name;
}

std::optional<std::int64_t> ColorSpaceComponents(const PDFObject* colorSpace, IObjectSource* file) {
  auto byName = [](const std::string& name) -> std::optional<std::int64_t> {
    if (name == "DeviceGray" || name == "G" || name == "CalGray" || name == "Indexed" || name == "I" ||
        name == "Separation") {
      return 1;
    }
    if (name == "DeviceRGB" || name == "RGB" || name == "CalRGB" || name == "Lab") return 3;
    if (name == "DeviceCMYK" || name == "CMYK") return 4;
    return std::nullopt;
  };
  if (const PDFObjectName* name = AsName(colorSpace, file)) return byName(name->GetName());
  const PDFObjectArray* array = AsArray(colorSpace, file);
  const PDFObjectName* family = array ? AsName(array->Get(0), file) : nullptr;
  if (!family) return std::nullopt;
  if (family->Is("ICCBased")) {
    const auto* profile = ResolvedAs<PDFObjectStream>(array->Get(1), file, EPOT_Stream);
    return profile ? Integer(profile->Get("N"), file) : std::nullopt;
  }
  if (family->Is("DeviceN")) {
    const PDFObjectArray* names = AsArray(array->Get(1), file);
    if (!names) return std::nullopt;
    return static_cast<std::int64_t>(names->Size());
  }
  return byName(family->GetName());
}

CodecResult DecodeJBIG2Step(const Bytes& data, const Parms& parms, IObjectSource* file, std::size_t limit) {
  const PDFObject* globalsEntry = parms.Get("JBIG2Globals");
  if (!globalsEntry || globalsEntry->GetType() != EPOT_Reference) return DecodeJBIG2(data, limit);
  PDFObject* globals = file ? file->LoadObjByRef(static_cast<const PDFObjectReference&>(*globalsEntry)) : nullptr;
  if (!globals || globals->GetType() != EPOT_Stream) {
    return CodecResult::Failure("JBIG2Decode: the JBIG2Globals stream cannot be read");
  }
  auto& globalsStream = static_cast<PDFObjectStream&>(*globals);
  // Globals hold segments, never an image decoded with globals of its own; refusing that also
  // ends a chain of globals that leads back to itself.
  std::vector<Step> globalsSteps;
  std::string ignored;
  if (!CollectSteps(globalsStream, file, globalsSteps, ignored) ||
      std::any_of(globalsSteps.begin(), globalsSteps.end(), [](const Step& s) { return s.name == "JBIG2Decode"; })) {
    return CodecResult::Failure("JBIG2Decode: the JBIG2Globals stream is itself JBIG2 image data");
  }
  if (!file->EnsureStreamLoaded(globalsStream)) {
    return CodecResult::Failure("JBIG2Decode: the JBIG2Globals stream cannot be decoded");
  }
  const Bytes& globalsData = globalsStream.GetBuffer();
  Bytes joined;
  joined.reserve(globalsData.size() + data.size());
  joined.insert(joined.end(), globalsData.begin(), globalsData.end());
  joined.insert(joined.end(), data.begin(), data.end());
  globalsStream.ReleaseData();
  return DecodeJBIG2(joined, limit);
}

}  // namespace

std::optional<std::uint64_t> ImageDataSize(const PDFObjectStream& stream, IObjectSource* file) {
  const PDFObjectName* subtype = AsName(stream.Get("Subtype"), file);
  if (!subtype || !subtype->Is("Image")) return std::nullopt;
  const auto width = Integer(stream.Get("Width"), file);
  const auto height = Integer(stream.Get("Height"), file);
  if (!width || !height) return std::nullopt;
  const auto* mask = ResolvedAs<PDFObjectBool>(stream.Get("ImageMask"), file, EPOT_Bool);
  if (mask && mask->GetValue()) return PackedImageBytes(*width, *height, 1, 1);
  const auto bits = Integer(stream.Get("BitsPerComponent"), file);
  const auto components = ColorSpaceComponents(stream.Get("ColorSpace"), file);
  if (!bits || !components) return std::nullopt;
  return PackedImageBytes(*width, *height, *components, *bits);
}

bool DescribeFilterChain(const PDFObjectStream& stream, IObjectSource* file, std::vector<FilterStep>& steps) {
  std::vector<Step> collected;
  std::string why;
  steps.clear();
  if (!CollectSteps(stream, file, collected, why)) return false;
  for (const Step& step : collected) {
    const Parms parms(step.parms, file);
    steps.push_back(FilterStep{FullName(step.name), parms.Int("Predictor", 1), parms.Int("Columns", 1),
                               parms.Int("Colors", 1), parms.Int("BitsPerComponent", 8), parms.Int("EarlyChange", 1)});
  }
  return true;
}

bool DecodeStreamData(PDFObjectStream& stream, IObjectSource* file, const DecodeOptions& options, std::string* error) {
  std::string why;
  std::vector<Step> steps;
  if (!CollectSteps(stream, file, steps, why)) {
    if (error) *error = why;
    return false;
  }
  const auto imageSize = ImageDataSize(stream, file);
  if (options.lastStep) *options.lastStep = FilterStep{};
  for (std::size_t index = 0; index < steps.size(); ++index) {
    const Step& step = steps[index];
    const Parms parms(step.parms, file);
    const Bytes& data = stream.GetBuffer();
    const bool last = index + 1 == steps.size();
    if (last && options.lastStep) {
      *options.lastStep =
          FilterStep{FullName(step.name),    parms.Int("Predictor", 1),        parms.Int("Columns", 1),
                     parms.Int("Colors", 1), parms.Int("BitsPerComponent", 8), parms.Int("EarlyChange", 1)};
      return true;
    }
    // Data past the end of an image is never used: the image's size bounds the last step.
    const bool imageBound = last && imageSize && *imageSize <= options.outputCeiling && step.name != "JPXDecode";
    const std::size_t limit = imageBound ? static_cast<std::size_t>(*imageSize) : options.outputCeiling;
    const std::string& name = step.name;

    CodecResult result;
    bool replace = true;
    if (Is(name, "ASCIIHexDecode", "AHx")) {
      result = HexDecode(data, limit);
    } else if (Is(name, "ASCII85Decode", "A85")) {
      result = DecodeASCII85(data, limit);
    } else if (Is(name, "LZWDecode", "LZW")) {
      CLZW_Filter filter(parms.Int("Predictor", 1), parms.Int("Columns", 1), parms.Int("Colors", 1),
                         parms.Int("BitsPerComponent", 8), parms.Int("EarlyChange", 1));
      result = filter.Decode(data, limit);
    } else if (Is(name, "FlateDecode", "Fl")) {
      CFlate_Filter filter(parms.Int("Predictor", 1), parms.Int("Columns", 1), parms.Int("Colors", 1),
                           parms.Int("BitsPerComponent", 8));
      // Deflate data cannot inflate beyond about 1,032 times its size: a declared image size
      // beyond that is never made room for.
      constexpr std::size_t kInflateRatio = 1032;
      const std::size_t reach = data.size() > limit / kInflateRatio ? limit : data.size() * kInflateRatio;
      result = InflateToMemory(filter, data, limit, imageBound ? reach : 0);
    } else if (Is(name, "RunLengthDecode", "RL")) {
      result = DecodeRunLength(data, limit);
    } else if (Is(name, "CCITTFaxDecode", "CCF")) {
      CCITTFaxParams fax;
      fax.k = parms.Int("K", 0);
      fax.endOfLine = parms.Bool("EndOfLine", false);
      fax.encodedByteAlign = parms.Bool("EncodedByteAlign", false);
      fax.columns = parms.Int("Columns", 1728);
      const auto height = Integer(stream.Get("Height"), file);
      fax.rows = parms.Int("Rows", height ? static_cast<int>(std::clamp<std::int64_t>(*height, 0, INT_MAX)) : 0);
      fax.endOfBlock = parms.Bool("EndOfBlock", true);
      fax.blackIs1 = parms.Bool("BlackIs1", false);
      result = CCITTFaxDecoder(fax).Decode(data, limit);
    } else if (name == "JBIG2Decode") {
      result = DecodeJBIG2Step(data, parms, file, limit);
    } else if (Is(name, "DCTDecode", "DCT")) {
      result = DecodeDCT(data, options.outputCeiling);
      replace = result.ok;
    } else if (name == "JPXDecode") {
      result = DecodeJPX(data, options.outputCeiling, options.jpxInfo);
      replace = result.ok;
    } else if (name == "Crypt") {
      result = CodecResult::Success({});
      replace = false;
    } else {
      result = CodecResult::Failure("unknown filter " + name);
      replace = false;
    }

    if (replace) stream.SetData(std::move(result.data));
    const bool ok = result.ok || (imageBound && result.limitReached);
    if (!ok) {
      if (error) *error = result.error;
      return false;
    }
  }
  if (!options.lastStep) stream.SetState(StreamState::Decoded);
  return true;
}

}  // namespace Core
