/*
 * Keeps an account, one for each thread, of the bytes that shown text takes while content is
 * parsed, and raises an error when they pass the limit. A Scope opens the account or joins the one
 * already open, and the limit grows with its content's size; Charge adds to the account, GiveBack
 * takes off, and the outermost Scope clears it when it ends. A size not known at first is asked
 * for only when a charge would not fit without it. The element cap is a second bound, counted only
 * while a Scope is open.
 */
#include "core/content/stream/page_decoding_limit.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Core {

namespace {

std::atomic<std::size_t> minimumBytes{PageDecodingLimit::Settings{}.minimumBytes};
std::atomic<std::size_t> bytesPerContentByte{PageDecodingLimit::Settings{}.bytesPerContentByte};

struct Budget {
  bool open = false;
  bool passed = false;
  std::size_t content = 0;
  std::size_t limit = 0;
  std::size_t used = 0;
  std::size_t placed = 0;
  // Scopes of content whose size is still to be learned.
  std::vector<PageDecodingLimit::Scope*> unsized;
};

thread_local Budget budget;
thread_local std::size_t elementCap = 0;

// With the default settings 1 MB of content would give 16 MB, so the 64 MB minimum holds, while 10
// MB gives 160 MB. A product too large for size_t becomes SIZE_MAX instead of wrapping to a small
// limit.
std::size_t Limit(std::size_t content) {
  const std::size_t perByte = bytesPerContentByte.load(std::memory_order_relaxed);
  const std::size_t proportional = perByte != 0 && content > SIZE_MAX / perByte ? SIZE_MAX : content * perByte;
  return std::max(minimumBytes.load(std::memory_order_relaxed), proportional);
}

[[noreturn]] void Raise() {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  // Half a megabyte is added to round to the nearest: a limit of 1.5 MB is told as 2.
  const std::size_t megabytes = (budget.limit + kMegabyte / 2) / kMegabyte;
  throw PageDecodingLimitExceeded("the text shown on the page takes more than its decoding limit of " +
                                  std::to_string(megabytes) + " MB");
}

}  // namespace

PageDecodingLimit::Settings PageDecodingLimit::GetSettings() {
  Settings settings;
  settings.minimumBytes = minimumBytes.load(std::memory_order_relaxed);
  settings.bytesPerContentByte = bytesPerContentByte.load(std::memory_order_relaxed);
  return settings;
}

void PageDecodingLimit::SetSettings(const Settings& settings) {
  minimumBytes.store(settings.minimumBytes, std::memory_order_relaxed);
  bytesPerContentByte.store(settings.bytesPerContentByte, std::memory_order_relaxed);
}

PageDecodingLimit::Scope::Scope(std::size_t contentBytes) : outermost_(!budget.open) {
  if (outermost_) budget = Budget{true, false, 0, 0, 0, 0, {}};
  Add(contentBytes);
}

PageDecodingLimit::Scope::Scope(std::function<std::size_t()> size) : outermost_(!budget.open) {
  if (outermost_) budget = Budget{true, false, 0, 0, 0, 0, {}};
  Add(0);
  if (!size) return;
  size_ = std::move(size);
  budget.unsized.push_back(this);
}

PageDecodingLimit::Scope::~Scope() {
  if (outermost_) {
    budget = Budget{};
  } else if (size_) {
    std::erase(budget.unsized, this);
  }
}

void PageDecodingLimit::Scope::Add(std::size_t contentBytes) {
  budget.content += contentBytes;
  budget.limit = Limit(budget.content);
}

void PageDecodingLimit::Scope::SetSize(std::size_t contentBytes) {
  if (!size_) return;
  size_ = nullptr;
  std::erase(budget.unsized, this);
  Add(contentBytes);
}

void PageDecodingLimit::Scope::Finish() const {
  if (outermost_ && budget.passed) Raise();
}

void PageDecodingLimit::Charge(std::size_t bytes) {
  if (!budget.open) return;
  // Compares by subtraction, so a huge charge cannot wrap the sum: with a limit of 100 and 90
  // used, 10 more fit and 11 do not.
  const auto passes = [&] { return bytes > budget.limit - std::min(budget.used, budget.limit); };
  if (!budget.passed && passes() && !budget.unsized.empty()) {
    // The content whose size is not known yet counts now, as it would have from the start.
    const std::vector<Scope*> unsized = std::move(budget.unsized);
    // Emptied before the sizes are asked for, so a charge made during that reading does not ask
    // again.
    budget.unsized.clear();
    for (Scope* scope : unsized) {
      std::size_t size = 0;
      try {
        size = scope->size_();
      } catch (const std::exception&) {
        // Content that cannot be read through adds nothing more.
      }
      scope->size_ = nullptr;
      scope->Add(size);
    }
  }
  if (budget.passed || passes()) {
    budget.passed = true;
    Raise();
  }
  budget.used += bytes;
}

PageDecodingLimit::ElementCap::ElementCap(std::size_t elements) : previous_(elementCap) {
  // Inside a cap of 500, asking for 800 or 0 keeps 500; asking for 200 gives 200 until this object
  // ends.
  if (elements != 0 && (elementCap == 0 || elements < elementCap)) elementCap = elements;
}

PageDecodingLimit::ElementCap::~ElementCap() { elementCap = previous_; }

bool PageDecodingLimit::PlaceElements(std::size_t count) {
  if (!budget.open || elementCap == 0) return false;
  budget.placed += count;
  return budget.placed > elementCap;
}

std::size_t PageDecodingLimit::GetElementCap() { return elementCap; }

void PageDecodingLimit::GiveBack(std::size_t bytes) {
  if (!budget.open) return;
  budget.used -= std::min(bytes, budget.used);
}

}  // namespace Core
