/*
 * Turns a packed table of samples into function values. Load checks the stream's entries against
 * each other and fills size_, encode_, decode_ and samples_, which the other methods depend on; it
 * appends to size_, so it is meant to run once per object. Evaluate turns each input into a grid
 * position, fetches the surrounding samples through ReadSample, scales them by decode_ and blends
 * them into one value per output. Save writes the same members back as a new stream.
 */
#include "core/content/functions/function_sampled.h"

#include <cmath>

#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr const char* kLoader = "Core::FunctionSampled::Load";

// A direct integer entry, or false when absent or not an integer.
bool ReadInteger(const PDFObject* value, std::int64_t& out) {
  if (!value || value->GetType() != EPOT_Int) return false;
  out = static_cast<const PDFObjectInt&>(*value).GetValue();
  return true;
}

// These are the widths ReadSample can unpack. Any other width would land in its default branch,
// whose two-byte window is laid out for 1, 2, 4 and 12 bits.
bool IsSupportedWidth(std::int64_t bits) {
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 12:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
  }
}

}  // namespace

void FunctionSampled::Load(PDFObjectStream& stream, IObjectSource* file) {
  const PDFObject* sizeValue = stream.Get("Size");
  if (!sizeValue || sizeValue->GetType() != EPOT_Array) ThrowLoadError(kLoader);
  const auto& sizeArray = static_cast<const PDFObjectArray&>(*sizeValue);
  std::int64_t bits = 0;
  if (!ReadInteger(stream.Get("BitsPerSample"), bits) || !IsSupportedWidth(bits)) ThrowLoadError(kLoader);
  bitsPerSample_ = static_cast<std::int32_t>(bits);
  std::int64_t order = 1;
  // An Order that is absent, no integer or beyond 32 bits leaves the default 1. Evaluate does not
  // look at it; it is kept for Save and GetOrder.
  if (ReadInteger(stream.Get("Order"), order) && order >= INT32_MIN && order <= INT32_MAX) {
    order_ = static_cast<std::int32_t>(order);
  }
  // Evaluate keeps its per-input state in arrays of kMaxInputs entries, so more inputs must be
  // refused here. Surplus Size entries are ignored.
  if (inputCount_ > kMaxInputs || sizeArray.Size() < static_cast<std::size_t>(inputCount_)) ThrowLoadError(kLoader);

  // The grid: every input needs at least one sample; the product is checked as it grows.
  std::uint64_t count = static_cast<std::uint64_t>(outputCount_);
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 40;
  for (std::int32_t i = 0; i < inputCount_; ++i) {
    std::int64_t samples = 0;
    if (!ReadInteger(sizeArray.Get(static_cast<std::size_t>(i)), samples) || samples < 1 || samples > INT32_MAX) {
      ThrowLoadError(kLoader);
    }
    size_.push_back(static_cast<std::int32_t>(samples));
    count *= static_cast<std::uint64_t>(samples);
    if (count > kLimit) ThrowLoadError(kLoader);
  }
  // Samples are packed without gaps, so only the end is rounded up to a byte: 3 samples of 12 bits
  // are 36 bits, hence 5 bytes.
  usedBytes_ = (count * static_cast<std::uint64_t>(bitsPerSample_) + 7) / 8;

  const PDFObject* encode = stream.Get("Encode");
  if (encode) {
    if (!ReadReals(encode, file, encode_) || encode_.size() < 2 * size_.size()) ThrowLoadError(kLoader);
    encode_.resize(2 * size_.size());
  } else {
    for (const std::int32_t samples : size_) {
      encode_.push_back(0.0f);
      encode_.push_back(static_cast<float>(samples - 1));
    }
  }
  const PDFObject* decode = stream.Get("Decode");
  if (decode) {
    if (!ReadReals(decode, file, decode_) || decode_.size() < range_.size()) ThrowLoadError(kLoader);
    decode_.resize(range_.size());
  } else {
    decode_ = range_;
  }

  const std::string data = stream.GetData(file);
  // A table shorter than its grid is refused here rather than read past at every evaluation.
  if (data.size() < usedBytes_) ThrowLoadError(kLoader);
  samples_.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(usedBytes_));
}

