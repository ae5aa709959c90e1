/*
 * Decodes Flate data on demand and wraps the decoder in helpers that work on whole inputs. Reset
 * binds a source and starts zlib; the predictor base then pulls inflated bytes through ReadRaw or
 * NextRawByte, which refill a small input area from the source. The inflating helpers reset the
 * filter to no source when they finish, because it only borrows the source.
 */
#include "core/objects/filters/flate_filter.h"

#include <algorithm>
#include <climits>

#include "core/codecs/flate/flate_encode.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

CFlate_Filter::CFlate_Filter(int predictor, int columns, int colors, int bitsPerComponent)
    : CPredictor_Filter(predictor, columns, colors, bitsPerComponent) {}

CFlate_Filter::~CFlate_Filter() {
  // inflateEnd may only follow a successful inflateInit, which is what the flag records.
  if (initialised_) inflateEnd(&zs_);
}

void CFlate_Filter::Reset(IByteSource* source) {
  if (initialised_) inflateEnd(&zs_);
  zs_ = z_stream{};
  initialised_ = inflateInit(&zs_) == Z_OK;
  // When zlib cannot start, the stream counts as ended at once, so reads give 0 bytes and never
  // call inflate.
  ended_ = !initialised_;
  dataError_ = initialised_ ? "" : "FlateDecode: cannot start zlib";
  inputEnded_ = false;
  source_ = source;
}

int CFlate_Filter::NextRawByte() {
  std::uint8_t byte = 0;
  return ReadRaw(&byte, 1) == 1 ? byte : -1;
}

std::size_t CFlate_Filter::ReadRaw(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count && !ended_) {
    // Refilled only once zlib has used up the area, because next_in points into it and unread
    // bytes would be overwritten.
    if (zs_.avail_in == 0 && !inputEnded_) {
      const std::size_t got = source_ ? source_->Read(input_, kInputArea) : 0;
      // The data may end before the Flate stream does. zlib can still hold output then (the rest
      // of a match, bits already read), which the calls below give out.
      inputEnded_ = got == 0;
      zs_.next_in = input_;
      zs_.avail_in = static_cast<uInt>(got);
    }
    // zlib counts in uInt, so a larger request is served in several rounds.
    const std::size_t want = std::min<std::size_t>(count - done, UINT_MAX);
    zs_.next_out = out + done;
    zs_.avail_out = static_cast<uInt>(want);
    // Z_BUF_ERROR only means that no progress was possible with the present input and space, so
    // the loop goes on unless the source is exhausted too.
    const int status = inflate(&zs_, Z_SYNC_FLUSH);
    const std::size_t produced = want - zs_.avail_out;
    done += produced;
    if (status == Z_STREAM_END) {
      ended_ = true;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      // Damaged data ends the stream; what was inflated before the damage is kept.
      ended_ = true;
      dataError_ = std::string("FlateDecode: ") + (zs_.msg ? zs_.msg : "invalid compressed data");
    } else if (inputEnded_ && produced == 0) {
      ended_ = true;  // all the data there is has been inflated
    }
  }
  return done;
}

CodecResult InflateToMemory(CFlate_Filter& filter, std::span<const std::uint8_t> data, std::size_t maxOutput,
                            std::size_t expected) {
  if (data.empty()) return CodecResult::Success({});
  MemoryByteSource source(data);
  filter.Reset(&source);
  bool limitReached = false;
  std::vector<std::uint8_t> out = filter.ReadAll(maxOutput, limitReached, std::min(expected, maxOutput));
  // The source is a local variable, so the filter must let go of it before this function returns.
  filter.Reset(nullptr);
  if (limitReached) {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("FlateDecode", maxOutput), std::move(out));
    result.limitReached = true;
    return result;
  }
  if (out.empty()) {
    return CodecResult::Failure(filter.DataError().empty() ? "FlateDecode: no data in the compressed stream"
                                                           : filter.DataError());
  }
  return CodecResult::Success(std::move(out));
}

bool InflateToBuffer(CFlate_Filter& filter, IByteSource& input, OutputBuffer& output, std::size_t maxOutput) {
  filter.Reset(&input);
  std::uint8_t block[4096];
  std::size_t total = 0;
  bool withinLimit = true;
  for (;;) {
    const std::size_t got = filter.Read(block, sizeof block);
    if (got == 0) break;
    // total never exceeds maxOutput, so the subtraction cannot wrap. With a limit of 5000 and full
    // blocks, the second block exceeds the 904 bytes left; those 904 are written and the result is
    // false.
    if (got > maxOutput - total) {
      withinLimit = false;
      output.Write(block, maxOutput - total);
      break;
    }
    output.Write(block, got);
    total += got;
  }
  filter.Reset(nullptr);
  return withinLimit;
}

bool DeflateBuffer(IByteSource& input, OutputBuffer& output) {
  z_stream zs{};
  if (deflateInit(&zs, kFlateLevel) != Z_OK) return false;
  std::uint8_t in[4096];
  std::uint8_t out[4096];
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t got = input.Read(in, sizeof in);
    // An empty read is the only sign of the end of input; Z_FINISH then makes zlib write its
    // remaining data and trailer.
    flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
    zs.next_in = in;
    zs.avail_in = static_cast<uInt>(got);
    // A completely filled output block may mean that zlib holds more, so it is called again until
    // space is left over.
    do {
      zs.next_out = out;
      zs.avail_out = sizeof out;
      deflate(&zs, flush);
      output.Write(out, sizeof out - zs.avail_out);
    } while (zs.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&zs);
  return true;
}

}  // namespace Core
