#include "core/codecs/jbig2/jbig2_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// jbig2.h defines `inline` away when it is not a macro; keep it last and undo that.
#include <jbig2.h>
#undef inline

namespace Core {
namespace {

// jbig2dec allocates through this, so a hostile stream cannot take more than the budget.
struct BudgetAllocator {
  Jbig2Allocator callbacks;  // first member: jbig2dec passes its address back
  std::size_t budget;
  std::size_t used;
};
static_assert(std::is_standard_layout_v<BudgetAllocator>);

constexpr std::size_t kHeader = alignof(std::max_align_t);

BudgetAllocator* Self(Jbig2Allocator* allocator) { return reinterpret_cast<BudgetAllocator*>(allocator); }

void* Allocate(Jbig2Allocator* allocator, std::size_t size) {
  BudgetAllocator* self = Self(allocator);
  if (size > self->budget - self->used || size > std::numeric_limits<std::size_t>::max() - kHeader) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  self->used += size;
  return block + kHeader;
}

void Free(Jbig2Allocator* allocator, void* p) {
  if (p == nullptr) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  Self(allocator)->used -= size;
  std::free(block);
}

void* Reallocate(Jbig2Allocator* allocator, void* p, std::size_t size) {
  if (p == nullptr) return Allocate(allocator, size);
  BudgetAllocator* self = Self(allocator);
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  std::size_t old = 0;
  std::memcpy(&old, block, sizeof old);
  if (size > old && size - old > self->budget - self->used) return nullptr;
  if (size > std::numeric_limits<std::size_t>::max() - kHeader) return nullptr;
  auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, &size, sizeof size);
  self->used = self->used - old + size;
  return grown + kHeader;
}

void OnMessage(void* data, const char* message, Jbig2Severity severity, std::uint32_t /*segment*/) {
  if (severity == JBIG2_SEVERITY_FATAL && message != nullptr) *static_cast<std::string*>(data) = message;
}

// A whole JBIG2 file around the stream's segments: sequential organisation, one page.
constexpr unsigned char kFileHeader[] = {0x97, 0x4A, 0x42, 0x32, 0x0D, 0x0A, 0x1A, 0x0A, 0x01, 0x00, 0x00, 0x00, 0x01};
// End of page 1 (segment 3, no data) and end of file (segment 4).
constexpr unsigned char kEndOfPage[] = {0x00, 0x00, 0x00, 0x03, 0x31, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kEndOfFile[] = {0x00, 0x00, 0x00, 0x04, 0x33, 0x01, 0x00, 0x00, 0x00, 0x00};

}  // namespace

CodecResult DecodeJBIG2(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  if (input.empty()) return CodecResult::Failure("JBIG2Decode: no data");

  BudgetAllocator allocator{{Allocate, Free, Reallocate}, 0, 0};
  allocator.budget = maxOutput > std::numeric_limits<std::size_t>::max() - kJBIG2WorkingMemory
                         ? std::numeric_limits<std::size_t>::max()
                         : maxOutput + kJBIG2WorkingMemory;
  std::string fatal;
  Jbig2Ctx* ctx = jbig2_ctx_new(&allocator.callbacks, static_cast<Jbig2Options>(0), nullptr, OnMessage, &fatal);
  if (ctx == nullptr) return CodecResult::Failure("JBIG2Decode: cannot create the decoder");

  bool fed = jbig2_data_in(ctx, kFileHeader, sizeof kFileHeader) >= 0;
  constexpr std::size_t kPiece = 4096;
  for (std::size_t offset = 0; fed && offset < input.size(); offset += kPiece) {
    fed = jbig2_data_in(ctx, input.data() + offset, std::min(kPiece, input.size() - offset)) >= 0;
  }
  if (fed) fed = jbig2_data_in(ctx, kEndOfPage, sizeof kEndOfPage) >= 0;
  if (fed) fed = jbig2_data_in(ctx, kEndOfFile, sizeof kEndOfFile) >= 0;

  CodecResult result;
  if (fed) {
    jbig2_complete_page(ctx);
    if (Jbig2Image* page = jbig2_page_out(ctx)) {
      const std::size_t size = static_cast<std::size_t>(page->stride) * page->height;
      if (size > maxOutput) {
        result = CodecResult::Failure(OutputLimitMessage("JBIG2Decode", maxOutput));
        result.limitReached = true;
      } else if (size > 0 && page->data != nullptr) {
        std::vector<std::uint8_t> rows(size);
        // jbig2dec gives 1 for black; PDF image data 0.
        for (std::size_t i = 0; i < size; ++i) rows[i] = static_cast<std::uint8_t>(~page->data[i]);
        result = CodecResult::Success(std::move(rows));
      }
      jbig2_release_page(ctx, page);
    }
  }
  jbig2_ctx_free(ctx);
  if (!result.ok && result.error.empty()) {
    result.error = "JBIG2Decode: no page decoded" + (fatal.empty() ? std::string() : " (" + fatal + ")");
  }
  return result;
}

}  // namespace Core
