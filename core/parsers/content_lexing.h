#pragma once
// The byte classes and the two scans of the content lexer that are not plain token rules: a
// literal string (nested parentheses counted, not recursed) and inline image data. The generated
// lexer calls them from its actions and the hand-written token source uses them directly, so both
// cut tokens the same way.

#include <cstddef>
#include <cstdint>

namespace Core {

class ContentDiagnostics;

class ContentLexing {
 public:
  // Deepest nesting of literal strings, arrays, dictionaries and marked content that is parsed;
  // deeper input is reported and skipped.
  static constexpr int kMaxNesting = 256;

  enum ByteClass : std::uint8_t {
    kOther = 0,
    kWhite = 1,  // NUL, tab, LF, FF, CR, space
    kDigit = 2,
    kDelimiter = 4,  // ( ) < > [ ] { } / %
    kHex = 8,
    kRegular = 16,  // 0x21..0x7E other than the delimiters
  };
  static std::uint8_t Class(unsigned char c) { return kClasses[c]; }
  static bool IsWhite(unsigned char c) { return kClasses[c] & kWhite; }
  static bool IsHexDigit(unsigned char c) { return kClasses[c] & kHex; }
  static bool IsNameByte(unsigned char c) { return (kClasses[c] & kRegular) != 0; }

  struct Scan {
    const unsigned char* end;  // where the next token starts
    bool ok;  // false: the token is dropped (reported already)
  };
  // `p` is just after the opening "(". Ends after the matching ")"; a string left open runs to the
  // end of the input and one nested deeper than kMaxNesting is dropped whole, both reported.
  static Scan ScanLiteral(const unsigned char* p, const unsigned char* end, ContentDiagnostics* diagnostics);

  // `p` is just after "ID". The data start one byte later (two after CR LF) and end where the
  // image's dictionary says (the hint set for this thread, below), else before the "EI" that the
  // scan finds; returns that end and sets `dataStart` (never past the end).
  static const unsigned char* ScanInlineData(const unsigned char* p, const unsigned char* end,
                                             const unsigned char** dataStart);

  // What the image's dictionary tells of where its data end: an unfiltered image holds exactly
  // `length` bytes, one whose first filter is ASCII85 ends after "~>", ASCIIHex after ">".
  struct InlineDataEnd {
    enum Kind { kUnknown, kLength, kAscii85, kAsciiHex };
    Kind kind = kUnknown;
    std::int64_t length = 0;
  };
  // The data end where `known` says when white space and "EI" follow there (an "EI" inside the
  // data does not end them); otherwise before the "EI" the scan finds. With `more` (the input
  // goes on past `end`), an end that lies past `end` answers `end`, so the token is read again
  // with more of the input.
  static const unsigned char* ScanInlineData(const unsigned char* p, const unsigned char* end,
                                             const unsigned char** dataStart, const InlineDataEnd& known, bool more);
  // What the three-argument scan takes as the dictionary's word on this thread (the generated
  // lexer's action has no other way to be told).
  static void SetInlineHint(const InlineDataEnd& known);

 private:
  // Before the "EI" that the scan finds.
  static const unsigned char* ScanToEI(const unsigned char* p, const unsigned char* end,
                                       const unsigned char** dataStart);
  static const std::uint8_t kClasses[256];
};

}  // namespace Core
