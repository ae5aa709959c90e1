#include "core/codecs/predictor/predictor_filter.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Core {

// The predictor stage: rebuilds one row at a time from the raw bytes, using the previous
// row for the PNG filters and the row itself for TIFF horizontal differencing.
class CPredictor_Filter::Predictor {
 public:
  Predictor(int predictor, int columns, int colors, int bitsPerComponent)
      : predictor_(predictor), colors_(colors), bitsPerComponent_(bitsPerComponent) {
    if (columns <= 0 || colors <= 0 || bitsPerComponent <= 0) return;
    if (colors >= INT_MAX / bitsPerComponent) return;
    if (columns >= INT_MAX / colors / bitsPerComponent) return;
    const long long bitsPerRow = static_cast<long long>(colors) * columns * bitsPerComponent;
    if (bitsPerRow == 0 || bitsPerRow + 7 > INT_MAX) return;
    bytesPerPixel_ = (static_cast<std::size_t>(colors) * static_cast<std::size_t>(bitsPerComponent) + 7) / 8;
    rowBytes_ = static_cast<std::size_t>((bitsPerRow + 7) / 8);
    samplesPerRow_ = static_cast<std::size_t>(colors) * static_cast<std::size_t>(columns);
    valid_ = true;
  }

  bool Valid() const { return valid_; }

  // Nothing past `maxBytes` of a row can ever be delivered, so rows need no more room.
  void CapRowBytes(std::size_t maxBytes) { rowBytes_ = std::min(rowBytes_, std::max<std::size_t>(maxBytes, 1)); }

  std::size_t Read(CPredictor_Filter& source, std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
      if (position_ == row_.size()) {
        if (!FillRow(source)) break;
      }
      const std::size_t n = std::min(count - done, row_.size() - position_);
      std::memcpy(out + done, row_.data() + position_, n);
      position_ += n;
      done += n;
    }
    return done;
  }

 private:
  bool FillRow(CPredictor_Filter& source) {
    const std::size_t bpp = bytesPerPixel_;
    int kind = predictor_;
    if (predictor_ >= 10) {
      std::uint8_t tag = 0;
      if (source.ReadRaw(&tag, 1) == 0) return false;
      kind = 10 + tag;
    }
    // The first bytes-per-pixel bytes stay 0: the left neighbours of the first pixel.
    if (row_.empty()) row_.assign(bpp, 0);
    previous_ = row_;
    // The buffers grow as the row's bytes arrive, so a huge declared row costs nothing until
    // its data exists. A row cut short keeps the previous row's bytes after the last one read.
    std::size_t got = 0;
    while (got < rowBytes_) {
      const std::size_t want = std::min(rowBytes_ - got, kGrowth);
      if (row_.size() < bpp + got + want) {
        row_.resize(bpp + got + want, 0);
        previous_.resize(row_.size(), 0);
      }
      const std::size_t n = source.ReadRaw(row_.data() + bpp + got, want);
      got += n;
      if (n < want) break;
    }
    if (got == 0) {
      position_ = row_.size();  // nothing more to deliver
      return false;
    }
    delivered_ = std::max(delivered_, bpp + got);
    row_.resize(delivered_);
    previous_.resize(delivered_);
    std::uint8_t* row = row_.data();
    const std::uint8_t* up = previous_.data();
    const std::size_t end = bpp + got;
    switch (kind) {
      case 11:  // Sub
        for (std::size_t i = bpp; i < end; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        break;
      case 12:  // Up
        for (std::size_t i = bpp; i < end; ++i) row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
        break;
      case 13:  // Average
        for (std::size_t i = bpp; i < end; ++i)
          row[i] = static_cast<std::uint8_t>(row[i] + ((up[i] + row[i - bpp]) >> 1));
        break;
      case 14:  // Paeth
        for (std::size_t i = bpp; i < end; ++i) {
          const int left = row[i - bpp];
          const int above = up[i];
          const int aboveLeft = up[i - bpp];
          const int p = left + above - aboveLeft;
          const int pa = std::abs(p - left);
          const int pb = std::abs(p - above);
          const int pc = std::abs(p - aboveLeft);
          const int predicted = (pa <= pb && pa <= pc) ? left : (pb <= pc ? above : aboveLeft);
          row[i] = static_cast<std::uint8_t>(row[i] + predicted);
        }
        break;
      default:  // None, unknown PNG filter types, and the TIFF predictor's raw row
        break;
    }
    if (predictor_ == 2) UndoHorizontalDifferencing(row + bpp, got);
    position_ = bpp;
    return true;
  }

  // Each sample becomes itself plus the previous sample of the same colour component in
  // this row, modulo 2^bits. Bits after the last sample keep their raw values.
  void UndoHorizontalDifferencing(std::uint8_t* data, std::size_t length) {
    const std::size_t colors = static_cast<std::size_t>(colors_);
    const int bits = bitsPerComponent_;
    // Samples wholly inside the bytes read (the kept tail of a short row was done before).
    const std::size_t samples = std::min(samplesPerRow_, length * 8 / static_cast<std::size_t>(bits));
    if (bits == 8) {
      for (std::size_t i = colors; i < samples; ++i) data[i] = static_cast<std::uint8_t>(data[i] + data[i - colors]);
      return;
    }
    if (bits == 16) {
      for (std::size_t i = colors; i < samples; ++i) {
        const unsigned value =
            ((data[2 * i] << 8) | data[2 * i + 1]) + ((data[2 * (i - colors)] << 8) | data[2 * (i - colors) + 1]);
        data[2 * i] = static_cast<std::uint8_t>(value >> 8);
        data[2 * i + 1] = static_cast<std::uint8_t>(value);
      }
      return;
    }
    if (bits > 32) return;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    for (std::size_t i = colors; i < samples; ++i) {
      const std::uint64_t value = (GetBits(data, i * bits, bits) + GetBits(data, (i - colors) * bits, bits)) & mask;
      PutBits(data, i * bits, bits, value);
    }
  }

  static std::uint64_t GetBits(const std::uint8_t* data, std::size_t bitOffset, int count) {
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k, ++bitOffset) {
      value = (value << 1) | ((data[bitOffset >> 3] >> (7 - (bitOffset & 7))) & 1u);
    }
    return value;
  }

  static void PutBits(std::uint8_t* data, std::size_t bitOffset, int count, std::uint64_t value) {
    for (int k = count - 1; k >= 0; --k, ++bitOffset) {
      const unsigned shift = 7 - (bitOffset & 7);
      const unsigned bit = static_cast<unsigned>((value >> k) & 1u);
      data[bitOffset >> 3] = static_cast<std::uint8_t>((data[bitOffset >> 3] & ~(1u << shift)) | (bit << shift));
    }
  }

  int predictor_;
  int colors_;
  int bitsPerComponent_;
  bool valid_ = false;
  std::size_t bytesPerPixel_ = 0;
  std::size_t rowBytes_ = 0;
  std::size_t samplesPerRow_ = 0;
  std::vector<std::uint8_t> row_;  // bytesPerPixel zeros, then the current row
  std::vector<std::uint8_t> previous_;  // the same layout for the row above
  std::size_t position_ = 0;  // next byte of row_ to deliver
  std::size_t delivered_ = 0;  // bytes of row_ delivered per row: bytes-per-pixel and the longest row read
  static constexpr std::size_t kGrowth = 64 * 1024;
};

