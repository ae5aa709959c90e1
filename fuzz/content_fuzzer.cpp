// Page content over arbitrary bytes, through both lexers: faults are counted and reported,
// never a crash, a hang or unbounded memory.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/content/stream/recording_content_adaptor.h"
#include "core/parsers/content_stream_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  Core::ContentStreamParser::Options options;
  for (const auto lexer :
       {Core::ContentStreamParser::Lexer::HandWritten, Core::ContentStreamParser::Lexer::Generated}) {
    options.lexer = lexer;
    Core::RecordingContentAdaptor adaptor;
    Core::ContentStreamParser::Parse(content, adaptor, options);
  }
  return 0;
}
