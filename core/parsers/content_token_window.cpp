/*
 * Feeds the generated parser from a ring of sixteen tokens that are overwritten as it advances.
 * The constructor replaces calls of the runtime's stream object with ones that lead back to this
 * window; Look and Consume then call Fill when the ring lacks a token. Fill takes one token from
 * either lexer, and MergeRun may turn it into a stray token before the parser sees it. next_ and
 * filled_ count tokens from the start of the parse and Slot maps such a number to its place in the
 * ring, so a distance has to be checked before a slot is used.
 */
#include "core/parsers/content_token_window.h"

#include <stdexcept>

#include "ContentStreamParser.h"
#include "core/parsers/content_lexing.h"
#include "core/parsers/content_token_source.h"

namespace Core {

namespace {

pANTLR3_COMMON_TOKEN NoToken(pANTLR3_TOKEN_SOURCE source) { return &source->eofToken; }

// A byte that continues an operator's run: neither white space nor a delimiter.
bool InRun(unsigned char c) {
  return (ContentLexing::Class(c) & (ContentLexing::kWhite | ContentLexing::kDelimiter)) == 0;
}

// Markers in a token's start and stop hold addresses of input bytes; those of the stream calls
// index, mark and seek hold token numbers.
const unsigned char* Bytes(ANTLR3_MARKER marker) { return reinterpret_cast<const unsigned char*>(marker); }

}  // namespace

ContentTokenWindow::ContentTokenWindow(pANTLR3_INPUT_STREAM input, ContentTokenSource* hand,
                                       pANTLR3_TOKEN_SOURCE generated)
    : input_(input), hand_(hand), generated_(generated) {
  pANTLR3_TOKEN_SOURCE source = generated_;
  if (!source) {
    // The stream object wants a source; the hand-written one is called directly instead.
    antlr3SetTokenAPI(&ownSource_.eofToken);
    ownSource_.eofToken.type = ANTLR3_TOKEN_EOF;
    ownSource_.eofToken.factoryMade = ANTLR3_TRUE;
    antlr3SetTokenAPI(&ownSource_.skipToken);
    ownSource_.skipToken.factoryMade = ANTLR3_TRUE;
    ownSource_.nextToken = &NoToken;
    ownSource_.strFactory = input_->strFactory;
    ownSource_.super = this;
    ownSource_.fileName = input_->fileName;
    source = &ownSource_;
  }
  stream_ = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, source);
  if (!stream_) throw std::bad_alloc();
  pANTLR3_TOKEN_STREAM tokens = stream_->tstream;
  pANTLR3_INT_STREAM ints = tokens->istream;
  // The replaced calls are plain function pointers and carry no state, so the From overloads climb
  // these links: int stream, token stream, common stream, window. All three must be set before the
  // parser makes its first call.
  stream_->super = this;
  tokens->super = stream_;
  ints->super = tokens;

  tokens->_LT = [](pANTLR3_TOKEN_STREAM ts, ANTLR3_INT32 k) { return From(ts)->LT(k); };
  tokens->get = [](pANTLR3_TOKEN_STREAM ts, ANTLR3_UINT32 i) -> pANTLR3_COMMON_TOKEN {
    ContentTokenWindow* self = From(ts);
    // With filled_ at 20, numbers 5 to 19 are answered and others give null.
    return i < self->filled_ && i + kSize > self->filled_ ? self->Slot(i) : nullptr;
  };
  ints->_LA = [](pANTLR3_INT_STREAM is, ANTLR3_INT32 i) -> ANTLR3_UINT32 { return From(is)->LA(i); };
  ints->consume = [](pANTLR3_INT_STREAM is) { From(is)->Consume(); };
  ints->index = [](pANTLR3_INT_STREAM is) -> ANTLR3_MARKER { return static_cast<ANTLR3_MARKER>(From(is)->next_); };
  ints->mark = [](pANTLR3_INT_STREAM is) -> ANTLR3_MARKER {
    ContentTokenWindow* self = From(is);
    is->lastMarker = static_cast<ANTLR3_MARKER>(self->next_);
    return is->lastMarker;
  };
  // Only positions still in the ring can be returned to; the grammar never needs more.
  ints->seek = [](pANTLR3_INT_STREAM is, ANTLR3_MARKER index) {
    ContentTokenWindow* self = From(is);
    const auto target = static_cast<std::uint64_t>(index);
    // With next_ at 10 and filled_ at 12, targets 6 to 12 are taken; another target leaves the
    // position where it was.
    if (target + kHistory >= self->next_ && target <= self->filled_) self->next_ = target;
  };
  ints->rewind = [](pANTLR3_INT_STREAM is, ANTLR3_MARKER marker) { is->seek(is, marker); };
  ints->rewindLast = [](pANTLR3_INT_STREAM is) { is->seek(is, is->lastMarker); };
  // A mark is just a token number, so there is nothing to give back.
  ints->release = [](pANTLR3_INT_STREAM, ANTLR3_MARKER) {};
  // Counts the tokens read so far, not those of the whole content.
  ints->size = [](pANTLR3_INT_STREAM is) -> ANTLR3_UINT32 { return static_cast<ANTLR3_UINT32>(From(is)->filled_); };

