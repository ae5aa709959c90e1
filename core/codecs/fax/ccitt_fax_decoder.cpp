#include "core/codecs/fax/ccitt_fax_decoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/codecs/fax/ccitt_fax_codes.h"

namespace Core {
namespace {

using CCITTFax::Code;
using CCITTFax::LookupMode;
using CCITTFax::LookupRun;

// Reads the input most significant bit first; bits past the end read as 0.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> data) : data_(data), total_(data.size() * 8) {}

  std::size_t Remaining() const { return total_ - position_; }

  // The next `count` bits (1 to 25) without consuming them, from `offset` bits ahead.
  std::uint32_t Peek(int count, std::size_t offset = 0) const {
    const std::size_t at = position_ + offset;
    const std::size_t byte = at >> 3;
    std::uint32_t window = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      window = (window << 8) | (byte + i < data_.size() ? data_[byte + i] : 0u);
    }
    return (window << (at & 7)) >> (32 - count);
  }

  void Skip(std::size_t count) { position_ = std::min(position_ + count, total_); }

  unsigned ReadBit() {
    if (position_ >= total_) return 0;
    const unsigned bit = (data_[position_ >> 3] >> (7 - (position_ & 7))) & 1u;
    ++position_;
    return bit;
  }

  void AlignToByte() { position_ = std::min((position_ + 7) & ~std::size_t{7}, total_); }

  // Byte alignment of rows. Encoders differ on whether the EOL codes that end the data
  // (two or more in a row, each followed by a tag bit in mixed coding) are aligned too,
  // so such a sequence right here is taken as it stands. A single EOL pattern here
  // proves nothing: fill bits and the zeros that begin a code can imitate one.
  void AlignToByteUnlessEndCodes(bool tagged) {
    const std::size_t second = CCITTFax::kEOLBits + (tagged ? 1 : 0);
    if (Peek(CCITTFax::kEOLBits) == 1 && Peek(CCITTFax::kEOLBits, second) == 1) return;
    AlignToByte();
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t total_;
  std::size_t position_ = 0;
};

// Sets the bits [from, to) of a line (1 = black).
void SetBits(std::vector<std::uint8_t>& line, int from, int to) {
  for (int x = from; x < to;) {
    if ((x & 7) == 0 && to - x >= 8) {
      line[static_cast<std::size_t>(x >> 3)] = 0xFF;
      x += 8;
    } else {
      line[static_cast<std::size_t>(x >> 3)] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
      ++x;
    }
  }
}

// Positions where the colour of a line changes (the pixel before the first is white);
// even entries start black, odd entries start white.
void FindChanges(const std::vector<std::uint8_t>& line, int columns, std::vector<int>& changes) {
  changes.clear();
  bool black = false;
  for (int x = 0; x < columns;) {
    const std::uint8_t byte = line[static_cast<std::size_t>(x >> 3)];
    if ((x & 7) == 0 && columns - x >= 8 && byte == (black ? 0xFF : 0x00)) {
      x += 8;
      continue;
    }
    const bool pixel = (byte >> (7 - (x & 7))) & 1u;
    if (pixel != black) {
      changes.push_back(x);
      black = pixel;
    }
    ++x;
  }
}

// Appends the row as one block.
void AppendRow(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& line, bool blackIs1) {
  const std::size_t at = out.size();
  out.insert(out.end(), line.begin(), line.end());
  if (!blackIs1) {
    std::transform(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(),
                   out.begin() + static_cast<std::ptrdiff_t>(at),
                   [](std::uint8_t byte) { return static_cast<std::uint8_t>(~byte); });
  }
}

CodecResult LimitFailure(std::vector<std::uint8_t> partial, std::size_t limit) {
  CodecResult result = CodecResult::Failure(OutputLimitMessage("CCITTFaxDecode", limit), std::move(partial));
  result.limitReached = true;
  return result;
}

// The table-driven decoder of every coding: one-dimensional, mixed and two-dimensional.
class TableDecoder {
 public:
  TableDecoder(const CCITTFaxParams& params, std::size_t bytesPerRow, std::size_t maxOutput)
      : p_(params), maxOutput_(maxOutput), current_(bytesPerRow, 0) {}

