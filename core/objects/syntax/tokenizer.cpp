#include "core/objects/syntax/tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/token_keywords.h"
#include "core/objects/syntax/tokenizer_chars.h"

namespace Core {

namespace {

using namespace TokenChars;

constexpr const char* kTryLoadToken = "Core::CToken::Try_Load_Token";
constexpr const char* kLoadTokenInt = "Core::CToken::Load_Token_Int";
constexpr const char* kKeywordConstructor = "Core::CToken_Keyword::CToken_Keyword";

// Numbers are collected in a fixed buffer; reaching this many characters is an error.
constexpr int kNumberLimit = 32;
constexpr int kIntegerLimit = 16;
// A bare word longer than the longest keyword cannot be one; only its length is tracked then.
constexpr int kKeywordBuffer = 16;

const char* UnexpectedMessage(const ScannedToken& token) {
  switch (token.type) {
    case ETT_Bool: return token.boolValue ? "Unexpected token true" : "Unexpected token false";
    case ETT_Int: return "Unexpected token Int";
    case ETT_Real: return "Unexpected token Real";
    case ETT_Literal_String: return "Unexpected token )";
    case ETT_Hex_String: return "Unexpected token hex";
    case ETT_Name: return "Unexpected token name";
    case ETT_Null: return "Unexpected token null";
    case ETT_Array_Begin: return "Unexpected token [";
    case ETT_Array_End: return "Unexpected token ]";
    case ETT_Dictionary_Begin: return "Unexpected token <";
    case ETT_Dictionary_End: return "Unexpected token >";
    case ETT_R: return "Unexpected token R";
    case ETT_EOF: return "Unexpected token EOF";
    default: return "Unexpected token";
  }
}

// The expected-type check, made once the token's type is known.
inline void CheckExpected(std::int32_t expected, const ScannedToken& token) {
  if (expected == ETT_Any || expected == token.type) return;
  if (token.type == ETT_Keyword)
    KELO_CORE_THROW(CToken_Exception, TokenError::Unrecognised, kTryLoadToken, "Unknown keyword");
  KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kTryLoadToken, UnexpectedMessage(token));
}

// True when the next byte is really data; PeekChar answers 0xFF both for a 0xFF byte and at
// the end, so the buffer is asked only in that rare case.
inline bool HasByte(InputBuffer& input, std::uint8_t peeked) { return peeked != 0xFF || !input.IsEnd(); }

// Consumes as much of `rest` as the input matches; answers how many bytes matched.
inline std::size_t MatchRest(InputBuffer& input, std::string_view rest) {
  std::size_t matched = 0;
  while (matched < rest.size() && input.PeekChar() == static_cast<std::uint8_t>(rest[matched])) {
    input.Skip(1);
    ++matched;
  }
  return matched;
}

// Collects the bytes of a string or name in runs, so that a byte costs a store, not a call.
class ByteSink {
 public:
  ByteSink(std::string& out, bool keep) : out_(out), keep_(keep) {
    if (keep_) out_.clear();
  }
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  void Put(std::uint8_t c) {
    if (!keep_) return;
    if (fill_ == sizeof run_) Flush();
    run_[fill_++] = static_cast<char>(c);
  }
  // Must be called once the token is complete.
  void Finish() { Flush(); }

 private:
  void Flush() {
    out_.append(run_, fill_);
    fill_ = 0;
  }

