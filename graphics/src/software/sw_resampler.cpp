/*
 * Resizes a bitmap by averaging, for each output pixel, the source pixels it covers, weighted by
 * cover in fixed point with 16 fraction bits. The constructor works out the taps of columns and
 * rows and picks narrow or 64-bit arithmetic; MakeRow then produces one output row. It reduces the
 * covered source rows across (ExpandRow, then ReducedRowNarrow or ReducedRowWide) and adds them up
 * by their row weights. Reduced rows stay in a ring of slots, so neighbouring output rows can
 * share them. The source stays locked from constructor to destructor.
 */
#include "software/sw_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "software/sw_source_copy.h"

namespace Graphics {

namespace {
// Averages need more values than the source may have: blended palette colours need not be in the
// palette, so indexed sources give ARGB32, and one-bit samples widen to eight bits.
PixelFormat::Enum OutputFormatOf(PixelFormat::Enum format) {
  switch (format) {
    case PixelFormat::RGB24:
    case PixelFormat::PARGB32:
    case PixelFormat::RGB32: return format;
    case PixelFormat::ARGB32:
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: return PixelFormat::ARGB32;
    case PixelFormat::Alpha8:
    case PixelFormat::Alpha1: return PixelFormat::Alpha8;
    case PixelFormat::Gray8:
    case PixelFormat::Gray1: return PixelFormat::Gray8;
    default: throw Exception(ErrorText::BadPixelFormat);
  }
}

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

// Gives output pixel i the source range from scale * i to scale * (i + 1): the first and last
// source pixel touched and their weights, while those between weigh `inverse`. From 3 pixels to 2,
// scale is 1.5 and inverse 43690; output 0 takes pixel 0 whole at 43689 and half of pixel 1 at
// 21844.
std::vector<SwResampler::Tap> SwResampler::MakeTaps(int sourceLength, int outputLength, std::uint32_t& inverse) {
  const float scale = static_cast<float>(sourceLength) / static_cast<float>(outputLength);
  inverse = static_cast<std::uint32_t>(std::floor(65536.0f / scale));
  std::vector<Tap> taps(static_cast<std::size_t>(outputLength));
  for (int i = 0; i < outputLength; ++i) {
    const float v = scale * static_cast<float>(i);
    const float u = v + scale;
    int first = FloorToInt(v);
    int last = FloorToInt(u);
    float coverFirst = 1.0f - (v - static_cast<float>(first));
    float coverLast;
    if (last < sourceLength) {
      coverLast = u - static_cast<float>(last);
    } else {
      // A range ending at the source's far edge has its floor one past the last pixel, so the last
      // pixel counts as wholly covered: from 4 to 2, output 1 spans 2 to 4 and takes pixels 2 and
      // 3.
      last = sourceLength - 1;
      coverLast = 1.0f;
    }
    first = std::min(first, sourceLength - 1);
    if (first == last) {
      // Within one pixel the two covers add up to 1 + scale, so taking 1 off leaves the range's
      // length. From 1 pixel to 4, output 1 has 0.75 + 0.5 - 1 = 0.25.
      coverFirst = std::fabs(1.0f - (coverLast + coverFirst));
      coverLast = 0.0f;
    }
    auto weight = [inverse](float cover) {
      const auto units = static_cast<std::uint64_t>(std::floor(65535.0f * cover));
      return static_cast<std::uint32_t>(units * inverse >> 16);
    };
    taps[static_cast<std::size_t>(i)] = Tap{first, last, weight(coverFirst), weight(coverLast)};
  }
  return taps;
}

// An output size below 1 becomes 1. The palette and the source format are read from source_, and
// outputFormat_ from sourceFormat_, so the members must be declared in that order.
SwResampler::SwResampler(const Size<int>& outputSize, std::shared_ptr<BitmapSource> source)
    : source_(GetSoftwareBitmap(source)),
      palette_(source_->GetPalette()),
      width_(std::max(outputSize.width, 1)),
      height_(std::max(outputSize.height, 1)),
      sourceFormat_(source_->GetPixelFormat()),
      outputFormat_(OutputFormatOf(sourceFormat_)) {
  const Size<int> size = source_->GetSize();
  channels_ = outputFormat_ == PixelFormat::Alpha8 || outputFormat_ == PixelFormat::Gray8 ? 1 : 4;
  if (size.width > 0 && size.height > 0) {
    sourceWidth_ = size.width;
    columns_ = MakeTaps(size.width, width_, inverseX_);
    rows_ = MakeTaps(size.height, height_, inverseY_);
    // The largest weight and the largest sum of weights of one output column or row.
    std::uint64_t maxWeight = 0, columnSum = 0, rowSum = 0;
    for (const Tap& t : columns_) {
      std::uint64_t sum = 0;
      for (int c = t.first; c <= t.last; ++c) {
        // The test for first comes before the one for last because a one-pixel tap holds its whole
        // weight in firstWeight and 0 in lastWeight.
        const std::uint32_t w = c == t.first ? t.firstWeight : c == t.last ? t.lastWeight : inverseX_;
        // The weights of all columns follow each other without gaps, and the reducing loops walk
        // them with one pointer, so those must visit the taps in this same order.
        columnWeights_.push_back(w);
        maxWeight = std::max<std::uint64_t>(maxWeight, w);
        sum += w;
      }
      columnSum = std::max(columnSum, sum);
    }
    for (const Tap& t : rows_) {
      std::uint64_t sum = 0;
      for (int r = t.first; r <= t.last; ++r) {
        const std::uint32_t w = r == t.first ? t.firstWeight : r == t.last ? t.lastWeight : inverseY_;
        maxWeight = std::max<std::uint64_t>(maxWeight, w);
        sum += w;
      }
      rowSum = std::max(rowSum, sum);
    }
    // 16-bit weights and samples whose products add up within 32 bits, across and down.
    const std::uint64_t acrossMax = 255 * columnSum;
    // From 4 to 2 the weights of output 0 are 32767, 32768 and 0, with sum 65535: across at most
    // 255 * 65535 = 16711425, shifted to 254, and down 254 * 65535, all within the bounds.
    narrow_ = maxWeight <= 0xFFFFu && acrossMax <= 0xFFFFFFFFu && (acrossMax >> 16) <= 0xFFFFu &&
              (acrossMax >> 16) * rowSum <= 0xFFFFFFFFu;
    if (narrow_ && channels_ == 4) {
      // Each column's weights in pairs, each weight four times over (a pixel's channels), the
      // last pair filled out with zero weights.
      std::size_t most = 1;
      for (const Tap& t : columns_) most = std::max(most, static_cast<std::size_t>(t.last - t.first + 1));
      // Rounded up, and the same for every column so that the vector loop steps evenly: with three
      // pixels at most, a column has two pairs, 16 weights.
      pairs_ = static_cast<int>((most + 1) / 2);
      pairedWeights_.assign(columns_.size() * static_cast<std::size_t>(pairs_) * 8, 0);
      const std::uint32_t* w = columnWeights_.data();
      std::uint16_t* out = pairedWeights_.data();
      for (const Tap& t : columns_) {
        for (int c = t.first; c <= t.last; ++c) {
          const int k = c - t.first;
          std::fill_n(out + 4 * k, 4, static_cast<std::uint16_t>(*w++));
        }
        out += static_cast<std::ptrdiff_t>(pairs_) * 8;
      }
    }
    if (sourceFormat_ == PixelFormat::Indexed8 || sourceFormat_ == PixelFormat::Indexed1) {
      // All 256 entries exist and start opaque black, so a byte index past the palette's end still
      // reads a defined colour.
      paletteColors_.assign(256, 0xFF000000u);
      const unsigned count = palette_ ? std::min(palette_->GetColorsCount(), 256u) : 0u;
      for (unsigned i = 0; i < count; ++i) paletteColors_[i] = palette_->GetColor(i);
    }
    rowBytes_ = static_cast<std::ptrdiff_t>(width_) * channels_;
    std::size_t rowsCovered = 1;
    for (const Tap& t : rows_) rowsCovered = std::max(rowsCovered, static_cast<std::size_t>(t.last - t.first + 1));
    // One slot more than the most rows an output row covers; -1 marks a slot as empty, as row
    // numbers start at 0.
    reducedRow_.assign(rowsCovered + 1, -1);
    if (narrow_) {
      narrowRows_.resize(rowsCovered + 1);
    } else {
      wide_.resize(rowsCovered + 1);
    }
    made_.assign(static_cast<std::size_t>(height_), 0);
  }
  locked_ = source_->Lock(nullptr, LockMode::Read);
}

SwResampler::~SwResampler() { source_->Unlock(); }

// Unpacks a source row into one 32-bit value per pixel. The result lies in expanded_ and holds
// until the next call.
const std::uint32_t* SwResampler::ExpandRow(int r) const {
  const std::uint8_t* row = locked_.data + static_cast<std::ptrdiff_t>(r) * locked_.stride;
  const int n = sourceWidth_;
  // Zero values past the end, where the last pair of a column's weights may reach.
  expanded_.resize(static_cast<std::size_t>(n) + 2 * static_cast<std::size_t>(pairs_) + 1, 0);
  std::uint32_t* values = expanded_.data();
  switch (sourceFormat_) {
    case PixelFormat::RGB24: {
      // Four bytes read for each pixel but the last, whose fourth may lie past the row.
      int x = 0;
      for (; x + 1 < n; ++x, row += 3) {
        std::uint32_t v;
        std::memcpy(&v, row, 4);
        values[x] = v & 0xFFFFFFu;
      }
      values[x] = static_cast<std::uint32_t>(row[2]) << 16 | static_cast<std::uint32_t>(row[1]) << 8 | row[0];
      break;
    }
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: std::memcpy(values, row, static_cast<std::size_t>(n) * 4); break;
    case PixelFormat::Alpha8:
    case PixelFormat::Gray8:
      for (int x = 0; x < n; ++x) values[x] = row[x];
      break;
    case PixelFormat::Alpha1:
    case PixelFormat::Gray1:
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
      for (int x = 0; x < n; ++x) values[x] = (row[x >> 3] >> (7 - (x & 7))) & 1u ? 255u : 0u;
      break;
    case PixelFormat::Indexed8:
      for (int x = 0; x < n; ++x) values[x] = paletteColors_[row[x]];
      break;
    case PixelFormat::Indexed1:
      for (int x = 0; x < n; ++x) values[x] = paletteColors_[(row[x >> 3] >> (7 - (x & 7))) & 1u];
      break;
    default: throw Exception(ErrorText::NotImplemented);
  }
  return values;
}

// Marks the slot as holding row r at once, so a caller that gets `fresh` must fill it. With 4
// slots, row 5 takes slot 1 from row 1.
int SwResampler::SlotFor(int r, bool& fresh) const {
  // Every row one output row covers has a slot of its own, and the next output row's rows
  // replace those above them.
  const auto slot = static_cast<std::size_t>(r) % reducedRow_.size();
  fresh = reducedRow_[slot] != r;
  reducedRow_[slot] = r;
  return static_cast<int>(slot);
}

// The same sums as in ReducedRowNarrow, in 64 bits for weights that fail the narrow_ test; the
// shift by 16 removes the column weight's scale.
const std::uint64_t* SwResampler::ReducedRowWide(int r) const {
  bool fresh = false;
  const int slot = SlotFor(r, fresh);
  std::vector<std::uint64_t>& sums = wide_[static_cast<std::size_t>(slot)];
  if (!fresh) return sums.data();
  sums.resize(static_cast<std::size_t>(rowBytes_));
  const std::uint32_t* values = ExpandRow(r);
  const std::uint32_t* weight = columnWeights_.data();
  std::uint64_t* out = sums.data();
  for (const Tap& t : columns_) {
    std::uint64_t s[4] = {0, 0, 0, 0};
    for (int c = t.first; c <= t.last; ++c) {
      const std::uint64_t w = *weight++;
      for (int k = 0; k < channels_; ++k) s[k] += ((values[c] >> (8 * k)) & 0xFFu) * w;
    }
    for (int k = 0; k < channels_; ++k) *out++ = s[k] >> 16;
  }
  return sums.data();
}

const std::uint16_t* SwResampler::ReducedRowNarrow(int r) const {
  bool fresh = false;
  const int slot = SlotFor(r, fresh);
  std::vector<std::uint16_t>& sums = narrowRows_[static_cast<std::size_t>(slot)];
  if (!fresh) return sums.data();
  sums.resize(static_cast<std::size_t>(rowBytes_));
  const std::uint32_t* values = ExpandRow(r);
  const std::uint32_t* weight = columnWeights_.data();
  std::uint16_t* out = sums.data();
  if (channels_ == 1) {
    for (const Tap& t : columns_) {
      std::uint32_t s = 0;
      for (int c = t.first; c <= t.last; ++c) s += values[c] * *weight++;
      *out++ = static_cast<std::uint16_t>(s >> 16);
    }
    return sums.data();
  }
#if defined(__SSE2__)
  // Two pixels' channels in 16-bit lanes times their weights, as 32-bit products: the low and
  // high halves of the products put back together.
  const __m128i zero = _mm_setzero_si128();
  const auto* w = reinterpret_cast<const __m128i*>(pairedWeights_.data());
  for (const Tap& t : columns_) {
    const std::uint32_t* p = values + t.first;
    __m128i sum = zero;
    // Runs over all pairs_, zero weights included, so w ends at the next column's weights; p may
    // pass the row's end, into the zero tail of expanded_.
    for (int k = 0; k < pairs_; ++k, p += 2, ++w) {
      const __m128i pixels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
      const __m128i weights = _mm_loadu_si128(w);
      const __m128i low = _mm_mullo_epi16(pixels, weights), high = _mm_mulhi_epu16(pixels, weights);
      // The low unpack gives the first pixel's four products and the high one the second's; both
      // go into one sum per channel.
      sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)));
    }
    sum = _mm_srli_epi32(sum, 16);
    // Below 65536, so the signed pack would not do: take the low halves by shuffling.
    sum = _mm_shufflelo_epi16(sum, _MM_SHUFFLE(3, 3, 2, 0));
    sum = _mm_shufflehi_epi16(sum, _MM_SHUFFLE(3, 3, 2, 0));
    sum = _mm_shuffle_epi32(sum, _MM_SHUFFLE(3, 3, 2, 0));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), sum);
    out += 4;
  }