  CodecResult Run(std::span<const std::uint8_t> input) {
    BitReader in(input);
    coding_ = p_.k < 0 ? 2 : 1;
    const int eolsAtEnd = p_.k >= 0 ? 6 : 2;
    while (!stopped_) {
      if (in.Remaining() == 0) {
        EndOfInput();
        break;
      }
      const std::uint32_t next12 = in.Peek(CCITTFax::kEOLBits);
      bool eolCounted = false;
      if (next12 == 0) {  // fill bits
        in.Skip(1);
        continue;
      }
      if (next12 == 1) {
        in.Skip(CCITTFax::kEOLBits);
        ++eolCount_;
        eolBeforeRow_ = true;
        eolCounted = true;
        if (p_.k > 0) coding_ = in.ReadBit() == 1 ? 1 : 2;
      } else {
        eolCount_ = 0;
        const Step step = DecodeStep(in);
        if (step == Step::kError) {
          return CodecResult::Failure("CCITTFaxDecode: invalid code in row " + std::to_string(rowsWritten_ + 1));
        }
        if (step == Step::kEndOfInput) {
          EndOfInput();
          break;
        }
      }
      if (rowState_ == 0 && (eolCounted || a0_ >= p_.columns)) {
        if (a0_ > 0) {
          FinishRow(in);
        } else if (eolCount_ >= eolsAtEnd) {
          break;
        }
      }
    }
    if (limitReached_) return LimitFailure(std::move(out_), maxOutput_);
    if (out_.empty()) return CodecResult::Failure("CCITTFaxDecode: no rows found in the data");
    return CodecResult::Success(std::move(out_));
  }

 private:
  enum class Step { kDone, kError, kEndOfInput };

  // Reads one run-length code of the current colour and paints the run.
  Step DecodeRun(BitReader& in, bool& makeUp) {
    const Code& code = LookupRun(black_, in.Peek(CCITTFax::kRunLookupBits));
    if (code.length == 0) return in.Remaining() < CCITTFax::kRunLookupBits ? Step::kEndOfInput : Step::kError;
    if (code.length > in.Remaining()) return Step::kEndOfInput;
    in.Skip(code.length);
    const int start = std::max(a0_, 0);
    if (code.value > p_.columns - start) return Step::kError;
    if (black_) SetBits(current_, start, start + code.value);
    a0_ = start + code.value;
    makeUp = code.value >= 64;
    return Step::kDone;
  }

  Step DecodeStep(BitReader& in) {
    bool makeUp = false;
    if (coding_ == 1) {
      const Step step = DecodeRun(in, makeUp);
      if (step != Step::kDone) return step;
      if (makeUp) {
        rowState_ = 1;
      } else {
        black_ = !black_;
        rowState_ = 0;
      }
      return Step::kDone;
    }
    if (rowState_ == 3 || rowState_ == 4) {
      const Step step = DecodeRun(in, makeUp);
      if (step != Step::kDone) return step;
      if (!makeUp) {
        black_ = !black_;
        rowState_ = rowState_ == 3 ? 4 : 0;
      }
      return Step::kDone;
    }
    const Code& code = LookupMode(in.Peek(CCITTFax::kModeLookupBits));
    if (code.length == 0) return in.Remaining() < CCITTFax::kModeLookupBits ? Step::kEndOfInput : Step::kError;
    if (code.length > in.Remaining()) return Step::kEndOfInput;
    in.Skip(code.length);

    // b1: the first changing element of the reference line right of a0 whose colour is
    // opposite to the current colour; b2: the next one.
    auto it = std::upper_bound(reference_.begin(), reference_.end(), a0_);
    std::size_t k = static_cast<std::size_t>(it - reference_.begin());
    const bool wantEven = !black_;  // even changes start black
    if (((k % 2) == 0) != wantEven) ++k;
    const int b1 = k < reference_.size() ? reference_[k] : p_.columns;
    const int b2 = k + 1 < reference_.size() ? reference_[k + 1] : p_.columns;
    const int start = std::max(a0_, 0);

    switch (code.value) {
      case CCITTFax::kPass:
        if (black_ && b2 > start) SetBits(current_, start, b2);
        a0_ = b2;
        return Step::kDone;
      case CCITTFax::kHorizontal: rowState_ = 3; return Step::kDone;
      default: {
        static constexpr int kOffsets[] = {0, 1, 2, 3, -1, -2, -3};  // V0, VR1-3, VL1-3
        const std::int64_t a1Wide = std::int64_t{b1} + kOffsets[code.value - CCITTFax::kV0];
        const int a1 = static_cast<int>(std::clamp<std::int64_t>(a1Wide, 0, p_.columns));
        if (black_ && a1 > start) SetBits(current_, start, a1);
        a0_ = a1;
        black_ = !black_;
        return Step::kDone;
      }
    }
  }