  std::string& out_;
  bool keep_;
  std::size_t fill_ = 0;
  char run_[256];
};

// Decimal text (an optional leading "-", then digits) as a 64-bit integer; values beyond the
// range saturate. "-" alone and the empty text give 0.
std::int64_t IntegerValue(const char* text, int length) {
  int i = 0;
  const bool negative = length > 0 && text[0] == '-';
  if (negative) i = 1;
  constexpr std::uint64_t kMagnitudeLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t magnitude = 0;
  // Up to 18 digits cannot leave the range; only longer texts need the checked path.
  const int plainEnd = std::min(length, i + 18);
  for (; i < plainEnd; ++i) magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
  for (; i < length; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (magnitude > (kMagnitudeLimit - digit) / 10) {
      magnitude = kMagnitudeLimit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (negative)
    return magnitude >= kMagnitudeLimit ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
  return magnitude >= kMagnitudeLimit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

// Real value of a number text in double precision: the integer digits weighted by powers of 10
// formed by repeated multiplication from the last integer digit leftwards, the fraction digits
// by powers of 0.1 formed the same way, the sum negated after a leading "-".
float RealValue(const char* text, int length) {
  int begin = 0;
  const bool negative = length > 0 && text[0] == '-';
  if (negative) begin = 1;
  int point = begin;
  while (point < length && text[point] != '.') ++point;

  double integer = 0.0;
  double power = 1.0;
  for (int k = point - 1; k >= begin; --k) {
    integer += (text[k] - '0') * power;
    power *= 10.0;
  }
  double fraction = 0.0;
  power = 0.1;
  for (int k = point + 1; k < length; ++k) {
    fraction += (text[k] - '0') * power;
    power *= 0.1;
  }
  const double value = integer + fraction;
  return static_cast<float>(negative ? -value : value);
}

void ScanNumber(InputBuffer& input, char* text, int length, bool point, ScannedToken& token) {
  for (;;) {
    const std::uint8_t c = input.PeekChar();
    if (c == '.') {
      if (point) KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kTryLoadToken, "Invalid token");
      point = true;
    } else if (!IsDigit(c)) {
      break;
    }
    if (length == kNumberLimit - 1)
      KELO_CORE_THROW(CToken_Exception, TokenError::TooLong, kTryLoadToken, "Token too long");
    text[length++] = static_cast<char>(c);
    input.Skip(1);
  }
  if (point) {
    token.type = ETT_Real;
    token.realValue = RealValue(text, length);
    // Correctly rounded, so that the digits a double is written with read back as that double.
    double asRead = 0.0;
    const auto parsed = std::from_chars(text, text + length, asRead);
    if (parsed.ec == std::errc() && parsed.ptr == text + length) {
      token.realAsRead = asRead;
    } else {
      token.realAsRead.reset();
    }
  } else {
    token.type = ETT_Int;
    token.intValue = IntegerValue(text, length);
  }
}

// After "(": bytes up to the balancing ")", escapes resolved.
void ScanLiteralString(InputBuffer& input, ScannedToken& token, bool keep) {
  ByteSink out(token.bytes, keep);
  std::int64_t depth = 1;
  for (;;) {
    std::uint8_t c = input.PeekChar();
    if (!HasByte(input, c))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kTryLoadToken, "Buffer is empty");
    input.Skip(1);
    if (c == ')') {
      if (--depth == 0) {
        out.Finish();
        return;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == '\\') {
      c = input.GetChar();
      switch (c) {
        case 'n':
        case '\n': c = 0x0A; break;
        case 'r': c = 0x0D; break;
        case 't': c = 0x09; break;
        case 'b': c = 0x08; break;
        case 'f': c = 0x0C; break;
        case '\r':
          // A line break after a backslash continues the string without a byte.
          if (input.PeekChar() == '\n') input.Skip(1);
          continue;
        default:
          if (c >= '0' && c <= '7') {
            unsigned value = c - '0';
            for (int more = 0; more < 2; ++more) {
              const std::uint8_t next = input.PeekChar();
              if (next < '0' || next > '7') break;
              value = value * 8 + (next - '0');
              input.Skip(1);
            }
            c = static_cast<std::uint8_t>(value & 0xFF);
          }
          // "(", ")", "\" and every other byte stand for themselves.
          break;
      }
    }
    out.Put(c);
  }
}

// After "<": hexadecimal digits up to ">", decoded in pairs; a last single digit is padded with 0.
void ScanHexString(InputBuffer& input, ScannedToken& token, bool keep) {
  ByteSink out(token.bytes, keep);
  int high = -1;
  for (;;) {
    const std::uint8_t c = input.PeekChar();
    if (!HasByte(input, c))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kTryLoadToken, "Buffer is empty");
    input.Skip(1);
    if (IsHexDigit(c)) {
      if (high < 0) {
        high = HexValue(c);
      } else {
        out.Put(static_cast<std::uint8_t>((high << 4) | HexValue(c)));
        high = -1;
      }
    } else if (c == '>') {
      break;
    } else if (!IsWhite(c)) {
      KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kTryLoadToken, "Invalid hex string data");
    }
  }
  if (high >= 0) out.Put(static_cast<std::uint8_t>(high << 4));
  out.Finish();
}

// The two bytes after "#" in a name, decoded as a hexadecimal text: a ">" that opens the pair
// ends it, other non-digits are skipped, a single digit is padded with 0. Only a result of
// exactly one byte is stored.
inline bool DecodeNameEscape(std::uint8_t first, std::uint8_t second, char& out) {
  if (first == '>') return false;
  int digits[2];
  int count = 0;
  for (const std::uint8_t c : {first, second}) {
    if (IsHexDigit(c)) digits[count++] = HexValue(c);
  }
  if (count == 0) return false;
  out = static_cast<char>(count == 2 ? (digits[0] << 4) | digits[1] : digits[0] << 4);
  return true;
}

// After "/": bytes up to a name terminator or the end of the data, "#xx" resolved.
void ScanName(InputBuffer& input, ScannedToken& token, bool keep) {
  ByteSink out(token.bytes, keep);
  for (;;) {
    const std::uint8_t c = input.PeekChar();
    if (c == 0xFF) {
      if (input.IsEnd()) break;
    } else if (IsTerminator(c)) {
      break;
    }
    input.Skip(1);
    if (c == '#') {
      // An escape takes only the bytes that belong to the name: a "#" before the name's end, or
      // before a single digit and its end, does not swallow the token that follows.
      const std::uint8_t first = input.PeekChar();
      if (IsTerminator(first) || (first == 0xFF && input.IsEnd())) continue;
      input.Skip(1);
      std::uint8_t second = input.PeekChar();
      if (IsTerminator(second) || (second == 0xFF && input.IsEnd())) {
        second = '0';
      } else {
        input.Skip(1);
      }
      char decoded;
      if (DecodeNameEscape(first, second, decoded)) out.Put(static_cast<std::uint8_t>(decoded));
    } else {
      out.Put(c);
    }
  }
  out.Finish();
}

// A bare word of keyword characters, of which `prefix` has already been consumed.
void ScanKeyword(InputBuffer& input, std::string_view prefix, ScannedToken& token) {
  char text[kKeywordBuffer];
  std::size_t length = prefix.size();
  if (length > 0) std::memcpy(text, prefix.data(), length);
  for (;;) {
    const std::uint8_t c = input.PeekChar();
    if (!IsKeywordChar(c)) break;
    if (length < kKeywordBuffer) text[length] = static_cast<char>(c);
    ++length;
    input.Skip(1);
  }
  const std::int32_t code = length <= kKeywordBuffer ? FindKeyword(std::string_view(text, length)) : 0;
  if (code == 0) KELO_CORE_THROW(CToken_Exception, TokenError::UnknownKeyword, kKeywordConstructor, "Unknown Keyword");
  token.type = ETT_Keyword;
  token.keyword = code;
}

// "t", "f" or "n" has been seen: the literal when the word completes it, otherwise a bare word.
void ScanLiteralOrKeyword(InputBuffer& input, std::string_view literal, ScannedToken& token) {
  input.Skip(1);
  const std::size_t matched = 1 + MatchRest(input, literal.substr(1));
  if (matched == literal.size()) {
    // A letter right after the literal is not examined: it starts the next token.
    if (literal[0] == 'n') {
      token.type = ETT_Null;
    } else {
      token.type = ETT_Bool;
      token.boolValue = literal[0] == 't';
    }
    return;
  }
  // Every byte matched so far is a letter, so the word simply goes on from here.
  ScanKeyword(input, literal.substr(0, matched), token);
}

// After "%": up to (not including) the next carriage return or line feed.
void SkipComment(InputBuffer& input) {
  for (;;) {
    const std::uint8_t c = input.PeekChar();
    if (!HasByte(input, c))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kTryLoadToken, "Buffer is empty");
    if (c == '\r' || c == '\n') return;
    input.Skip(1);
  }
}

}  // namespace