std::uint32_t FunctionSampled::ReadSample(std::uint64_t index) const {
  const std::uint8_t* table = samples_.data();
  switch (bitsPerSample_) {
    case 8: return table[index];
    case 16: return static_cast<std::uint32_t>(table[2 * index] << 8 | table[2 * index + 1]);
    case 24: {
      const std::uint8_t* p = table + 3 * index;
      return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
    case 32: {
      const std::uint8_t* p = table + 4 * index;
      // Each byte is widened before its shift: a byte promotes to a signed int, which cannot hold
      // 0x80 or more shifted by 24.
      return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
             static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
    default: {
      // 1, 2, 4 and 12 bits, most significant bits first.
      const std::uint64_t bit = index * static_cast<std::uint64_t>(bitsPerSample_);
      const std::uint64_t byte = bit / 8;
      std::uint32_t window = static_cast<std::uint32_t>(table[byte]) << 8;
      if (byte + 1 < samples_.size()) window |= table[byte + 1];
      // A sample starts at most 4 bits into its byte when 12 bits wide, so 16 bits always cover
      // it. Sample 1 of such a table starts at bit 12: byte 1, offset 4, shift 16 - 4 - 12 = 0,
      // and the mask drops the upper 4 bits.
      const unsigned shift = 16u - static_cast<unsigned>(bit % 8) - static_cast<unsigned>(bitsPerSample_);
      return (window >> shift) & ((1u << bitsPerSample_) - 1u);
    }
  }
}

std::vector<float> FunctionSampled::Evaluate(const std::vector<float>& inputs) const {
  const std::size_t m = size_.size();
  std::uint32_t lo[kMaxInputs];
  std::uint32_t hi[kMaxInputs];
  double fraction[kMaxInputs];
  for (std::size_t i = 0; i < m; ++i) {
    const float x = ClipToDomain(i < inputs.size() ? inputs[i] : domain_[2 * i], i);
    const double d0 = domain_[2 * i];
    const double d1 = domain_[2 * i + 1];
    const double e0 = encode_[2 * i];
    const double e1 = encode_[2 * i + 1];
    double e;
    // Testing both ends first also keeps the division below from meeting d0 == d1, since any
    // number then satisfies one of the two tests.
    if (d0 >= x) {
      e = e0;
    } else if (x >= d1) {
      e = e1;
    } else {
      e = e0 + (x - d0) * (e1 - e0) / (d1 - d0);
    }
    const double last = static_cast<double>(size_[i] - 1);
    // Written as a negation so that not-a-number becomes 0 too; converting it to an integer below
    // would be undefined.
    if (!(e >= 0.0)) e = 0.0;
    if (e > last) e = last;
    const auto low = static_cast<std::uint32_t>(e);
    lo[i] = low;
    // On the last sample both neighbours are the same one and the fraction is 0, so the grid is
    // not left. An input with a single sample always ends up here.
    hi[i] = static_cast<std::int64_t>(low) + 1 >= size_[i] ? low : low + 1;
    fraction[i] = e - low;
  }

  const std::size_t n = static_cast<std::size_t>(outputCount_);
  const double max = std::ldexp(1.0, bitsPerSample_) - 1.0;
  const std::size_t corners = std::size_t{1} << m;
  // Most tables have one or two inputs: their corners fit on the stack.
  float small[16];
  std::vector<float> large;
  float* values = small;
  if (corners > 16) {
    large.resize(corners);
    values = large.data();
  }
  std::vector<float> out;
  out.reserve(n);
  for (std::size_t o = 0; o < n; ++o) {
    const double d0 = decode_[2 * o];
    const double d1 = decode_[2 * o + 1];
    for (std::size_t c = 0; c < corners; ++c) {
      std::uint64_t index = o;
      std::uint64_t stride = n;
      for (std::size_t k = 0; k < m; ++k) {
        // Outputs of one grid point lie side by side and input 0 varies fastest. Bit k of c picks
        // the upper or lower neighbour of input k. With Size [2 2] and one output, the point (0,
        // 1) is sample 0 + 0 * 1 + 1 * 2 = 2.
        index += static_cast<std::uint64_t>((c >> k) & 1 ? hi[k] : lo[k]) * stride;
        stride *= static_cast<std::uint64_t>(size_[k]);
      }
      const std::uint32_t sample = ReadSample(index);
      if (sample == 0) {
        values[c] = static_cast<float>(d0);
      } else if (sample >= max) {
        values[c] = static_cast<float>(d1);
      } else {
        values[c] = static_cast<float>(d0 + sample * (d1 - d0) / max);
      }
    }
    // Input 0 is reduced first: adjacent corners differ in bit 0.
    std::size_t remaining = corners;
    for (std::size_t k = 0; k < m; ++k) {
      for (std::size_t t = 0; t < remaining / 2; ++t) {
        const float a = values[2 * t];
        const float b = values[2 * t + 1];
        // Halving in place works because slot t is written after slots 2t and 2t + 1 are read, and
        // later rounds of t read higher slots.
        values[t] = static_cast<float>(a + (static_cast<double>(b) - a) * fraction[k]);
      }
      remaining /= 2;
    }
    out.push_back(ClipToRange(values[0], o));
  }
  return out;
}

std::unique_ptr<PDFObjectReference> FunctionSampled::Save(IObjectStore& file) const {
  // bitsPerSample_ stays -1 until Load has accepted a width.
  if (!hasRange_ || bitsPerSample_ < 0) return nullptr;
  auto stream = std::make_shared<PDFObjectStream>();
  SaveCommon(*stream);
  auto size = std::make_unique<PDFObjectArray>();
  for (const std::int32_t samples : size_) size->Add(std::make_unique<PDFObjectInt>(samples));
  stream->Set("Size", std::move(size));
  stream->Set("BitsPerSample", std::make_unique<PDFObjectInt>(bitsPerSample_));
  stream->Set("Order", std::make_unique<PDFObjectInt>(order_));
  stream->Set("Encode", RealArray(encode_));
  stream->Set("Decode", RealArray(decode_));
  stream->SetData(samples_);
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(stream);
  return reference ? CloneAs(*reference) : nullptr;
}

}  // namespace Core
