#include "core/parsers/content_stream_parser.h"

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "ContentStreamLexer.h"
#include "ContentStreamParser.h"
#include "core/parsers/content_input_blocks.h"
#include "core/parsers/content_parse_state.h"
#include "core/parsers/content_token_source.h"
#include "core/parsers/content_token_window.h"

namespace Core {

namespace {

// The runtime keeps every exception it raised chained to the newest until the recogniser is
// freed; only the newest is ever looked at, so the older ones go at once.
void DropOlderExceptions(pANTLR3_EXCEPTION exception) {
  if (!exception || !exception->nextException) return;
  exception->nextException->freeEx(exception->nextException);
  exception->nextException = nullptr;
}

const char* Describe(pANTLR3_EXCEPTION exception) {
  switch (exception ? exception->type : 0) {
    case ANTLR3_MISSING_TOKEN_EXCEPTION: return "missing token";
    case ANTLR3_UNWANTED_TOKEN_EXCEPTION: return "unexpected token";
    case ANTLR3_MISMATCHED_TOKEN_EXCEPTION: return "mismatched token";
    case ANTLR3_NO_VIABLE_ALT_EXCEPTION: return "no viable alternative";
    case ANTLR3_MISMATCHED_SET_EXCEPTION: return "mismatched set";
    case ANTLR3_EARLY_EXIT_EXCEPTION: return "early exit";
    case ANTLR3_FAILED_PREDICATE_EXCEPTION: return "failed predicate";
    default: return "recognition error";
  }
}

// Diagnostics go to the debug channel, never to standard error.
void ParserError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*) {
  const auto parser = static_cast<pANTLR3_PARSER>(recognizer->super);
  const auto context = static_cast<pContentStreamParser>(parser->super);
  const pANTLR3_EXCEPTION exception = recognizer->state->exception;
  DropOlderExceptions(exception);
  context->state->RecognitionError(Describe(exception),
                                   exception ? static_cast<pANTLR3_COMMON_TOKEN>(exception->token) : nullptr);
}

void LexerError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*) {
  const auto lexer = static_cast<pANTLR3_LEXER>(recognizer->super);
  const auto context = static_cast<pContentStreamLexer>(lexer->ctx);
  const pANTLR3_EXCEPTION exception = recognizer->state->exception;
  DropOlderExceptions(exception);
  if (context->diagnostics)
    context->diagnostics->Report("unexpected byte",
                                 exception ? reinterpret_cast<const void*>(exception->index) : nullptr);
}

void* MissingSymbol(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_INT_STREAM, pANTLR3_EXCEPTION, ANTLR3_UINT32 type,
                    pANTLR3_BITSET_LIST) {
  const auto parser = static_cast<pANTLR3_PARSER>(recognizer->super);
  auto* window =
      static_cast<ContentTokenWindow*>(static_cast<pANTLR3_COMMON_TOKEN_STREAM>(parser->tstream->super)->super);
  return window->MissingToken(type);
}

// The runtime's own recovery (one function for every parser), which Recover wraps.
std::atomic<void (*)(pANTLR3_BASE_RECOGNIZER)> g_baseRecover{nullptr};

void Recover(pANTLR3_BASE_RECOGNIZER recognizer) {
  g_baseRecover.load(std::memory_order_relaxed)(recognizer);
  // Recovered: nothing refers to the exception any more.
  if (recognizer->state->exception) {
    recognizer->state->exception->freeEx(recognizer->state->exception);
    recognizer->state->exception = nullptr;
  }
}

struct InputDeleter {
  void operator()(pANTLR3_INPUT_STREAM input) const { input->close(input); }
};
struct LexerDeleter {
  void operator()(pContentStreamLexer lexer) const { lexer->free(lexer); }
};
struct ParserDeleter {
  void operator()(pContentStreamParser parser) const { parser->free(parser); }
};

char g_streamName[] = "content";

// The runtime's objects of one parse (members go in reverse order: the parser first, the input
// last).
struct ParserObjects {
  std::unique_ptr<ANTLR3_INPUT_STREAM, InputDeleter> input;
  std::unique_ptr<ContentStreamLexer, LexerDeleter> lexer;  // the generated lexer's parses only
  std::unique_ptr<ContentTokenWindow> window;
  std::unique_ptr<ContentStreamParser_Ctx_struct, ParserDeleter> parser;
};