bool Tokenizer::Next(InputBuffer& input, std::int32_t expected, ScannedToken& token, bool keepBytes) {
  // A comment is dropped and the next token read in its place: a loop, not a recursion, so
  // that a long run of comment lines costs no stack.
  for (;;) {
    if (IsExhausted(input))
      KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kTryLoadToken, "Buffer is empty");
    std::uint8_t c = input.PeekChar();
    while (IsWhite(c)) {
      input.Skip(1);
      c = input.PeekChar();
    }
    if (IsExhausted(input)) return false;

    char number[kNumberLimit];
    switch (c) {
      case '%':
        input.Skip(1);
        // The bytes of "%EOF" that match are no line break, so a comment may start after them.
        if (MatchRest(input, "%EOF") == 4) {
          token.type = ETT_EOF;
          CheckExpected(expected, token);
          return true;
        }
        SkipComment(input);
        if (expected != ETT_Any && expected != ETT_Comment) {
          KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kTryLoadToken, "Unexpected token comment");
        }
        continue;
      case '(':
        input.Skip(1);
        ScanLiteralString(input, token, keepBytes);
        token.type = ETT_Literal_String;
        break;
      case '+':
        input.Skip(1);
        ScanNumber(input, number, 0, false, token);
        break;
      case '-':
      case '.':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        number[0] = static_cast<char>(c);
        input.Skip(1);
        ScanNumber(input, number, 1, c == '.', token);
        break;
      case '/':
        input.Skip(1);
        ScanName(input, token, keepBytes);
        token.type = ETT_Name;
        break;
      case '<':
        input.Skip(1);
        if (input.PeekChar() == '<') {
          input.Skip(1);
          token.type = ETT_Dictionary_Begin;
        } else {
          ScanHexString(input, token, keepBytes);
          token.type = ETT_Hex_String;
        }
        break;
      case '>':
        input.Skip(1);
        if (input.PeekChar() != '>')
          KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kTryLoadToken, "Unexpected token >");
        input.Skip(1);
        token.type = ETT_Dictionary_End;
        break;
      case '[':
        input.Skip(1);
        token.type = ETT_Array_Begin;
        break;
      case ']':
        input.Skip(1);
        token.type = ETT_Array_End;
        break;
      case 'R':
        input.Skip(1);
        if (IsLetter(input.PeekChar())) {
          ScanKeyword(input, "R", token);
        } else {
          token.type = ETT_R;
        }
        break;
      case 't': ScanLiteralOrKeyword(input, "true", token); break;
      case 'f': ScanLiteralOrKeyword(input, "false", token); break;
      case 'n': ScanLiteralOrKeyword(input, "null", token); break;
      default:
        if (!IsLetter(c) && c != '"' && c != '\'')
          KELO_CORE_THROW(CToken_Exception, TokenError::Unrecognised, kTryLoadToken, "Unknown state");
        ScanKeyword(input, {}, token);
        break;
    }
    CheckExpected(expected, token);
    return true;
  }
}