#else
  for (const Tap& t : columns_) {
    std::uint32_t s[4] = {0, 0, 0, 0};
    for (int c = t.first; c <= t.last; ++c) {
      const std::uint32_t w = *weight++;
      for (int k = 0; k < 4; ++k) s[k] += ((values[c] >> (8 * k)) & 0xFFu) * w;
    }
    for (int k = 0; k < 4; ++k) *out++ = static_cast<std::uint16_t>(s[k] >> 16);
  }
#endif
  return sums.data();
}

void SwResampler::MakeRowWide(int y, std::uint8_t* out) const {
  const Tap& tap = rows_[static_cast<std::size_t>(y)];
  const auto count = static_cast<std::size_t>(rowBytes_);
  totals_.assign(count, 0);
  std::uint64_t* totals = totals_.data();
  for (int r = tap.first; r <= tap.last; ++r) {
    const std::uint64_t rowWeight = r == tap.first ? tap.firstWeight : r == tap.last ? tap.lastWeight : inverseY_;
    // A tap ending on a row's edge gives its last row weight 0; skipping it saves reducing a row
    // that adds nothing.
    if (rowWeight == 0) continue;
    const std::uint64_t* sums = ReducedRowWide(r);
    for (std::size_t i = 0; i < count; ++i) totals[i] += sums[i] * rowWeight;
  }
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<std::uint8_t>(std::min<std::uint64_t>(totals[i] >> 16, 255));
}

