// The tokenizer over arbitrary bytes: every token in turn (with and without keeping bytes, and
// as token objects), the look-ahead helpers, the integer reader and the search for endstream.
// Each pass must end: a read that does not move forward is a hang.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/token.h"
#include "core/objects/syntax/tokenizer.h"

namespace {

using namespace Core;

// More reads than bytes (plus a few at the end) mean the tokenizer stands still.
void CheckProgress(std::size_t reads, std::size_t size, const char* what) {
  if (reads > size + 8) {
    std::fprintf(stderr, "%s: %zu reads of %zu bytes without reaching the end\n", what, reads, size);
    std::abort();
  }
}

void ScanAll(const std::uint8_t* data, std::size_t size, bool keepBytes) {
  MemoryInputBuffer input(data, size);
  ScannedToken token;
  for (std::size_t reads = 1;; ++reads) {
    CheckProgress(reads, size, "Tokenizer::Next");
    const std::int64_t before = input.GetPosition();
    try {
      if (!Tokenizer::Next(input, ETT_Any, token, keepBytes)) return;
    } catch (const CToken_Exception&) {
      // A bad token is refused; reading goes on after it, as a repairing reader would.
      if (Tokenizer::IsExhausted(input)) return;
      if (input.GetPosition() <= before) input.Skip(1);
    }
  }
}

void LoadTokens(const std::uint8_t* data, std::size_t size) {
  MemoryInputBuffer input(data, size);
  for (std::size_t reads = 1;; ++reads) {
    CheckProgress(reads, size, "CToken::Load_Token");
    try {
      if (!CToken::Load_Token(input, ETT_Any)) return;
    } catch (const CToken_Exception&) {
      return;
    }
  }
}

void LookAhead(const std::uint8_t* data, std::size_t size) {
  MemoryInputBuffer input(data, size);
  for (std::size_t reads = 1; !Tokenizer::IsExhausted(input) && input.GetPosition() < static_cast<std::int64_t>(size);
       ++reads) {
    CheckProgress(reads, size, "look-ahead");
    const std::int64_t before = input.GetPosition();
    Tokenizer::Peek(input, ETT_Keyword, 0);
    Tokenizer::Peek(input, ETT_Int, 0);
    if (input.GetPosition() != before) {
      std::fprintf(stderr, "Tokenizer::Peek moved the input from %lld to %lld\n", static_cast<long long>(before),
                   static_cast<long long>(input.GetPosition()));
      std::abort();
    }
    std::int64_t value = 0;
    try {
      if (!Tokenizer::ReadInteger(input, value)) Tokenizer::PassKeyword(input, EKW_Obj);
    } catch (const CToken_Exception&) {
      // Too many digits: refused.
    }
    if (input.GetPosition() == before) input.Skip(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScanAll(data, size, true);
  ScanAll(data, size, false);
  LoadTokens(data, size);
  LookAhead(data, size);
  MemoryInputBuffer input(data, size);
  const std::int64_t end = Tokenizer::FindStreamEnd(input);
  if (end < -1 || end > static_cast<std::int64_t>(size)) {
    std::fprintf(stderr, "Tokenizer::FindStreamEnd answered %lld for %zu bytes\n", static_cast<long long>(end), size);
    std::abort();
  }
  return 0;
}