  for (auto& token : ring_) {
    antlr3SetTokenAPI(&token);
    token.factoryMade = ANTLR3_TRUE;  // the runtime never frees these
    token.input = input_;
    token.strFactory = input_->strFactory;
  }
  // Kept apart from the ring, so that Fill cannot overwrite an inserted token.
  antlr3SetTokenAPI(&missing_);
  missing_.factoryMade = ANTLR3_TRUE;
  missing_.input = input_;
  missing_.strFactory = input_->strFactory;

  arrayOpen_ = ContentTokenSource::KeywordType("[");
  arrayClose_ = ContentTokenSource::KeywordType("]");
  dictionaryOpen_ = ContentTokenSource::KeywordType("<<");
  dictionaryClose_ = ContentTokenSource::KeywordType(">>");
  // Outside an inline image "EI" is a stray token: the parser reports it and drops the operands.
  stray_ = ContentTokenSource::KeywordType("EI");
}

ContentTokenWindow::~ContentTokenWindow() {
  if (stream_) stream_->free(stream_);
}

ContentTokenWindow* ContentTokenWindow::From(pANTLR3_TOKEN_STREAM stream) {
  return static_cast<ContentTokenWindow*>(static_cast<pANTLR3_COMMON_TOKEN_STREAM>(stream->super)->super);
}

ContentTokenWindow* ContentTokenWindow::From(pANTLR3_INT_STREAM stream) {
  return From(static_cast<pANTLR3_TOKEN_STREAM>(stream->super));
}

void ContentTokenWindow::Fill() {
  pANTLR3_COMMON_TOKEN slot = Slot(filled_);
  // Past the end, the end token is repeated, so looking further keeps seeing the end and no lexer
  // is called again. A stored token set ended_, so slot filled_ - 1 exists.
  if (ended_) {
    *slot = *Slot(filled_ - 1);
  } else if (hand_) {
    std::uint32_t type = 0;
    const unsigned char* start = nullptr;
    const unsigned char* stop = nullptr;
    hand_->Next(type, start, stop);
    slot->type = type;
    slot->start = reinterpret_cast<ANTLR3_MARKER>(start);
    slot->stop = reinterpret_cast<ANTLR3_MARKER>(stop);
    // Counted from the start of the current block, so with block input this is not an offset in
    // the whole content.
    slot->charPosition = static_cast<ANTLR3_INT32>(start - hand_->Begin());
    slot->line = 1;
    ended_ = type == ANTLR3_TOKEN_EOF;
  } else {
    // The generated lexer's scan of inline data takes the dictionary's word from this thread.
    ContentLexing::SetInlineHint(image_.End());
    const pANTLR3_COMMON_TOKEN token = generated_->nextToken(generated_);
    // Put back to the default at once, since the hint belongs to the thread and would otherwise
    // reach a later scan there.
    ContentLexing::SetInlineHint(ContentLexing::InlineDataEnd());
    if (token->type != ANTLR3_TOKEN_EOF) {
      image_.Observe(token->type, reinterpret_cast<const unsigned char*>(token->start),
                     reinterpret_cast<const unsigned char*>(token->stop));
    }
    // Copied field by field, which leaves the slot's own input, string factory and function
    // pointers as the constructor set them.
    slot->type = token->type;
    slot->start = token->start;
    slot->stop = token->stop;
    slot->charPosition = token->charPosition;
    slot->line = token->line;
    ended_ = token->type == ANTLR3_TOKEN_EOF;
    if (ended_) {
      // The runtime's end token carries no position; point it at the end of the input.
      const auto* end = static_cast<const unsigned char*>(input_->data) + input_->sizeBuf;
      slot->start = reinterpret_cast<ANTLR3_MARKER>(end);
      slot->stop = reinterpret_cast<ANTLR3_MARKER>(end - 1);
    }
  }
  // The previous slot has been through this step already, so its stop includes any run merged into
  // it.
  if (!ended_) MergeRun(slot, filled_ > 0 ? Slot(filled_ - 1) : nullptr);
  slot->index = static_cast<ANTLR3_MARKER>(filled_);
  slot->channel = ANTLR3_TOKEN_DEFAULT_CHANNEL;
  ++filled_;
}