void SwResampler::MakeRowNarrow(int y, std::uint8_t* out) const {
  const Tap& tap = rows_[static_cast<std::size_t>(y)];
  const auto count = static_cast<std::size_t>(rowBytes_);
  rowSums_.clear();
  rowWeights_.clear();
  for (int r = tap.first; r <= tap.last; ++r) {
    const std::uint32_t rowWeight = r == tap.first ? tap.firstWeight : r == tap.last ? tap.lastWeight : inverseY_;
    if (rowWeight == 0) continue;
    // The pointer stays valid while the others are gathered: the tap's rows lie in different
    // slots, and only a fresh slot is resized.
    rowSums_.push_back(ReducedRowNarrow(r));
    rowWeights_.push_back(rowWeight);
  }
  const std::size_t taken = rowSums_.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= count; i += 8) {
    __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();
    for (std::size_t k = 0; k < taken; ++k) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowSums_[k] + i));
      const __m128i w = _mm_set1_epi16(static_cast<short>(rowWeights_[k]));
      const __m128i productLow = _mm_mullo_epi16(s, w), productHigh = _mm_mulhi_epu16(s, w);
      low = _mm_add_epi32(low, _mm_unpacklo_epi16(productLow, productHigh));
      high = _mm_add_epi32(high, _mm_unpackhi_epi16(productLow, productHigh));
    }
    // Below 65536 after the shift: the saturating packs give min(total, 255).
    const __m128i words = _mm_packs_epi32(_mm_srli_epi32(low, 16), _mm_srli_epi32(high, 16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
  }
#endif
  for (; i < count; ++i) {
    std::uint32_t total = 0;
    for (std::size_t k = 0; k < taken; ++k) total += rowSums_[k][i] * rowWeights_[k];
    out[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(total >> 16, 255));
  }
}