bool Tokenizer::Peek(InputBuffer& input, std::int32_t type, std::int32_t keyword) {
  // Reading would raise "Buffer is empty"; an exhausted buffer may also no longer know its
  // position, so none is saved.
  if (IsExhausted(input)) return false;
  ScannedToken token;
  bool found = false;
  input.PushPosition();
  try {
    found = Next(input, ETT_Any, token, false);
  } catch (const CCore_Exception&) {
    found = false;
  }
  input.PopPosition();
  if (!found) return false;
  if (type == ETT_Keyword && token.type == ETT_Keyword) return keyword == EKW_Any || token.keyword == keyword;
  return token.type == type;
}

bool Tokenizer::PassKeyword(InputBuffer& input, std::int32_t keyword) {
  ScannedToken token;
  try {
    if (!Next(input, ETT_Any, token, false)) return false;
  } catch (const CCore_Exception&) {
    return false;
  }
  return token.type == ETT_Keyword && token.keyword == keyword;
}

bool Tokenizer::ReadInteger(InputBuffer& input, std::int64_t& value) {
  if (IsExhausted(input))
    KELO_CORE_THROW(CToken_Exception, TokenError::UnexpectedEnd, kLoadTokenInt, "Buffer is empty");
  std::uint8_t c;
  for (;;) {
    c = input.PeekChar();
    if (!HasByte(input, c)) return false;
    input.Skip(1);
    if (c == '%') {
      // A comment stands where white space may (one office suite writes one before every
      // object, at the offset its table gives).
      for (c = input.PeekChar(); c != '\r' && c != '\n'; c = input.PeekChar()) {
        if (!HasByte(input, c)) return false;
        input.Skip(1);
      }
      continue;
    }
    if (!IsWhite(c)) break;
  }
  char text[kIntegerLimit];
  int length = 0;
  if (c == '-' || IsDigit(c)) {
    text[length++] = static_cast<char>(c);
  } else if (c != '+') {
    return false;
  }
  for (;;) {
    c = input.GetChar();
    if (!IsDigit(c)) break;
    if (length == kIntegerLimit - 1)
      KELO_CORE_THROW(CToken_Exception, TokenError::TooLong, kLoadTokenInt, "Token too long");
    text[length++] = static_cast<char>(c);
  }
  if (c == '.') return false;
  value = IntegerValue(text, length);
  return true;
}

