#pragma once
// Runs the content grammar over one buffer of page content and reports each operator to an
// adaptor. Faults in the content are never exceptions: they are counted, sent to the debug
// channel when one is given, and parsing goes on at the next operator. An exception thrown by the
// adaptor ends the parse and leaves this call.

#include <cstddef>
#include <string_view>

#include "core/parsers/content_diagnostics.h"

namespace Core {

class ContentStreamAdaptor;
class IByteSource;

class ContentStreamParser {
 public:
  enum class Lexer {
    HandWritten,  // the fast token source over the grammar's token rules
    Generated,  // the lexer that ANTLR generates from the grammar
  };

  struct Options {
    // The debug channel; off when null or empty.
    const ContentDiagnostics::Sink* diagnostics = nullptr;
    Lexer lexer = Lexer::HandWritten;
    // Bytes read at a time by a parse of a byte source (0: ContentInputBlocks::kBlockBytes).
    std::size_t blockBytes = 0;
    // When given, receives the most bytes that the blocks of such a parse held at once.
    std::size_t* peakBlockBytes = nullptr;
  };

  // Returns the number of faults found (0 for clean content).
  static std::size_t Parse(std::string_view content, ContentStreamAdaptor& adaptor, const Options& options);
  static std::size_t Parse(std::string_view content, ContentStreamAdaptor& adaptor) {
    return Parse(content, adaptor, Options{});
  }
  // The same over content read from `content` as it comes, in blocks of bounded size
  // (ContentInputBlocks): what the parse holds of the input does not grow with its length, and
  // the operators reach the adaptor exactly as from one buffer of the same bytes. Offsets in the
  // diagnostics count from the first byte read. Always the hand-written lexer.
  static std::size_t Parse(IByteSource& content, ContentStreamAdaptor& adaptor, const Options& options);
  static std::size_t Parse(IByteSource& content, ContentStreamAdaptor& adaptor) {
    return Parse(content, adaptor, Options{});
  }
};

}  // namespace Core
