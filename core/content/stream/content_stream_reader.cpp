#include "core/content/stream/content_stream_reader.h"

#include <algorithm>
#include <string>

#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/stream_decode_reader.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr std::size_t kBlock = std::size_t{64} << 10;

// The content's streams in order, as GatherContent takes them; false for an array element that
// leads to something other than a stream.
bool ListStreams(const PDFObject& contents, PDFFile& file, std::vector<PDFObjectStream*>& streams) {
  const PDFObject* resolved = contents.Resolve(&file);
  if (!resolved) return true;
  if (resolved->GetType() == EPOT_Stream) {
    streams.push_back(const_cast<PDFObjectStream*>(static_cast<const PDFObjectStream*>(resolved)));
    return true;
  }
  if (resolved->GetType() != EPOT_Array) return true;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* item = array.Get(i);
    if (!item || item->GetType() != EPOT_Reference) continue;
    PDFObject* object = file.LoadObjByRef(static_cast<const PDFObjectReference&>(*item));
    if (!object || object->GetType() != EPOT_Stream) return false;
    streams.push_back(static_cast<PDFObjectStream*>(object));
  }
  return true;
}

}  // namespace

ContentStreamReader::ContentStreamReader(PDFFile& file, std::vector<PDFObjectStream*> streams, std::size_t size)
    : file_(file), streams_(std::move(streams)), size_(size) {}

ContentStreamReader::~ContentStreamReader() = default;

std::unique_ptr<ContentStreamReader> ContentStreamReader::Survey(const PDFObject& contents, PDFFile& file,
                                                                 const Look& look) {
  std::vector<PDFObjectStream*> all;
  if (!ListStreams(contents, file, all)) return nullptr;
  std::vector<PDFObjectStream*> giving;
  std::size_t size = 0;
  std::vector<std::uint8_t> block(kBlock);
  static const std::uint8_t kJoin[1] = {'\n'};
  for (PDFObjectStream* stream : all) {
    std::size_t bytes = 0;
    const auto show = [&](const std::uint8_t* data, std::size_t count) {
      // The join comes before a stream's first byte, and only between streams that give data.
      if (bytes == 0 && !giving.empty() && look) look(std::span(kJoin));
      if (look) look(std::span<const std::uint8_t>(data, count));
      bytes += count;
    };
    bool ok = true;
    if (std::unique_ptr<StreamDecodeReader> reader = file.OpenDecodedReader(*stream)) {
      for (std::size_t got; (got = reader->Read(block.data(), block.size())) > 0;) show(block.data(), got);
      ok = reader->Succeeded();
    } else {
      // Data already in memory, or filters other than Flate: this stream is decoded whole.
      std::string data;
      ok = file.AppendDecodedData(*stream, data);
      if (ok && !data.empty()) show(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    // A stream whose decoding fails gives nothing, as when it is decoded whole.
    if (bytes == 0 || !ok) continue;
    size += bytes + (giving.empty() ? 0 : 1);
    giving.push_back(stream);
  }
  return std::unique_ptr<ContentStreamReader>(new ContentStreamReader(file, std::move(giving), size));
}

std::unique_ptr<ContentStreamReader> ContentStreamReader::Open(const PDFObject& contents, PDFFile& file) {
  std::vector<PDFObjectStream*> all;
  if (!ListStreams(contents, file, all)) return nullptr;
  return std::unique_ptr<ContentStreamReader>(new ContentStreamReader(file, std::move(all), 0));
}

void ContentStreamReader::Restart() {
  next_ = 0;
  current_.reset();
  whole_.clear();
  wholeAt_ = 0;
  joinPending_ = false;
  given_ = 0;
  streamGiven_ = 0;
  streamsGave_ = false;
  holding_ = false;
  ended_ = false;
  damaged_ = false;
}

bool ContentStreamReader::OpenNext() {
  current_.reset();
  whole_.clear();
  wholeAt_ = 0;
  if (next_ >= streams_.size()) return false;
  PDFObjectStream& stream = *streams_[next_];
  joinPending_ = streamsGave_;
  streamGiven_ = 0;
  ++next_;
  current_ = file_.OpenDecodedReader(stream);
  if (!current_) {
    // Loaded by somebody else since the survey: its decoded bytes are read whole.
    std::string data;
    // A stream that fails to decode gives nothing, as when it is gathered.
    if (file_.AppendDecodedData(stream, data)) whole_.assign(data.begin(), data.end());
  }
  return true;
}

std::size_t ContentStreamReader::ReadCurrent(std::uint8_t* out, std::size_t count) {
  std::size_t got = 0;
  if (current_) {
    got = current_->Read(out, count);
    if (got == 0) {
      // Decoded whole, such a stream gives no byte at all.
      if (!current_->Succeeded() && streamGiven_ > 0) damaged_ = true;
      current_.reset();
    }
  } else {
    got = std::min(count, whole_.size() - wholeAt_);
    std::copy_n(whole_.begin() + static_cast<std::ptrdiff_t>(wholeAt_), got, out);
    wholeAt_ += got;
  }
  streamGiven_ += got;
  streamsGave_ = streamsGave_ || got > 0;
  return got;
}

std::size_t ContentStreamReader::Read(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (holding_) {
      out[done++] = held_;
      holding_ = false;
      continue;
    }
    if (!current_ && wholeAt_ >= whole_.size() && !OpenNext()) break;
    if (joinPending_) {
      // The join goes before the stream's first byte, and not at all when it gives none.
      if (ReadCurrent(&held_, 1) == 0) continue;
      joinPending_ = false;
      holding_ = true;
      out[done++] = '\n';
      continue;
    }
    done += ReadCurrent(out + done, count - done);
  }
  given_ += done;
  if (done == 0 && count > 0) ended_ = true;
  return done;
}

}  // namespace Core
