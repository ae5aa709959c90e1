/*
 * Turns LZW codes back into bytes, one string at a time. Decode sets the input and collects output
 * through the base class, while NextRawByte and ReadRaw hand out bytes of the current string and
 * call NextString when it is used up. NextString takes a code from ReadCode, expands it into
 * string_ and then adds a table entry. Decode rewinds only the input; the table, bit buffer and
 * end flags carry over, so a new stream takes a new filter object.
 */
#include "core/codecs/lzw/lzw_filter.h"

#include <algorithm>
#include <cstring>

namespace Core {

CLZW_Filter::CLZW_Filter(int predictor, int columns, int colors, int bitsPerComponent, int earlyChange)
    : CPredictor_Filter(predictor, columns, colors, bitsPerComponent), earlyChange_(earlyChange != 0 ? 1 : 0) {
  // EarlyChange is 0 or 1; any other value means the default, 1.
  ResetTable();
}

// Old entries stay in table_; nextCode_ alone decides which are valid.
void CLZW_Filter::ResetTable() {
  nextCode_ = kFirstFree;
  codeWidth_ = 9;
  stringLength_ = 0;
  stringPosition_ = 0;
  afterClear_ = true;
}

// Takes bits from the most significant end: bytes 80 0B at width 9 give 256 and leave 7 bits
// pending. Too few bits for a whole code count as the end, -1.
int CLZW_Filter::ReadCode() {
  while (bitCount_ < codeWidth_) {
    if (inputPosition_ >= inputSize_) return -1;
    bitBuffer_ = (bitBuffer_ << 8) | input_[inputPosition_++];
    bitCount_ += 8;
  }
  bitCount_ -= codeWidth_;
  return static_cast<int>((bitBuffer_ >> bitCount_) & ((1u << codeWidth_) - 1));
}

bool CLZW_Filter::NextString() {
  while (!ended_) {
    int code = ReadCode();
    if (code == kClear) {
      ResetTable();
      continue;
    }
    if (code == kEndOfData || code < 0) {
      ended_ = true;
      return false;
    }
    // A stream that never clears starts the table over by itself once it is full.
    if (nextCode_ >= kTableSize) ResetTable();

    const int previousLength = stringLength_;
    if (code < 256) {
      string_[0] = static_cast<std::uint8_t>(code);
      stringLength_ = 1;
    } else if (code < nextCode_ && code >= kFirstFree) {
      // Prefix links run from the last byte to the first, so the string is filled backwards. A
      // string is at most code - 256 bytes long, 3839 for code 4095, which fits string_.
      const int length = table_[code].length;
      int c = code;
      for (int k = length - 1; k > 0; --k) {
        string_[k] = table_[c].last;
        c = table_[c].prefix;
      }
      string_[0] = static_cast<std::uint8_t>(c);
      stringLength_ = length;
    } else if (code == nextCode_ && !afterClear_ && previousLength > 0) {
      // The previous string followed by its own first byte; the previous string is
      // still in the buffer.
      string_[previousLength] = string_[0];
      stringLength_ = previousLength + 1;
    } else {
      // A code that names no string yet (also 258 or above right after a clear).
      ended_ = true;
      failed_ = true;
      stringLength_ = 0;
      return false;
    }

    // The first code after a clear has no predecessor, so it adds no entry.
    if (afterClear_) {
      afterClear_ = false;
    } else {
      Entry& entry = table_[nextCode_];
      entry.length = previousLength + 1;
      entry.prefix = previousCode_;
      entry.last = string_[0];
      ++nextCode_;
      // With earlyChange_ 1 the width becomes 10 once entry 510 is stored, with 0 once entry 511
      // is. Past 2048 it stays at 12.
      const int reach = nextCode_ + earlyChange_;
      if (reach == 512) {
        codeWidth_ = 10;
      } else if (reach == 1024) {
        codeWidth_ = 11;
      } else if (reach == 2048) {
        codeWidth_ = 12;
      }
    }
    previousCode_ = code;
    stringPosition_ = 0;
    return true;
  }
  return false;
}

int CLZW_Filter::NextRawByte() {
  if (stringPosition_ >= stringLength_ && !NextString()) return -1;
  return string_[stringPosition_++];
}

std::size_t CLZW_Filter::ReadRaw(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (stringPosition_ >= stringLength_ && !NextString()) break;
    // A string may be split between calls; stringPosition_ remembers the rest.
    const std::size_t n = std::min(count - done, static_cast<std::size_t>(stringLength_ - stringPosition_));
    std::memcpy(out + done, string_.data() + stringPosition_, n);
    stringPosition_ += static_cast<int>(n);
    done += n;
  }
  return done;
}

CodecResult CLZW_Filter::Decode(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  input_ = input.data();
  inputSize_ = input.size();
  inputPosition_ = 0;
  bool limitReached = false;
  std::vector<std::uint8_t> out = ReadAll(maxOutput, limitReached);
  // The limit is reported ahead of a bad code, and both failures keep the bytes decoded so far.
  if (limitReached) {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("LZWDecode", maxOutput), std::move(out));
    result.limitReached = true;
    return result;
  }
  if (failed_) return CodecResult::Failure("LZWDecode: invalid code in the compressed data", std::move(out));
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
