#pragma once
// The token stream of the content parser: the runtime's common token stream object with its
// look-ahead, consume, mark, rewind and seek replaced by a small ring of reused tokens. The
// grammar decides on one token of look-ahead and never backtracks, so the ring holds the few
// tokens in view plus a short history, whatever the length of the content; nothing is kept
// per token.
//
// An operator is a whole run of regular bytes (up to white space or a delimiter), as other
// readers take it: a run that the lexer cut into a keyword and more ("BTq", "l717", "Sx"), or
// whose start it skipped as unexpected bytes ("xl"), is one unknown operator. It reaches the
// parser as a stray token, which drops the operands before it, and lexing goes on after the run;
// a number directly followed by a keyword ("40l") is two tokens, as elsewhere.

#include <antlr3.h>

#include <array>
#include <cstdint>

#include "core/parsers/inline_image_shape.h"

namespace Core {

class ContentTokenSource;

class ContentTokenWindow {
 public:
  // Tokens come from the hand-written source when given, else from the runtime token source
  // (the generated lexer). The input stream supplies the string factory and source name.
  ContentTokenWindow(pANTLR3_INPUT_STREAM input, ContentTokenSource* hand, pANTLR3_TOKEN_SOURCE generated);
  ~ContentTokenWindow();
  ContentTokenWindow(const ContentTokenWindow&) = delete;
  ContentTokenWindow& operator=(const ContentTokenWindow&) = delete;

  // The stream to give the generated parser.
  pANTLR3_COMMON_TOKEN_STREAM GetStream() const { return stream_; }
  // Starts again from the first token, for a new parse over the input stream (given its new
  // content) with tokens from `hand`, kept with the window since the parse before.
  void Restart(ContentTokenSource* hand) {
    hand_ = hand;
    next_ = 0;
    filled_ = 0;
    ended_ = false;
    image_ = InlineImageShape();
  }

  // k > 0: the k-th token ahead; k < 0: one already consumed (null beyond the history).
  pANTLR3_COMMON_TOKEN LT(std::int32_t k) {
    // The parser asks for the next token several times for each token it takes.
    if (k == 1 && filled_ > next_) return Slot(next_);
    return Look(k);
  }
  std::uint32_t LA(std::int32_t k) {
    const pANTLR3_COMMON_TOKEN token = LT(k);
    return token ? token->type : ANTLR3_TOKEN_INVALID;
  }
  void Consume();
  // A token for the runtime's single-token insertion, positioned at the current token.
  pANTLR3_COMMON_TOKEN MissingToken(std::uint32_t type);

  // Whether a token in the ring starts in [lo, hi] (a block of input that may be let go).
  bool Refers(const unsigned char* lo, const unsigned char* hi) const;

  bool IsOpener(std::uint32_t type) const { return type == arrayOpen_ || type == dictionaryOpen_; }
  bool IsCloser(std::uint32_t type) const { return type == arrayClose_ || type == dictionaryClose_; }

 private:
  static constexpr std::uint64_t kSize = 16;  // a power of two
  static constexpr std::uint64_t kHistory = 4;

  // LT's general case: any distance, the ring filled as far as it.
  pANTLR3_COMMON_TOKEN Look(std::int32_t k);
  void Fill();
  // Turns a keyword or number in `slot` that belongs to a longer run of regular bytes into one
  // stray token covering the run, and moves the source past the run.
  void MergeRun(pANTLR3_COMMON_TOKEN slot, pANTLR3_COMMON_TOKEN previous);
  pANTLR3_COMMON_TOKEN Slot(std::uint64_t index) { return &ring_[index & (kSize - 1)]; }
  static ContentTokenWindow* From(pANTLR3_INT_STREAM stream);
  static ContentTokenWindow* From(pANTLR3_TOKEN_STREAM stream);

  pANTLR3_INPUT_STREAM input_;
  ContentTokenSource* hand_;
  pANTLR3_TOKEN_SOURCE generated_;
  // The generated lexer's inline image being read (the hand-written source follows its own).
  InlineImageShape image_;
  ANTLR3_TOKEN_SOURCE ownSource_{};
  pANTLR3_COMMON_TOKEN_STREAM stream_ = nullptr;
  std::array<ANTLR3_COMMON_TOKEN, kSize> ring_{};
  ANTLR3_COMMON_TOKEN missing_{};
  std::uint64_t next_ = 0;  // index of the next token to consume
  std::uint64_t filled_ = 0;  // tokens read from the source so far
  bool ended_ = false;
  std::uint32_t arrayOpen_ = 0;
  std::uint32_t arrayClose_ = 0;
  std::uint32_t dictionaryOpen_ = 0;
  std::uint32_t dictionaryClose_ = 0;
  std::uint32_t stray_ = 0;
};

}  // namespace Core
