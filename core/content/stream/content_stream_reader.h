#pragma once
// The decoded bytes of a page's content (a stream or an array of streams) read a block at a time,
// joined as GatherContent joins them: a page of any content size is parsed while it is decoded
// (ContentStreamParser over a byte source), and nothing holds its whole content. A surveyed reader
// knows its size before it is read; an opened one is read once, as it is decoded, and knows it at
// its end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/codecs/byte_source.h"

namespace Core {

class PDFFile;
class PDFObject;
class PDFObjectStream;
class StreamDecodeReader;

class ContentStreamReader : public IByteSource {
 public:
  using Look = std::function<void(std::span<const std::uint8_t> bytes)>;

  // Decodes every stream once, a block at a time, and shows the joined bytes to `look` as they
  // come: afterwards the reader knows the joined size and which streams give data. A stream that
  // cannot be read in blocks (PDFFile::OpenDecodedReader) is decoded whole, alone. Null when the
  // array names something other than a stream: the content is then gathered as before.
  static std::unique_ptr<ContentStreamReader> Survey(const PDFObject& contents, PDFFile& file, const Look& look = {});
  // Decodes nothing before it is read: the streams are decoded as Read asks for their bytes, the
  // line feed between two of them given only before the first byte of one that gives any. Null as
  // with Survey. Size is 0; Given tells the size once Ended.
  static std::unique_ptr<ContentStreamReader> Open(const PDFObject& contents, PDFFile& file);
  ~ContentStreamReader() override;

  // The bytes GatherContent gives, in order, from the start or the last Restart.
  std::size_t Read(std::uint8_t* out, std::size_t count) override;
  void Restart();
  std::size_t Size() const { return size_; }
  // The bytes given since the start or the last Restart.
  std::size_t Given() const { return given_; }
  // Read returned 0: every stream was read through.
  bool Ended() const { return ended_; }
  // A stream gave bytes and then failed to decode (past its output ceiling): the content gathered
  // whole holds nothing of it, so what was read differs from it.
  bool Damaged() const { return damaged_; }

 private:
  ContentStreamReader(PDFFile& file, std::vector<PDFObjectStream*> streams, std::size_t size);
  bool OpenNext();
  // From the stream open now; 0 once it has given all (and it is closed).
  std::size_t ReadCurrent(std::uint8_t* out, std::size_t count);

  PDFFile& file_;
  std::vector<PDFObjectStream*> streams_;  // those that give data
  std::size_t size_;
  std::size_t next_ = 0;  // the stream to open next
  std::unique_ptr<StreamDecodeReader> current_;
  std::vector<std::uint8_t> whole_;  // a stream that could not be opened again, read whole
  std::size_t wholeAt_ = 0;
  bool joinPending_ = false;  // the line feed before the current stream is still to come
  std::size_t given_ = 0;
  std::size_t streamGiven_ = 0;  // by the stream open now
  bool streamsGave_ = false;  // some stream gave a byte: the next one that gives is joined
  std::uint8_t held_ = 0;  // the current stream's first byte, read to know that a join comes
  bool holding_ = false;
  bool ended_ = false;
  bool damaged_ = false;
};

}  // namespace Core
