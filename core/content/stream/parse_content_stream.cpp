#include "core/content/stream/parse_content_stream.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/content_stream_reader.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/parsers/content_input_blocks.h"
#include "core/parsers/content_stream_parser.h"

namespace Core {

namespace {

void AppendStream(std::string& content, PDFObjectStream& stream, PDFFile* file) {
  // Streams are joined by a line break; an empty one adds none.
  const std::size_t before = content.size();
  if (!content.empty()) content.push_back('\n');
  const std::size_t start = content.size();
  if (file) {
    // Read under the file's lock: pages drawn on several threads may share the stream.
    file->AppendDecodedData(stream, content);
  } else if (stream.HasData()) {
    const auto& data = stream.GetBuffer();
    content.append(reinterpret_cast<const char*>(data.data()), data.size());
  }
  if (content.size() == start) content.resize(before);
}

}  // namespace

std::string GatherContent(const PDFObject& contents, PDFFile* file) {
  std::string content;
  const PDFObject* resolved = contents.Resolve(file);
  if (!resolved) return content;
  if (resolved->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*resolved);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* item = array.Get(i);
      if (!item || item->GetType() != EPOT_Reference || !file) continue;
      PDFObjectStream* stream = file->Load_Source_Stream(static_cast<const PDFObjectReference&>(*item));
      if (stream) AppendStream(content, *stream, file);
    }
  } else if (resolved->GetType() == EPOT_Stream) {
    AppendStream(content, const_cast<PDFObjectStream&>(static_cast<const PDFObjectStream&>(*resolved)), file);
  }
  return content;
}

namespace {

// Parses the content as it is decoded, once: its decoded bytes are never held whole, only the
// parser's window over them. The page's decoding limit counts the content's size from the start,
// as it is learned (by reading the content through once more) only when the limit is reached.
// False, with nothing appended, when a stream gave bytes and then failed to decode: gathered
// whole, such a stream gives nothing.
bool ParseAsDecoded(PageElementSequence& target, const PDFObject& contents, PDFFile& file, PageRepository& resources) {
  std::unique_ptr<ContentStreamReader> reader = ContentStreamReader::Open(contents, file);
  if (!reader) return false;
  const std::size_t before = target.GetCount();
  {
    PageDecodingLimit::Scope budget([&contents, &file] {
      const std::unique_ptr<ContentStreamReader> survey = ContentStreamReader::Survey(contents, file);
      return survey ? survey->Size() : std::size_t{0};
    });
    PageElementSequenceBuilder builder(target, resources);
    ContentStreamParser::Options options;
    options.blockBytes = kParseWindowBytes;
    ContentStreamParser::Parse(*reader, builder, options);
    if (reader->Ended()) budget.SetSize(reader->Given());
    if (!reader->Damaged()) {
      builder.Finish();
      budget.Finish();
      return true;
    }
  }
  while (target.GetCount() > before) target.Remove(target.GetChild(target.GetCount() - 1));
  return false;
}

}  // namespace

void ParseContentStream(PageElementSequence& target, const PDFObject& contents, PageRepository& resources) {
  PDFFile* file = resources.GetFile();
  bool large = false;
  try {
    large = file && StoredContentBytes(contents, file) > kStreamedStoredBytes;
  } catch (const std::exception&) {
    // Content that cannot be weighed is gathered, which reports what is wrong with it.
  }
  if (large && ParseAsDecoded(target, contents, *file, resources)) return;
  ParseContentBytes(target, GatherContent(contents, file), resources);
}

namespace {

// Sets a builder up for pieces when a sink is given.
struct TextPieces {
  std::size_t limit = 0;
  PageElementSequenceBuilder::PieceSink sink;

