/*
 * Maps keyword text to its code by bisection and a code back to its text by a linear scan, both
 * over one constant sorted table.
 */
#include "core/objects/syntax/token_keywords.h"

#include <array>
#include <utility>

#include "core/objects/syntax/token_type.h"

namespace Core {

namespace {

// Sorted by text in byte order; constant data, so it exists before any thread starts.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 7> kKeywords = {{
    {"endobj", EKW_EndObj},
    {"endstream", EKW_EndStream},
    {"obj", EKW_Obj},
    {"startxref", EKW_StartXRef},
    {"stream", EKW_Stream},
    {"trailer", EKW_Trailer},
    {"xref", EKW_XRef},
}};

// Bisection needs strictly ascending texts, so a misplaced or duplicate entry stops the build.
static_assert([] {
  for (std::size_t i = 1; i < kKeywords.size(); ++i) {
    if (!(kKeywords[i - 1].first < kKeywords[i].first)) return false;
  }
  return true;
}());

}  // namespace

std::int32_t FindKeyword(std::string_view text) {
  std::size_t low = 0;
  std::size_t high = kKeywords.size();
  // The range is half-open. "obj" probes index 3 (startxref), then 1 (endstream), then 2, and
  // matches.
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const int order = text.compare(kKeywords[middle].first);
    if (order == 0) return kKeywords[middle].second;
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return 0;
}

std::string_view KeywordText(std::int32_t code) {
  for (const auto& [text, value] : kKeywords) {
    if (value == code) return text;
  }
  return {};
}

}  // namespace Core