  // The input is used up: a row in progress is kept, its undecoded part white.
  void EndOfInput() {
    if (a0_ > 0 && !stopped_) {
      BitReader none({});
      FinishRow(none);
    }
  }

  void FinishRow(BitReader& in) {
    if (out_.size() + current_.size() > maxOutput_) {
      limitReached_ = true;
      stopped_ = true;
      return;
    }
    AppendRow(out_, current_, p_.blackIs1);
    FindChanges(current_, p_.columns, reference_);
    std::fill(current_.begin(), current_.end(), 0);
    ++rowsWritten_;
    black_ = false;
    a0_ = -1;
    rowState_ = 0;
    // Rows past the known height are of no use: they end the data, with or without EOFB.
    if (p_.rows > 0 && rowsWritten_ >= p_.rows) {
      stopped_ = true;
      return;
    }
    if (p_.k > 0 && !eolBeforeRow_) coding_ = rowsWritten_ % p_.k == 0 ? 1 : 2;
    eolBeforeRow_ = false;
    // With EOL codes, fill bits before each EOL make it end on a byte boundary; they are
    // skipped as zero bits.
    if (p_.encodedByteAlign && !p_.endOfLine) in.AlignToByteUnlessEndCodes(p_.k > 0);
  }

  const CCITTFaxParams& p_;
  std::size_t maxOutput_;
  std::vector<std::uint8_t> current_;  // the row being decoded, 1 = black
  std::vector<int> reference_;  // changing elements of the previous row
  std::vector<std::uint8_t> out_;
  bool black_ = false;
  int rowState_ = 0;  // 0 decoding, 1 after a make-up code, 3 and 4 the runs of a horizontal mode
  int a0_ = -1;
  int coding_ = 1;  // 1 one-dimensional, 2 two-dimensional
  int eolCount_ = 0;
  bool eolBeforeRow_ = false;
  int rowsWritten_ = 0;
  bool stopped_ = false;
  bool limitReached_ = false;
};

// The bit-serial decoder of one-dimensional rows delimited by EOL codes. It resynchronises
// at the next EOL after a damaged row.
class BitSerialDecoder {
 public:
  BitSerialDecoder(const CCITTFaxParams& params, std::size_t bytesPerRow, std::size_t maxOutput)
      : p_(params), maxOutput_(maxOutput), line_(bytesPerRow, 0) {}