  void SetUp(PageElementSequenceBuilder& builder) const {
    if (sink) builder.SetPieces(limit, sink);
  }
};

void ParseBytes(PageElementSequence& target, std::string_view content, PageRepository& resources, bool textOnly,
                const TextPieces& pieces = {}) {
  if (content.empty()) return;
  PageDecodingLimit::Scope budget(content.size());
  PageElementSequenceBuilder builder(target, resources);
  if (textOnly) builder.LeavePaintedPathsOut();
  pieces.SetUp(builder);
  ContentStreamParser::Parse(content, builder);
  builder.Finish();
  budget.Finish();
}

}  // namespace

void ParseContentBytes(PageElementSequence& target, std::string_view content, PageRepository& resources) {
  ParseBytes(target, content, resources, false);
}

namespace {

void ParseText(PageElementSequence& target, const PDFObject& contents, PageRepository& resources,
               const TextPieces& pieces) {
  PDFFile* file = resources.GetFile();
  // Content no larger than one block of the parser's input is kept as the survey decodes it and
  // parsed whole, which is fastest and holds no more; larger content is read a block at a time
  // (decoded twice: once for its size, once to parse), so that the decoded content of a page of
  // vector art is never held whole either.
  constexpr std::size_t kWholeBytes = ContentInputBlocks::kBlockBytes;
  std::string whole;
  bool keep = true;
  const auto look = [&](std::span<const std::uint8_t> bytes) {
    if (!keep) return;
    if (whole.size() + bytes.size() > kWholeBytes) {
      keep = false;
      std::string().swap(whole);
      return;
    }
    whole.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  std::unique_ptr<ContentStreamReader> reader = file ? ContentStreamReader::Survey(contents, *file, look) : nullptr;
  if (!reader) {
    ParseBytes(target, GatherContent(contents, file), resources, true, pieces);
    return;
  }
  if (reader->Size() == 0) return;
  // A stream whose decoding failed (past its ceiling) was shown and gives nothing: the kept bytes
  // are the content's only when they are as many as the reader gives.
  if (keep && whole.size() == reader->Size()) {
    ParseBytes(target, whole, resources, true, pieces);
    return;
  }
  whole.clear();
  reader->Restart();
  PageDecodingLimit::Scope budget(reader->Size());
  PageElementSequenceBuilder builder(target, resources);
  builder.LeavePaintedPathsOut();
  pieces.SetUp(builder);
  ContentStreamParser::Parse(*reader, builder);
  builder.Finish();
  budget.Finish();
}

}  // namespace

void ParseContentText(PageElementSequence& target, const PDFObject& contents, PageRepository& resources) {
  ParseText(target, contents, resources, {});
}

void ParseContentTextInPieces(const PDFObject& contents, PageRepository& resources, std::size_t limit,
                              const std::function<void(PageElementSequence& piece)>& piece) {
  PageElementSequence unused;
  ParseText(unused, contents, resources, {std::max<std::size_t>(limit, 1), piece});
}

std::size_t StoredContentBytes(const PDFObject& contents, PDFFile* file) {
  const auto length = [](const PDFObject* object) -> std::size_t {
    if (!object || object->GetType() != EPOT_Stream) return 0;
    const auto& stream = static_cast<const PDFObjectStream&>(*object);
    return stream.GetLength() > 0 ? static_cast<std::size_t>(stream.GetLength()) : 0;
  };
  const PDFObject* resolved = contents.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return length(resolved);
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  std::size_t total = 0;
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* item = array.Get(i);
    if (item && item->GetType() == EPOT_Reference) total += length(item->Resolve(file));
  }
  return total;
}

bool IsContentEmpty(const PDFObject& contents, PDFFile* file) {
  const PDFObject* resolved = contents.Resolve(file);
  if (!resolved) return true;
  if (resolved->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*resolved);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* item = array.Get(i);
      if (!item || item->GetType() != EPOT_Reference || !file) continue;
      PDFObjectStream* stream = file->Load_Source_Stream(static_cast<const PDFObjectReference&>(*item));
      if (stream && !stream->IsEmpty(file)) return false;
    }
    return true;
  }
  if (resolved->GetType() == EPOT_Stream) return static_cast<const PDFObjectStream&>(*resolved).IsEmpty(file);
  return true;
}

}  // namespace Core