// The buffer starts uninitialised, so only rows flagged in made_ hold samples, and the flag is set
// last. The method is const yet writes shared buffers, and it takes no lock itself.
void SwResampler::MakeRow(int y) const {
  if (!output_)
    output_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(rowBytes_) *
                                                             static_cast<std::size_t>(height_));
  std::uint8_t* out = output_.get() + static_cast<std::ptrdiff_t>(y) * rowBytes_;
  if (narrow_) {
    MakeRowNarrow(y, out);
  } else {
    MakeRowWide(y, out);
  }
  made_[static_cast<std::size_t>(y)] = 1;
}

// The destination's first byte takes the first pixel of the clipped area, not of `rect`; rows are
// `stride` bytes apart.
void SwResampler::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  const Rect<int> whole(0, 0, width_, height_);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  if (area.GetWidth() <= 0 || area.GetHeight() <= 0 || rowBytes <= 0) return;
  const int bytes = PixelFormat::GetBitsPerPixel(outputFormat_) / 8;
  // Whole pixels only: 10 bytes at 3 per pixel take 3 pixels.
  const int count = std::min(area.GetWidth(), rowBytes / bytes);
  auto* out = static_cast<std::uint8_t*>(destination);
  for (int y = area.top; y < area.bottom; ++y, out += stride) {
    for (int i = 0; i < count; ++i) {
      std::uint32_t v = GetValue(area.left + i, y);
      // The fourth byte of an RGB32 source was averaged like a channel, so it is set to opaque
      // here.
      if (outputFormat_ == PixelFormat::RGB32) v |= 0xFF000000u;
      std::memcpy(out + static_cast<std::ptrdiff_t>(i) * bytes, &v, static_cast<std::size_t>(bytes));
    }
  }
}

}  // namespace Graphics
