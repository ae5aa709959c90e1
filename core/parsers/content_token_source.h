#pragma once
// The hand-written lexer of page content: the token kinds and rules of the content grammar,
// over a byte-class table, with no allocation per token. White space and comments are skipped
// here; a byte that starts no token is reported and skipped.
//
// The input is either one buffer or a series of blocks (Input): a token that reaches the end of a
// block, or ends there with the next block to come, is lexed again in a block that starts with
// it, so tokens are cut exactly as in one buffer; what the lexer reported of the token meanwhile
// is dropped with it.

#include <cstdint>
#include <string_view>

#include "core/parsers/inline_image_shape.h"

namespace Core {

class ContentDiagnostics;

class ContentTokenSource {
 public:
  // Token type of the end of the input (the runtime's EOF code).
  static constexpr std::uint32_t kEof = 0xFFFFFFFFu;

  class Input {
   public:
    virtual ~Input() = default;
    // Makes a new block that starts with the bytes [from, end) of the current one and holds more
    // bytes after them; sets `begin` and `end` to the new block and `from` to its start. False at
    // the end of the input (nothing changes then).
    virtual bool Extend(const unsigned char*& from, const unsigned char*& begin, const unsigned char*& end) = 0;

   protected:
    Input() = default;
    Input(const Input&) = default;
    Input& operator=(const Input&) = default;
  };

  ContentTokenSource(const unsigned char* begin, const unsigned char* end, ContentDiagnostics* diagnostics)
      : p_(begin), begin_(begin), end_(end), diagnostics_(diagnostics) {}
  // Reads the blocks of `input`, the first one at once.
  ContentTokenSource(Input& input, ContentDiagnostics* diagnostics);

  // The next token: its type and the bytes it covers, [start, stop] inclusive as the runtime
  // counts them (the end of the input gives kEof with start = stop + 1 = end).
  void Next(std::uint32_t& type, const unsigned char*& start, const unsigned char*& stop);
  // Goes on lexing at `p` (within the input), past what it had reached.
  void ResumeAt(const unsigned char* p) { p_ = p < end_ ? p : end_; }
  // The bytes the last token was cut from: the whole input, or the block it lies in.
  const unsigned char* Begin() const { return begin_; }
  const unsigned char* End() const { return end_; }

  // The generated parser's code of a keyword ("w", "BDC", "[" ...); 0 for other text.
  static std::uint32_t KeywordType(std::string_view keyword);

 private:
  void Lex(std::uint32_t& type, const unsigned char*& start, const unsigned char*& stop);
  // Whether the token just lexed may be cut short by the end of the block: the lexer stopped
  // there or looked past it, or a run of regular bytes after the token reaches it.
  bool Starved(std::uint32_t type) const;
  bool Keyword(std::uint32_t& type);

  void Error(const char* what, const unsigned char* at, const unsigned char* resume);

  const unsigned char* p_;
  const unsigned char* begin_;
  const unsigned char* end_;
  ContentDiagnostics* diagnostics_;
  Input* input_ = nullptr;
  bool more_ = false;  // the input has blocks still to come

  // The inline image being read: where its dictionary says its data end.
  InlineImageShape image_;
};

}  // namespace Core