std::int64_t Tokenizer::FindStreamEnd(InputBuffer& input) {
  // Every start position p is followed at once; a start is alive while the bytes since p are
  // white space and comments, in one of two states: between tokens (s0) or inside a comment
  // (s1). Starts that reach the same state at the same byte behave alike from then on, so only
  // the earliest start of each state is kept, and the pass is linear in the data.
  constexpr std::size_t kChunk = 64 * 1024;
  constexpr std::size_t kLookAhead = 16;  // bytes needed past a position: "endstream" and one more
  static constexpr std::string_view kEndstream = "endstream";
  static constexpr std::string_view kEof = "%EOF";

  std::vector<std::uint8_t> window(kChunk + kLookAhead);
  std::size_t have = 0;  // bytes held in the window
  std::int64_t base = 0;  // distance of window[0] from the start
  bool ended = false;

  auto byteAt = [&](std::int64_t at) -> int {
    const std::int64_t offset = at - base;
    return offset < static_cast<std::int64_t>(have) ? window[static_cast<std::size_t>(offset)] : -1;
  };
  auto matchesAt = [&](std::int64_t at, std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (byteAt(at + static_cast<std::int64_t>(k)) != static_cast<std::uint8_t>(text[k])) return false;
    }
    return true;
  };

  std::int64_t s0 = -1;
  std::int64_t s1 = -1;
  std::int64_t best = -1;
  for (std::int64_t i = 0;; ++i) {
    std::size_t offset = static_cast<std::size_t>(i - base);
    if (!ended && offset + kLookAhead > have) {
      std::memmove(window.data(), window.data() + offset, have - offset);
      base = i;
      have -= offset;
      offset = 0;
      const std::size_t wanted = window.size() - have;
      const std::size_t got = input.Read(window.data() + have, wanted);
      have += got;
      ended = got < wanted;
    }
    if (offset >= have) break;

    if (best < 0 && s0 < 0) s0 = i;
    const std::uint8_t c = window[offset];
    std::int64_t next0 = -1;
    std::int64_t next1 = -1;
    if (s1 >= 0) {
      if (c == '\r' || c == '\n') {
        s0 = s0 < 0 ? s1 : std::min(s0, s1);  // the comment ends; this byte is read between tokens
      } else {
        next1 = s1;
      }
    }
    if (s0 >= 0) {
      if (IsWhite(c)) {
        next0 = s0;
      } else if (c == '%') {
        if (!matchesAt(i + 1, kEof)) next1 = next1 < 0 ? s0 : std::min(next1, s0);
      } else if (c == 'e' && matchesAt(i, kEndstream)) {
        const int after = byteAt(i + static_cast<std::int64_t>(kEndstream.size()));
        if (after < 0 || !IsKeywordChar(static_cast<std::uint8_t>(after))) best = best < 0 ? s0 : std::min(best, s0);
      }
      // Any other byte begins a token that is not endstream: these starts fail.
    }
    s0 = next0;
    s1 = next1;
    if (best >= 0 && (s0 < 0 || s0 > best) && (s1 < 0 || s1 > best)) return best;
  }
  return best;
}

}  // namespace Core
