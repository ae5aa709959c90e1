#pragma once
// The tokens of CMap text. Its own small scanner, not the object tokenizer: outside the CMap
// block everything is skipped byte by byte until "begincmap"; inside it, numbers, names, strings,
// hex strings, brackets and the CMap keywords are tokens and every other byte is skipped.
// Keywords need no delimiter after them ("defineresource" gives "def").
//
// A lexeme (a run of white space, name bytes, comment bytes, string bytes between line ends or
// escapes, digits) longer than the scanning buffer stops the lexer with CToken_Exception, as does
// a failing input. No state is shared between lexers, so threads load CMaps side by side.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Core {

class InputBuffer;

// Token codes; 0 is the end of the input.
enum FontCMapToken : int {
  kCMapEof = 0,
  kCMapNumber = 258,
  kCMapName = 259,
  kCMapString = 260,
  kCMapHexString = 261,
  kCMapArrayOpen = 262,
  kCMapArrayClose = 263,
  kCMapDictOpen = 264,
  kCMapDictClose = 265,
  kCMapBeginCMap = 266,
  kCMapEndCMap = 267,
  kCMapBeginCodespaceRange = 268,
  kCMapEndCodespaceRange = 269,
  kCMapBeginCidRange = 270,
  kCMapEndCidRange = 271,
  kCMapBeginCidChar = 272,
  kCMapEndCidChar = 273,
  kCMapBeginNotdefRange = 274,
  kCMapEndNotdefRange = 275,
  kCMapBeginNotdefChar = 276,
  kCMapEndNotdefChar = 277,
  kCMapBeginBfRange = 278,
  kCMapEndBfRange = 279,
  kCMapBeginBfChar = 280,
  kCMapEndBfChar = 281,
  kCMapUseCMap = 282,
  kCMapUseFont = 283,
  kCMapDef = 284,
  kCMapBegin = 285,
  kCMapEnd = 286,
  kCMapDict = 287,
  kCMapDup = 288,
};

class FontCMapLexer {
 public:
  static constexpr std::size_t kBufferSize = 16384;
  static constexpr std::size_t kChunkSize = 8192;
  // A lexeme and the byte after it that ends it must fit the buffer.
  static constexpr std::size_t kMaxLexeme = kBufferSize - 1;

  // Reads the input in chunks as it goes.
  explicit FontCMapLexer(InputBuffer& input);
  // Reads text already in memory, which must outlive the lexer.
  explicit FontCMapLexer(std::span<const std::uint8_t> text);
  ~FontCMapLexer();
  FontCMapLexer(const FontCMapLexer&) = delete;
  FontCMapLexer& operator=(const FontCMapLexer&) = delete;

  // The next token code. Raises CToken_Exception for an over-long lexeme.
  int Next();
  // NUMBER: the decimal value, truncated toward zero and capped to the 32-bit range.
  std::int32_t GetNumber() const { return number_; }
  // NAME and STRING: the bytes; HEXSTRING: the digits, a "0" added to an odd count.
  std::string& GetText() { return text_; }

 private:
  enum class State { Outside, Block };

  // The byte `ahead` bytes on, or -1 past the end of the input.
  int At(std::size_t ahead) {
    if (static_cast<std::size_t>(end_ - cur_) <= ahead && !Fill(ahead + 1)) return -1;
    return cur_[ahead];
  }
  bool Fill(std::size_t wanted);
  bool Matches(const char* word, std::size_t length);
  void CountLexeme(std::size_t& length);
  [[noreturn]] void Fatal(const char* message);

  int ScanOutside();
  int ScanNumber();
  int ScanKeyword();
  int ScanName();
  int ScanString();
  int ScanHex();
  bool SkipComment();

  InputBuffer* input_ = nullptr;
  std::unique_ptr<std::uint8_t[]> buffer_;
  const std::uint8_t* cur_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  bool inputDone_ = false;
  State state_ = State::Outside;
  std::int32_t number_ = 0;
  std::string text_;
};

}  // namespace Core
