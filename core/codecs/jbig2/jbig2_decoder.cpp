#include "core/codecs/jbig2/jbig2_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/codecs/jbig2/jbig2_segment_scan.h"
// Last: it includes jbig2.h, which defines `inline` away.
#include "core/codecs/jbig2/jbig2_library.h"

namespace Core {
namespace {

// jbig2dec allocates through this, so a hostile stream cannot take more than the budget.
struct BudgetAllocator {
  Jbig2Allocator callbacks;  // first member: jbig2dec passes its address back
  std::size_t budget;
  std::size_t used;
  std::size_t peak;
};
static_assert(std::is_standard_layout_v<BudgetAllocator>);

constexpr std::size_t kHeader = alignof(std::max_align_t);

BudgetAllocator* Self(Jbig2Allocator* allocator) { return reinterpret_cast<BudgetAllocator*>(allocator); }

void* Allocate(Jbig2Allocator* allocator, std::size_t size) {
  BudgetAllocator* self = Self(allocator);
  if (self->used > self->budget || size > self->budget - self->used ||
      size > std::numeric_limits<std::size_t>::max() - kHeader)
    return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  self->used += size;
  self->peak = std::max(self->peak, self->used);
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
  if (size > old && (self->used > self->budget || size - old > self->budget - self->used)) return nullptr;
  if (size > std::numeric_limits<std::size_t>::max() - kHeader) return nullptr;
  auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, &size, sizeof size);
  self->used = self->used - old + size;
  self->peak = std::max(self->peak, self->used);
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

// Segments that make or grow the page: page information, end of page and of stripe, and every
// region (text, halftone, generic, refinement; intermediate or immediate).
bool MakesPage(std::uint8_t type) { return (type >= 4 && type <= 43) || (type >= 48 && type <= 50); }

}  // namespace

CodecResult DecodeJBIG2(std::span<const std::uint8_t> input, std::size_t maxOutput, JBIG2DecodeStats* stats) {
  if (input.empty()) return CodecResult::Failure("JBIG2Decode: no data");

  // The stream's segments with the end of page and of file after them, as the decoder reads
  // them: a segment cut short at the end takes the markers as its data.
  std::vector<std::uint8_t> joined(input.begin(), input.end());
  joined.insert(joined.end(), std::begin(kEndOfPage), std::end(kEndOfPage));
  joined.insert(joined.end(), std::begin(kEndOfFile), std::end(kEndOfFile));
  const std::vector<JBIG2Segment> segments = ScanJBIG2Segments(joined);
  const auto firstPage = std::find_if(segments.begin(), segments.end(),
                                      [](const JBIG2Segment& s) { return s.type == JBIG2Segment::kPageInformation; });
  // Without page information no page can come, whatever the dictionaries before it hold; a page
  // larger than the bound would be refused once decoded.
  if (firstPage == segments.end()) return CodecResult::Failure("JBIG2Decode: the data has no page information");
  if (firstPage->pageBytes && *firstPage->pageBytes > maxOutput) {
    CodecResult refused = CodecResult::Failure(OutputLimitMessage("JBIG2Decode", maxOutput));
    refused.limitReached = true;
    return refused;
  }

  BudgetAllocator allocator{{Allocate, Free, Reallocate}, kJBIG2WorkingMemory, 0, 0};
  std::string fatal;
  const Jbig2Library* jbig2 = Jbig2();
  if (jbig2 == nullptr)
    return CodecResult::Failure("JBIG2Decode: the JBIG2 library (libjbig2dec.so.0) cannot be loaded");
  Jbig2Ctx* ctx = jbig2->jbig2_ctx_new_imp(&allocator.callbacks, static_cast<Jbig2Options>(0), nullptr, OnMessage,
                                           &fatal, JBIG2_VERSION_MAJOR, JBIG2_VERSION_MINOR);
  if (ctx == nullptr) return CodecResult::Failure("JBIG2Decode: cannot create the decoder");

  // Each segment is fed alone under its own budget: dictionaries, tables and the like share the
  // working memory, whatever the pages declare; page information, regions and stripes may also
  // take the pages declared so far (bounded by the output) and once more that for a region
  // being made. So a dictionary cannot spend the page's allowance, before or after the page.
  auto satAdd = [](std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
  };
  std::size_t pages = 0;
  std::size_t dictionaries = 0;  // what dictionary-like segments have kept
  bool fed = jbig2->jbig2_data_in(ctx, kFileHeader, sizeof kFileHeader) >= 0;
  std::size_t fedUpTo = 0;
  for (const JBIG2Segment& segment : segments) {
    if (!fed) break;
    if (segment.type == JBIG2Segment::kPageInformation) {
      pages = std::min(maxOutput, satAdd(pages, segment.pageBytes ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                                                        *segment.pageBytes, maxOutput))
                                                                  : maxOutput));
    }
    const std::size_t before = allocator.used;
    const std::size_t cap = satAdd(satAdd(pages, pages), kJBIG2WorkingMemory);
    allocator.budget =
        MakesPage(segment.type)
            ? std::min(cap, satAdd(before, satAdd(pages, kJBIG2WorkingMemory)))
            : std::min(cap, satAdd(before, kJBIG2WorkingMemory - std::min(dictionaries, kJBIG2WorkingMemory)));
    // Data from the end of the previous segment: the start of the stream goes with the first.
    fed = jbig2->jbig2_data_in(ctx, joined.data() + fedUpTo, segment.end - fedUpTo) >= 0;
    fedUpTo = segment.end;
    if (!MakesPage(segment.type) && allocator.used > before) dictionaries += allocator.used - before;
  }
  // A segment cut short, fed for completeness (it is never decoded).
  if (fed && fedUpTo < joined.size())
    fed = jbig2->jbig2_data_in(ctx, joined.data() + fedUpTo, joined.size() - fedUpTo) >= 0;
  allocator.budget = satAdd(satAdd(pages, pages), kJBIG2WorkingMemory);

  CodecResult result;
  if (fed) {
    jbig2->jbig2_complete_page(ctx);
    if (Jbig2Image* page = jbig2->jbig2_page_out(ctx)) {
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
      jbig2->jbig2_release_page(ctx, page);
    }
  }
  jbig2->jbig2_ctx_free(ctx);
  if (stats) stats->peakMemory = allocator.peak;
  if (!result.ok && result.error.empty()) {
    result.error = "JBIG2Decode: no page decoded" + (fatal.empty() ? std::string() : " (" + fatal + ")");
  }
  return result;
}

}  // namespace Core
