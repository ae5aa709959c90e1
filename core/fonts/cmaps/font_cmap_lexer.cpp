/*
 * Turns CMap text into tokens on demand: each call of Next passes over what is no token, returns
 * one code and leaves a number's value or a name's or string's bytes in members that later tokens
 * overwrite. Two states steer it: outside a block only "begincmap" is a token, and "endcmap"
 * switches back to that state. The scanners look ahead through At, which calls Fill when the
 * wanted byte is not buffered yet. Fill may move the bytes, so positions are kept in cur_ alone.
 * When the input ends inside a string or hex string, the end code is returned, not the partial
 * text.
 */
#include "core/fonts/cmaps/font_cmap_lexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/input_buffer.h"

namespace Core {

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Tab, line feed, form feed, carriage return, space and NUL; not the vertical tab.
bool IsWhite(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }

// Printable ASCII but the delimiters, "!", "#", "~" and space.
constexpr std::array<bool, 256> MakeNameChars() {
  std::array<bool, 256> table{};
  for (int c = 0x21; c <= 0x7E; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c : {'!', '#', '%', '(', ')', '/', '<', '>', '[', ']', '{', '}', '~'}) {
    table[static_cast<unsigned char>(c)] = false;
  }
  return table;
}
constexpr std::array<bool, 256> kNameChars = MakeNameChars();

struct Keyword {
  const char* word;
  std::size_t length;
  int token;
};

// The order is free, since ScanKeyword takes the longest match: "endcidrange" wins over "end".
// Next tries keywords only at b, d, e and u, so a word with another first letter needs its own
// case there.
constexpr Keyword kKeywords[] = {
    {"endcmap", 7, kCMapEndCMap},
    {"begincodespacerange", 19, kCMapBeginCodespaceRange},
    {"endcodespacerange", 17, kCMapEndCodespaceRange},
    {"begincidrange", 13, kCMapBeginCidRange},
    {"endcidrange", 11, kCMapEndCidRange},
    {"begincidchar", 12, kCMapBeginCidChar},
    {"endcidchar", 10, kCMapEndCidChar},
    {"beginnotdefrange", 16, kCMapBeginNotdefRange},
    {"endnotdefrange", 14, kCMapEndNotdefRange},
    {"beginnotdefchar", 15, kCMapBeginNotdefChar},
    {"endnotdefchar", 13, kCMapEndNotdefChar},
    {"beginbfrange", 12, kCMapBeginBfRange},
    {"endbfrange", 10, kCMapEndBfRange},
    {"beginbfchar", 11, kCMapBeginBfChar},
    {"endbfchar", 9, kCMapEndBfChar},
    {"usecmap", 7, kCMapUseCMap},
    {"usefont", 7, kCMapUseFont},
    {"def", 3, kCMapDef},
    {"begin", 5, kCMapBegin},
    {"end", 3, kCMapEnd},
    {"dict", 4, kCMapDict},
    {"dup", 3, kCMapDup},
};

}  // namespace

FontCMapLexer::FontCMapLexer(InputBuffer& input) : input_(&input) {}

// With inputDone_ set from the start, Fill returns before it touches the null input_ or allocates
// a buffer.
FontCMapLexer::FontCMapLexer(std::span<const std::uint8_t> text)
    : cur_(text.data()), end_(text.data() + text.size()), inputDone_(true) {}

FontCMapLexer::~FontCMapLexer() = default;

void FontCMapLexer::Fatal(const char* message) {
  KELO_CORE_THROW(CToken_Exception, TokenError::Unrecognised, "FontCMapLexer::Fatal", message);
}

// Moves the unread bytes to the front of the buffer and reads behind them until `wanted` bytes are
// there. It is false when the input ends sooner, though the bytes that did arrive stay readable.
// The longest look ahead is a 19-byte keyword, so the buffer has room for it.
bool FontCMapLexer::Fill(std::size_t wanted) {
  if (inputDone_) return false;
  if (!buffer_) buffer_ = std::make_unique<std::uint8_t[]>(kBufferSize);
  std::size_t kept = static_cast<std::size_t>(end_ - cur_);
  if (kept > 0 && cur_ != buffer_.get()) std::memmove(buffer_.get(), cur_, kept);
  cur_ = buffer_.get();
  while (kept < wanted) {
    const std::size_t got = input_->Read(buffer_.get() + kept, std::min(kChunkSize, kBufferSize - kept));
    if (got == 0) {
      inputDone_ = true;
      break;
    }
    kept += got;
  }
  end_ = cur_ + kept;
  return kept >= wanted;
}

