#pragma once
// The hand-written lexer of page content: the token kinds and rules of the content grammar,
// over a byte-class table, with no allocation per token. White space and comments are skipped
// here; a byte that starts no token is reported and skipped.

#include <cstdint>
#include <string_view>

namespace Core {

class ContentDiagnostics;

class ContentTokenSource {
 public:
  // Token type of the end of the input (the runtime's EOF code).
  static constexpr std::uint32_t kEof = 0xFFFFFFFFu;

  ContentTokenSource(const unsigned char* begin, const unsigned char* end, ContentDiagnostics* diagnostics)
      : p_(begin), end_(end), diagnostics_(diagnostics) {}

  // The next token: its type and the bytes it covers, [start, stop] inclusive as the runtime
  // counts them (the end of the input gives kEof with start = stop + 1 = end).
  void Next(std::uint32_t& type, const unsigned char*& start, const unsigned char*& stop);
  // Goes on lexing at `p` (within the input), past what it had reached.
  void ResumeAt(const unsigned char* p) { p_ = p < end_ ? p : end_; }

  // The generated parser's code of a keyword ("w", "BDC", "[" ...); 0 for other text.
  static std::uint32_t KeywordType(std::string_view keyword);

 private:
  bool Keyword(std::uint32_t& type);
  void Error(const char* what, const unsigned char* at, const unsigned char* resume);

  const unsigned char* p_;
  const unsigned char* end_;
  ContentDiagnostics* diagnostics_;
};

}  // namespace Core