  CodecResult Run(std::span<const std::uint8_t> input) {
    BitReader in(input);
    if (!SkipToEOL(in)) return CodecResult::Failure("CCITTFaxDecode: no EOL code in the data");
    int rowsCounted = 1;
    while (in.Remaining() > 0) {
      bool black = false;
      int total = 0;
      std::uint32_t shift = 0;
      int length = 0;
      bool decoded = false;
      bool endedByEOL = false;
      while (in.Remaining() > 0) {
        shift = (shift << 1) | in.ReadBit();
        if (++length >= 14) break;  // no code matches
        if (length >= CCITTFax::kEOLBits && (shift & 0xFFFu) == 1) {
          endedByEOL = true;
          break;
        }
        const Code& code = LookupRun(black, shift << (CCITTFax::kRunLookupBits - length));
        if (code.length != length) continue;
        const int run = std::min<int>(code.value, p_.columns - total);
        if (black) SetBits(line_, total, total + run);
        total += run;
        decoded = true;
        if (code.value < 64) black = !black;
        shift = 0;
        length = 0;
        if (total >= p_.columns) break;
      }
      // An EOL right after an EOL carries no row (the end-of-page sequence).
      if (decoded) {
        if (out_.size() + line_.size() > maxOutput_) return LimitFailure(std::move(out_), maxOutput_);
        AppendRow(out_, line_, p_.blackIs1);
        std::fill(line_.begin(), line_.end(), 0);
        if (p_.rows > 0 && out_.size() / line_.size() >= static_cast<std::size_t>(p_.rows)) break;
      }
      // A row ended by an EOL has already reached the start of the next row.
      if (endedByEOL) {
        if (p_.encodedByteAlign) in.AlignToByteUnlessEndCodes(false);
      } else if (!SkipToEOL(in)) {
        break;
      }
      ++rowsCounted;
    }
    if (out_.empty()) return CodecResult::Failure("CCITTFaxDecode: no rows found between EOL codes");
    if (rowsCounted < p_.rows) return CodecResult::Failure("CCITTFaxDecode: fewer rows than expected");
    return CodecResult::Success(std::move(out_));
  }

 private:
  bool SkipToEOL(BitReader& in) {
    std::uint32_t window = 0;
    int seen = 0;
    while (in.Remaining() > 0) {
      window = ((window << 1) | in.ReadBit()) & 0xFFFu;
      if (++seen >= CCITTFax::kEOLBits && window == 1) {
        if (p_.encodedByteAlign) in.AlignToByteUnlessEndCodes(false);
        return true;
      }
    }
    return false;
  }

  const CCITTFaxParams& p_;
  std::size_t maxOutput_;
  std::vector<std::uint8_t> line_;  // 1 = black
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::size_t CCITTFaxDecoder::BytesPerRow() const {
  return params_.columns > 0 ? static_cast<std::size_t>(params_.columns - 1) / 8 + 1 : 0;
}

CodecResult CCITTFaxDecoder::Decode(std::span<const std::uint8_t> input, std::size_t maxOutput) const {
  if (params_.columns <= 0) return CodecResult::Failure("CCITTFaxDecode: Columns must be positive");
  const std::size_t bytesPerRow = BytesPerRow();
  if (bytesPerRow > maxOutput) {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("CCITTFaxDecode", maxOutput));
    result.limitReached = true;
    return result;
  }
  if (params_.columns > kMaxColumns) {
    return CodecResult::Failure("CCITTFaxDecode: Columns " + std::to_string(params_.columns) + " exceeds " +
                                std::to_string(kMaxColumns));
  }
  // Mixed codings carry two-dimensional rows, which only the table decoder reads.
  if (params_.k > 0) return TableDecoder(params_, bytesPerRow, maxOutput).Run(input);
  // The bit-serial decoder relies on EOL codes between rows; without them byte-aligned
  // rows can imitate one, so it goes first only when EOL codes are required.

  auto runFirst = [&](bool bitSerial) {
    return bitSerial ? BitSerialDecoder(params_, bytesPerRow, maxOutput).Run(input)
                     : TableDecoder(params_, bytesPerRow, maxOutput).Run(input);
  };
  const bool bitSerialFirst = params_.k == 0 && params_.endOfLine;
  CodecResult first = runFirst(bitSerialFirst);
  if (first.ok || first.limitReached) return first;
  CodecResult second = runFirst(!bitSerialFirst);
  if (second.ok || second.limitReached) return second;
  // Neither decoder read the data: no rows are handed on.
  CodecResult failure = CodecResult::Failure(bitSerialFirst ? second.error : first.error);
  return failure;
}

}  // namespace Core