void FontCMapLexer::CountLexeme(std::size_t& length) {
  if (++length > kMaxLexeme) Fatal("fatal error - scanner input buffer overflow");
}

bool FontCMapLexer::Matches(const char* word, std::size_t length) {
  // Starting at the last byte lets a single At buffer the whole word; near the end of the input
  // that At gives -1, which equals no character.
  for (std::size_t i = length; i-- > 0;) {
    if (At(i) != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

int FontCMapLexer::Next() {
  for (;;) {
    if (state_ == State::Outside) return ScanOutside();
    const int c = At(0);
    switch (c) {
      case -1: return kCMapEof;
      case '/': ++cur_; return ScanName();
      case '(': ++cur_; return ScanString();
      case '<':
        if (At(1) == '<') {
          cur_ += 2;
          return kCMapDictOpen;
        }
        ++cur_;
        return ScanHex();
      case '>':
        if (At(1) == '>') {
          cur_ += 2;
          return kCMapDictClose;
        }
        ++cur_;
        continue;
      case '[': ++cur_; return kCMapArrayOpen;
      case ']': ++cur_; return kCMapArrayClose;
      case '%':
        ++cur_;
        if (!SkipComment()) return kCMapEof;
        continue;
      case 'b':
      case 'd':
      case 'e':
      case 'u':
        if (const int token = ScanKeyword()) return token;
        ++cur_;
        continue;
      default: break;
    }
    if (IsDigit(c)) return ScanNumber();
    if (IsWhite(c)) {
      std::size_t length = 0;
      for (int w = c; w >= 0 && IsWhite(w); w = At(0)) {
        ++cur_;
        CountLexeme(length);
      }
      continue;
    }
    ++cur_;
  }
}

int FontCMapLexer::ScanOutside() {
  for (;;) {
    while (cur_ < end_ && *cur_ != 'b') ++cur_;
    // The fast loop stops at a "b" or at the end of the buffered bytes. At refills from there, so
    // a "begincmap" split across two reads is still found.
    const int c = At(0);
    if (c < 0) return kCMapEof;
    if (c == 'b' && Matches("begincmap", 9)) {
      cur_ += 9;
      state_ = State::Block;
      return kCMapBeginCMap;
    }
    ++cur_;
  }
}

int FontCMapLexer::ScanNumber() {
  std::int64_t value = 0;
  std::size_t length = 0;
  for (int c = At(0); IsDigit(c); c = At(0)) {
    // Capping after each digit keeps the product far inside 64 bits however many digits follow:
    // 2147483648 gives 2147483647.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
    ++cur_;
    CountLexeme(length);
  }
  // The point belongs to the number only with a digit behind it: "12.7" gives 12 and is used up,
  // while "12." leaves the point for Next to skip.
  if (At(0) == '.' && IsDigit(At(1))) {
    ++cur_;
    CountLexeme(length);
    while (IsDigit(At(0))) {
      ++cur_;
      CountLexeme(length);
    }
  }
  number_ = static_cast<std::int32_t>(value);
  return kCMapNumber;
}

int FontCMapLexer::ScanKeyword() {
  const Keyword* best = nullptr;
  for (const Keyword& keyword : kKeywords) {
    if ((!best || keyword.length > best->length) && Matches(keyword.word, keyword.length)) best = &keyword;
  }
  if (!best) return 0;
  cur_ += best->length;
  if (best->token == kCMapEndCMap) state_ = State::Outside;
  return best->token;
}

int FontCMapLexer::ScanName() {
  text_.clear();
  std::size_t length = 0;
  for (;;) {
    const int c = At(0);
    if (c < 0) return kCMapEof;
    if (kNameChars[static_cast<std::size_t>(c)]) {
      text_.push_back(static_cast<char>(c));
      ++cur_;
      CountLexeme(length);
      continue;
    }
    if (c != '#') return kCMapName;
    length = 0;
    const int first = At(1);
    // A "#" before a line feed or the end of the input ends the name; it stays unread and Next
    // skips it.
    if (first == '\n' || first < 0) return kCMapName;
    const int high = HexValue(first);
    const int low = high < 0 ? -1 : HexValue(At(2));
    if (low >= 0) {
      // "#41" gives 4 * 16 + 1 = 65, the letter A. Delimiters can enter a name this way.
      text_.push_back(static_cast<char>(high * 16 + low));
      cur_ += 3;
    } else {
      // "#" with one digit, or with any other byte, drops both.
      cur_ += 2;
    }
  }
}

int FontCMapLexer::ScanString() {
  text_.clear();
  int depth = 1;
  std::size_t length = 0;
  for (;;) {
    const int c = At(0);
    if (c < 0) return kCMapEof;
    if (c != '\r' && c != '\n' && c != '(' && c != ')' && c != '\\') {
      text_.push_back(static_cast<char>(c));
      ++cur_;
      CountLexeme(length);
      continue;
    }
    length = 0;
    ++cur_;
    switch (c) {
      case '\r':
        if (At(0) == '\n') ++cur_;
        text_.push_back('\n');
        break;
      case '\n': text_.push_back('\n'); break;
      case '(':
        text_.push_back('(');
        ++depth;
        break;
      case ')':
        // Only the parenthesis that matches the opening one ends the string: "(a(b)c)" gives
        // a(b)c.
        if (depth == 1) return kCMapString;
        text_.push_back(')');
        --depth;
        break;
      default: {  // a backslash
        const int e = At(0);
        if (e < 0) return kCMapEof;
        ++cur_;
        switch (e) {
          case 'n': text_.push_back('\n'); break;
          case 'r': text_.push_back('\r'); break;
          case 't': text_.push_back('\t'); break;
          case 'b': text_.push_back('\b'); break;
          case 'f': text_.push_back('\f'); break;
          // A backslash before a line end joins the two lines: neither byte is stored.
          case '\r':
            if (At(0) == '\n') ++cur_;
            break;
          case '\n': break;
          default:
            if (e >= '0' && e <= '7') {
              // A first digit 0 to 3 allows three digits, 4 to 7 two.
              int value = e - '0';
              const int digits = e <= '3' ? 3 : 2;
              for (int i = 1; i < digits; ++i) {
                const int d = At(0);
                if (d < '0' || d > '7') break;
                value = value * 8 + (d - '0');
                ++cur_;
              }
              // The value fits a byte, as the largest escape is \377, or 255. \101 gives (1 * 8 +
              // 0) * 8 + 1 = 65.
              text_.push_back(static_cast<char>(value));
            } else {
              text_.push_back(static_cast<char>(e));
            }
        }
      }
    }
  }
}

// Collects the digits as characters and leaves pairing them to the parser. Runs of digits and of
// blanks are counted apart and each resets the other, so a hex string may be far longer than the
// buffer if blanks break it up.
int FontCMapLexer::ScanHex() {
  text_.clear();
  std::size_t digits = 0;
  std::size_t blanks = 0;
  for (;;) {
    const int c = At(0);
    if (c < 0) return kCMapEof;
    ++cur_;
    if (HexValue(c) >= 0) {
      text_.push_back(static_cast<char>(c));
      CountLexeme(digits);
      blanks = 0;
    } else if (IsWhite(c)) {
      CountLexeme(blanks);
      digits = 0;
    } else if (c == '>') {
      // "<123>" becomes "1230", the bytes 0x12 and 0x30.
      if (text_.size() % 2 != 0) text_.push_back('0');
      return kCMapHexString;
    } else {
      digits = blanks = 0;
    }
  }
}

bool FontCMapLexer::SkipComment() {
  std::size_t length = 0;
  for (;;) {
    const int c = At(0);
    if (c < 0) return false;
    ++cur_;
    if (c == '\r' || c == '\n') return true;
    CountLexeme(length);
  }
}

}  // namespace Core
