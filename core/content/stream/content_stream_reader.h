#pragma once
// The decoded bytes of a page's content (a stream or an array of streams) read a block at a time,
// joined as GatherContent joins them: a page of any content size is parsed while it is decoded
// (ContentStreamParser over a byte source), and nothing holds its whole content.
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
  ~ContentStreamReader() override;

  // The bytes GatherContent gives, in order, from the start or the last Restart.
  std::size_t Read(std::uint8_t* out, std::size_t count) override;
  void Restart();
  std::size_t Size() const { return size_; }

 private:
  ContentStreamReader(PDFFile& file, std::vector<PDFObjectStream*> streams, std::size_t size);
  bool OpenNext();

  PDFFile& file_;
  std::vector<PDFObjectStream*> streams_;  // those that give data
  std::size_t size_;
  std::size_t next_ = 0;  // the stream to open next
  std::unique_ptr<StreamDecodeReader> current_;
  std::vector<std::uint8_t> whole_;  // a stream that could not be opened again, read whole
  std::size_t wholeAt_ = 0;
  bool joinPending_ = false;  // the line feed before the current stream is still to come
};

}  // namespace Core
