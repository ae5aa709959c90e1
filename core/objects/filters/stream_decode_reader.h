#pragma once
// A stream's decoded bytes read a block at a time: the stored (decrypted) bytes come from a byte
// source as they are needed and go through the stream's Flate steps on the way, so a content
// stream of any size is decoded with a few kilobytes of zlib state instead of a buffer of its
// whole output. The bytes are those DecodeStreamData gives, and Succeeded tells at the end whether
// DecodeStreamData would have succeeded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/codecs/byte_source.h"
#include "core/codecs/codec_result.h"

namespace Core {

class CFlate_Filter;
class IObjectSource;
class PDFObjectStream;

class StreamDecodeReader : public IByteSource {
 public:
  // Null when the stream cannot be read this way: a filter other than FlateDecode in its chain, a
  // Filter array holding something other than names, or an image (whose last step is bounded by
  // its size). Such a stream is decoded whole.
  static std::unique_ptr<StreamDecodeReader> Open(const PDFObjectStream& stream, IObjectSource* file,
                                                  std::unique_ptr<IByteSource> stored,
                                                  std::size_t ceiling = kDefaultDecodeCeiling);
  ~StreamDecodeReader() override;
  StreamDecodeReader(const StreamDecodeReader&) = delete;
  StreamDecodeReader& operator=(const StreamDecodeReader&) = delete;

  std::size_t Read(std::uint8_t* out, std::size_t count) override;
  // After Read gave 0: false when a step inflated nothing from data it was given, or its output
  // passed the ceiling (a whole decode then fails and gives no data at all).
  bool Succeeded() const { return !failed_; }

 private:
  class Stage;
  StreamDecodeReader(std::unique_ptr<IByteSource> stored, std::size_t ceiling);

  std::unique_ptr<IByteSource> stored_;
  std::vector<std::unique_ptr<Stage>> stages_;
  std::size_t ceiling_;
  bool failed_ = false;
};

}  // namespace Core
