/*
 * Cuts a run's text by its link parts, skipping a part that is null or out of range without giving
 * up the rest.
 */
#include "main/convert/preprocessing/links/split_text_by_links.h"

#include <exception>

namespace Converter::Preprocessing {

std::shared_ptr<LinkPieces> SplitTextByLinks(const std::wstring& text, const TextRun::Links& parts) {
  if (parts.empty()) return nullptr;
  auto pieces = std::make_shared<LinkPieces>();
  try {
    for (const auto& part : parts) {
      if (!part || part->start < 0 || part->length < 0) continue;
      const auto start = static_cast<std::size_t>(part->start);
      const auto length = static_cast<std::size_t>(part->length);
      // Both values come from non-negative ints, so the sum cannot wrap; a part may end exactly at
      // the text's end.
      if (start + length > text.size()) continue;
      pieces->emplace_back(text.substr(start, length), part->target);
    }
  } catch (const std::exception&) {
    // What was cut so far is still written.
  }
  return pieces;
}

}  // namespace Converter::Preprocessing