std::unique_ptr<ParserObjects> MakeObjects(unsigned char* data, ANTLR3_UINT32 size, ContentTokenSource* hand,
                                           ContentDiagnostics* lexerDiagnostics) {
  auto objects = std::make_unique<ParserObjects>();
  objects->input.reset(
      antlr3StringStreamNew(data, ANTLR3_ENC_8BIT, size, reinterpret_cast<pANTLR3_UINT8>(g_streamName)));
  if (!objects->input) throw std::bad_alloc();
  pANTLR3_TOKEN_SOURCE generated = nullptr;
  if (!hand) {
    objects->lexer.reset(ContentStreamLexerNew(objects->input.get()));
    if (!objects->lexer) throw std::bad_alloc();
    objects->lexer->diagnostics = lexerDiagnostics;
    objects->lexer->pLexer->rec->displayRecognitionError = &LexerError;
    generated = objects->lexer->pLexer->rec->state->tokSource;
  }
  objects->window = std::make_unique<ContentTokenWindow>(objects->input.get(), hand, generated);
  objects->parser.reset(ContentStreamParserNew(objects->window->GetStream()));
  if (!objects->parser) throw std::bad_alloc();
  // The generated parser leaves this unset; the error hooks find their way back through it.
  objects->parser->pParser->super = objects->parser.get();
  const pANTLR3_BASE_RECOGNIZER recognizer = objects->parser->pParser->rec;
  g_baseRecover.store(recognizer->recover, std::memory_order_relaxed);
  recognizer->recover = &Recover;
  recognizer->displayRecognitionError = &ParserError;
  recognizer->getMissingSymbol = &MissingSymbol;
  return objects;
}

// The hand-written lexer's parser objects, kept by the thread that used them for its next parse:
// making them costs more than parsing the few operators of a small form, and a page with many
// annotations parses thousands of those. A parse inside a parse (a form read while its page is
// parsed) takes another set; a set goes back only after a parse that ended normally.
constexpr std::size_t kKeptSets = 4;
thread_local std::vector<std::unique_ptr<ParserObjects>> t_keptSets;

std::unique_ptr<ParserObjects> TakeObjects(unsigned char* data, ANTLR3_UINT32 size, ContentTokenSource& hand) {
  if (t_keptSets.empty()) return MakeObjects(data, size, &hand, nullptr);
  std::unique_ptr<ParserObjects> objects = std::move(t_keptSets.back());
  t_keptSets.pop_back();
  objects->input->reuse(objects->input.get(), data, size, reinterpret_cast<pANTLR3_UINT8>(g_streamName));
  objects->window->Restart(&hand);
  const pANTLR3_BASE_RECOGNIZER recognizer = objects->parser->pParser->rec;
  if (recognizer->state->exception) {
    recognizer->state->exception->freeEx(recognizer->state->exception);
    recognizer->state->exception = nullptr;
  }
  recognizer->reset(recognizer);
  return objects;
}

void KeepObjects(std::unique_ptr<ParserObjects> objects) {
  objects->parser->state = nullptr;
  if (t_keptSets.size() < kKeptSets) t_keptSets.push_back(std::move(objects));
}

}  // namespace

std::size_t ContentStreamParser::Parse(std::string_view content, ContentStreamAdaptor& adaptor,
                                       const Options& options) {
  static unsigned char empty[1] = {0};
  auto* data = content.empty() ? empty : reinterpret_cast<unsigned char*>(const_cast<char*>(content.data()));
  const auto size = static_cast<ANTLR3_UINT32>(content.size());
  if (content.size() != size) throw std::length_error("Content stream too long");

  ContentDiagnostics diagnostics(options.diagnostics, data);
  const bool hand = options.lexer == Lexer::HandWritten;
  ContentTokenSource source(data, data + size, &diagnostics);
  std::unique_ptr<ParserObjects> objects =
      hand ? TakeObjects(data, size, source) : MakeObjects(data, size, nullptr, &diagnostics);
  ContentParseState state(adaptor, diagnostics, *objects->window);
  objects->parser->state = &state;
  objects->parser->content(objects->parser.get());
  if (hand) KeepObjects(std::move(objects));
  return diagnostics.GetCount();
}

std::size_t ContentStreamParser::Parse(IByteSource& content, ContentStreamAdaptor& adaptor, const Options& options) {
  // The runtime's input stream is only the source of names here: tokens point into the blocks.
  static unsigned char empty[1] = {0};
  ContentDiagnostics diagnostics(options.diagnostics, nullptr);
  ContentInputBlocks blocks(content, options.blockBytes ? options.blockBytes : ContentInputBlocks::kBlockBytes);
  diagnostics.SetOffsets([&blocks](const void* at) { return blocks.OffsetOf(at); });
  ContentTokenWindow* window = nullptr;
  ContentParseState* parse = nullptr;
  blocks.SetInUse([&](const unsigned char* first, const unsigned char* last) {
    return (window && window->Refers(first, last)) || (parse && parse->Refers(first, last));
  });
  ContentTokenSource source(blocks, &diagnostics);
  std::unique_ptr<ParserObjects> objects = TakeObjects(empty, 0, source);
  window = objects->window.get();
  ContentParseState state(adaptor, diagnostics, *objects->window);
  parse = &state;
  objects->parser->state = &state;
  objects->parser->content(objects->parser.get());
  window = nullptr;
  parse = nullptr;
  KeepObjects(std::move(objects));
  if (options.peakBlockBytes) *options.peakBlockBytes = blocks.PeakBytes();
  return diagnostics.GetCount();
}

}  // namespace Core