CPredictor_Filter::CPredictor_Filter(int predictor, int columns, int colors, int bitsPerComponent) {
  if (predictor == 1) return;
  auto state = std::make_unique<Predictor>(predictor, columns, colors, bitsPerComponent);
  if (state->Valid()) predictor_ = std::move(state);
}

CPredictor_Filter::~CPredictor_Filter() = default;

int CPredictor_Filter::NextByte() {
  if (!predictor_) return NextRawByte();
  std::uint8_t byte = 0;
  return predictor_->Read(*this, &byte, 1) == 1 ? byte : -1;
}

std::size_t CPredictor_Filter::Read(std::uint8_t* out, std::size_t count) {
  if (!predictor_) return ReadRaw(out, count);
  return predictor_->Read(*this, out, count);
}

std::size_t CPredictor_Filter::ReadRaw(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const int byte = NextRawByte();
    if (byte < 0) break;
    out[done++] = static_cast<std::uint8_t>(byte);
  }
  return done;
}

std::vector<std::uint8_t> CPredictor_Filter::ReadAll(std::size_t limit, bool& limitReached, std::size_t expected) {
  limitReached = false;
  if (predictor_) predictor_->CapRowBytes(limit == SIZE_MAX ? limit : limit + 1);
  std::vector<std::uint8_t> out;
  out.reserve(std::min(expected, limit));
  constexpr std::size_t kBlock = 64 * 1024;
  while (out.size() < limit) {
    const std::size_t want = std::min(kBlock, limit - out.size());
    const std::size_t old = out.size();
    out.resize(old + want);
    const std::size_t got = Read(out.data() + old, want);
    out.resize(old + got);
    if (got < want) {
      // The data may be kept for as long as its stream: it holds no room beyond its own size.
      out.shrink_to_fit();
      return out;
    }
  }
  std::uint8_t probe = 0;
  limitReached = Read(&probe, 1) == 1;
  return out;
}

}  // namespace Core
