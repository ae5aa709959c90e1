// Page content over arbitrary bytes, through both lexers and read in small blocks: faults are
// counted and reported, never a crash, a hang or unbounded memory, and the content read in blocks
// gives the calls and faults of the content in one buffer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "core/codecs/byte_source.h"
#include "core/content/stream/recording_content_adaptor.h"
#include "core/parsers/content_stream_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  Core::ContentStreamParser::Options options;
  std::string whole;
  std::size_t wholeFaults = 0;
  for (const auto lexer :
       {Core::ContentStreamParser::Lexer::HandWritten, Core::ContentStreamParser::Lexer::Generated}) {
    options.lexer = lexer;
    Core::RecordingContentAdaptor adaptor;
    const std::size_t faults = Core::ContentStreamParser::Parse(content, adaptor, options);
    if (lexer == Core::ContentStreamParser::Lexer::HandWritten) {
      whole = adaptor.GetText();
      wholeFaults = faults;
    }
  }
  options.lexer = Core::ContentStreamParser::Lexer::HandWritten;
  // The block size comes from the input, so that blocks end everywhere.
  options.blockBytes = 1 + (size > 0 ? data[0] % 16 : 0);
  Core::MemoryByteSource source(std::span(data, size));
  Core::RecordingContentAdaptor streamed;
  const std::size_t faults = Core::ContentStreamParser::Parse(source, streamed, options);
  if (streamed.GetText() != whole || faults != wholeFaults) std::abort();
  return 0;
}