// In "40lq" the number 40 is kept, as bytes after a token matter for keywords alone. The next
// token "l" starts where 40 ended, so nothing was skipped before it, but q continues it: the stray
// token covers "lq" and lexing resumes after q. In "+-5" the hand-written lexer drops both signs,
// so 5 has a skipped byte before it and the stray token covers all three bytes.
void ContentTokenWindow::MergeRun(pANTLR3_COMMON_TOKEN slot, pANTLR3_COMMON_TOKEN previous) {
  const bool number = slot->type == INTEGER || slot->type == REAL;
  const bool keyword = !number && slot->type != INLINEDATA && slot->type != NAME && slot->type != LITERAL &&
                       slot->type != HEXSTRING && !IsOpener(slot->type) && !IsCloser(slot->type);
  if (!number && !keyword) return;
  // The hand-written source's input may come in blocks: the token lies in the current one.
  const unsigned char* const data = hand_ ? hand_->Begin() : static_cast<const unsigned char*>(input_->data);
  const unsigned char* const end = hand_ ? hand_->End() : data + input_->sizeBuf;
  const unsigned char* start = Bytes(slot->start);
  const unsigned char* stop = Bytes(slot->stop) + 1;
  // The loops below read the bytes around the token, so its bounds must lie within the bytes at
  // hand.
  if (start < data || stop > end || start >= stop) return;
  // Bytes of the run before the token that no token took: the lexer skipped them as unexpected.
  const bool previousEndsHere = previous && Bytes(previous->stop) + 1 == start;
  // Looking back no further than data is enough with block input: a new block begins where the
  // search for the token began, so the bytes skipped before it are in the same block.
  const bool skippedBefore = start > data && InRun(start[-1]) && !previousEndsHere;
  // A keyword followed by more of its run; a number may be followed by a keyword.
  const bool continuesAfter = keyword && stop < end && InRun(*stop);
  if (!skippedBefore && !continuesAfter) return;
  while (start > data && InRun(start[-1]) && !(previous && Bytes(previous->stop) + 1 == start)) --start;
  while (stop < end && InRun(*stop)) ++stop;
  // With block input the run is complete here, because ContentTokenSource::Starved turns down a
  // token whose following regular bytes reach the end of a block while more may come.
  slot->type = stray_;
  slot->start = reinterpret_cast<ANTLR3_MARKER>(start);
  slot->stop = reinterpret_cast<ANTLR3_MARKER>(stop - 1);
  slot->charPosition = static_cast<ANTLR3_INT32>(start - data);
  // Without this move the rest of the run would come back as further tokens.
  if (hand_) {
    hand_->ResumeAt(stop);
  } else {
    input_->istream->seek(input_->istream, reinterpret_cast<ANTLR3_MARKER>(stop));
  }
}

pANTLR3_COMMON_TOKEN ContentTokenWindow::Look(std::int32_t k) {
  if (k == 0) return nullptr;
  if (k < 0) {
    const auto back = static_cast<std::uint64_t>(-static_cast<std::int64_t>(k));
    // Null before the first token, and for tokens older than kHistory, whose slots may have been
    // reused.
    return back <= next_ && back <= kHistory ? Slot(next_ - back) : nullptr;
  }
  const std::uint64_t index = next_ + static_cast<std::uint64_t>(k) - 1;
  // Twelve tokens ahead is the limit. With next_ at 100, k = 12 gives index 111, which reuses the
  // slot of 95 and leaves the history 96 to 99 intact; k = 13 gives null.
  if (index >= next_ + kSize - kHistory) return nullptr;
  while (filled_ <= index) Fill();
  return Slot(index);
}

void ContentTokenWindow::Consume() {
  if (filled_ <= next_) Fill();
  // The end token is not stepped over, so next_ stays on it however often this is called.
  if (Slot(next_)->type != ANTLR3_TOKEN_EOF) ++next_;
}

// Looks at every slot, also those behind the history, since they hold addresses until they are
// overwritten. hi is included because an empty token, such as the end of the input, can start one
// past the last byte.
bool ContentTokenWindow::Refers(const unsigned char* lo, const unsigned char* hi) const {
  const auto within = [&](const ANTLR3_COMMON_TOKEN& token) {
    const unsigned char* start = Bytes(token.start);
    return start >= lo && start <= hi;
  };
  for (const auto& token : ring_)
    if (within(token)) return true;
  return within(missing_);
}

// The token covers no bytes, as its stop lies before its start, and the current token is not
// consumed. One object serves all calls, so a second call changes the token that the first
// returned.
pANTLR3_COMMON_TOKEN ContentTokenWindow::MissingToken(std::uint32_t type) {
  const pANTLR3_COMMON_TOKEN current = LT(1);
  missing_.type = type;
  missing_.start = current->start;
  missing_.stop = current->start - 1;
  missing_.charPosition = current->charPosition;
  missing_.line = current->line;
  return &missing_;
}

}  // namespace Core
