/*
 * Classifies bytes through a 256-entry table and finds where literal strings and inline image data
 * end by walking the raw bytes between two pointers. Inline data are first cut where the image's
 * dictionary puts their end, and that place is accepted when "EI" follows it; otherwise ScanToEI
 * searches for the "EI" itself. The dictionary's word comes as an argument or from a hint kept per
 * thread, which must be set before the scan it is meant for.
 */
#include "core/parsers/content_lexing.h"

#include <array>

#include "core/parsers/content_diagnostics.h"

namespace Core {

namespace {

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  // The order matters: delimiters overwrite the regular class, while digits and hex letters add
  // bits to it, so '7' ends as 16 + 2 + 8 = 26 and '(' as 4 alone. Bytes above 0x7E stay kOther.
  std::array<std::uint8_t, 256> classes{};
  for (int c : {0x00, 0x09, 0x0A, 0x0C, 0x0D, 0x20}) classes[c] = ContentLexing::kWhite;
  for (int c = 0x21; c <= 0x7E; ++c) classes[c] = ContentLexing::kRegular;
  for (int c : {'(', ')', '<', '>', '[', ']', '/', '%'}) classes[c] = ContentLexing::kDelimiter;
  for (int c = '0'; c <= '9'; ++c) classes[c] |= ContentLexing::kDigit | ContentLexing::kHex;
  for (int c = 'A'; c <= 'F'; ++c) classes[c] |= ContentLexing::kHex;
  for (int c = 'a'; c <= 'f'; ++c) classes[c] |= ContentLexing::kHex;
  return classes;
}

constexpr auto kClassTable = MakeClasses();

// White space as the end of inline data sees it: the lexer's set plus vertical tab.
bool IsDataWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == 0x0B || c == '\f' || c == '\r'; }

}  // namespace

// A plain array cannot be initialised from a std::array, so the macros spell out all 256 elements,
// sixteen rows of sixteen.
const std::uint8_t ContentLexing::kClasses[256] = {
#define KELO_ROW(i) kClassTable[i], kClassTable[i + 1], kClassTable[i + 2], kClassTable[i + 3]
#define KELO_ROW16(i) KELO_ROW(i), KELO_ROW(i + 4), KELO_ROW(i + 8), KELO_ROW(i + 12)
    KELO_ROW16(0),   KELO_ROW16(16),  KELO_ROW16(32),  KELO_ROW16(48),  KELO_ROW16(64),  KELO_ROW16(80),
    KELO_ROW16(96),  KELO_ROW16(112), KELO_ROW16(128), KELO_ROW16(144), KELO_ROW16(160), KELO_ROW16(176),
    KELO_ROW16(192), KELO_ROW16(208), KELO_ROW16(224), KELO_ROW16(240),
#undef KELO_ROW16
#undef KELO_ROW
};

ContentLexing::Scan ContentLexing::ScanLiteral(const unsigned char* p, const unsigned char* end,
                                               ContentDiagnostics* diagnostics) {
  const unsigned char* open = p - 1;
  int depth = 1;
  bool tooDeep = false;
  while (p < end) {
    const unsigned char c = *p++;
    if (c == '\\') {
      // Whatever follows a backslash is part of the string (an unknown escape keeps the byte).
      if (p < end) ++p;
    } else if (c == '(') {
      // The scan goes on past the limit, since the matching parenthesis is still needed to know
      // where the next token starts.
      if (++depth > kMaxNesting) tooDeep = true;
    } else if (c == ')') {
      if (--depth == 0) {
        if (tooDeep && diagnostics) diagnostics->Report("literal string nested too deeply", open);
        return {p, !tooDeep};
      }
    }
  }
  if (diagnostics)
    diagnostics->Report(tooDeep ? "literal string nested too deeply" : "unterminated literal string", open);
  return {end, false};
}

namespace {

// Stays in force until the next SetInlineHint on the thread, so one image's hint also governs the
// next unless it is replaced.
thread_local ContentLexing::InlineDataEnd t_inlineHint;

}  // namespace

void ContentLexing::SetInlineHint(const InlineDataEnd& known) { t_inlineHint = known; }

const unsigned char* ContentLexing::ScanInlineData(const unsigned char* p, const unsigned char* end,
                                                   const unsigned char** dataStart) {
  return ScanInlineData(p, end, dataStart, t_inlineHint, false);
}

const unsigned char* ContentLexing::ScanToEI(const unsigned char* p, const unsigned char* end,
                                             const unsigned char** dataStart) {
  const unsigned char* start = p + 1;
  if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') start = p + 2;
  // The end of the input counts as white space after "EI".
  const auto whiteAt = [end](const unsigned char* q) { return q >= end || IsDataWhite(*q); };
  const auto eiAt = [end](const unsigned char* q) { return end - q >= 2 && q[0] == 'E' && q[1] == 'I'; };
  const unsigned char* q = p;
  for (; q < end; ++q) {
    // Here "EI" needs no white space before it: the bytes " abEI " after "ID" yield "ab".
    if (eiAt(q) && whiteAt(q + 2)) break;
    if (q[0] == '\r' && end - q >= 2 && q[1] == '\n') {
      if (eiAt(q + 2)) break;
      continue;
    }
    // Stopping on the white byte itself keeps the separator before "EI" out of the data.
    if ((q[0] == '\r' || q[0] == '\n' || q[0] == ' ') && eiAt(q + 1) && whiteAt(q + 3)) break;
  }
  *dataStart = start < q ? start : q;
  return q;
}

const unsigned char* ContentLexing::ScanInlineData(const unsigned char* p, const unsigned char* end,
                                                   const unsigned char** dataStart, const InlineDataEnd& known,
                                                   bool more) {
  const unsigned char* start = p + 1;
  if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') start = p + 2;
  const unsigned char* close = nullptr;
  if (start <= end) {
    // A length that reaches past the end is not used: with 10 bytes left, 12 leaves close null,
    // while 10 is taken.
    if (known.kind == InlineDataEnd::kLength && known.length >= 0 && known.length <= end - start) {
      close = start + known.length;
    } else if (known.kind == InlineDataEnd::kAscii85 || known.kind == InlineDataEnd::kAsciiHex) {
      for (const unsigned char* q = start; q < end; ++q) {
        if (known.kind == InlineDataEnd::kAsciiHex ? *q == '>' : (*q == '~' && end - q >= 2 && q[1] == '>')) {
          close = q + (known.kind == InlineDataEnd::kAsciiHex ? 1 : 2);
          break;
        }
      }
    }
  }
  if (!close && more && known.kind != InlineDataEnd::kUnknown) {
    // The end lies past this block: read again with more of the input.
    *dataStart = start <= end ? start : end;
    return end;
  }
  if (close) {
    // The dictionary's end holds when "EI" follows it after white space (or at once), the "EI"
    // itself followed by white space, a delimiter or the end.
    const unsigned char* q = close;
    while (q < end && IsWhite(*q)) ++q;
    if (end - q >= 2 && q[0] == 'E' && q[1] == 'I' && (q + 2 == end || (kClasses[q[2]] & (kWhite | kDelimiter)))) {
      *dataStart = start;
      return close;
    }
    // Too close to the end of this block to tell.
    if (more && end - q < 3) {
      *dataStart = start;
      return end;
    }
  }
  return ScanToEI(p, end, dataStart);
}

}  // namespace Core
