#include "main/convert/preprocessing/text/text_block_parts.h"

#include <algorithm>

#include "core/textmodel/text_block.h"
#include "main/convert/page_data.h"

namespace Converter::Preprocessing {

std::vector<TextBlockPart> SplitTextBlockByPaintOrder(const std::map<const Core::CPhrase*, int>& phrases,
                                                      const TextBlockEntry& entry) {
  std::vector<TextBlockPart> parts;
  if (entry.block == nullptr) return parts;
  const Core::TextBlock& block = *entry.block;
  Core::PhraseIterator at = block.GetPhraseIterator();
  const Core::PhraseIterator end = block.GetPhraseEndIterator();
  if (at == end) return parts;
  const auto first = phrases.find(at.Current());
  if (first == phrases.end()) return parts;
  // Whether listed content was painted strictly between the two indices.
  const auto separated = [&](int lo, int hi) {
    return std::any_of(entry.separators.begin(), entry.separators.end(), [&](int i) { return i > lo && i < hi; });
  };
  int lo = first->second, hi = first->second;
  Core::PhraseIterator begin = at;
  for (at.Next(); !(at == end); at.Next()) {
    const auto painted = phrases.find(at.Current());
    if (painted == phrases.end()) continue;
    const int b = painted->second;
    if (!separated(std::min(lo, b), std::max(hi, b))) {
      lo = std::min(lo, b);
      hi = std::max(hi, b);
      continue;
    }
    parts.push_back({&block, lo, begin, at});
    begin = at;
    lo = hi = b;
  }
  parts.push_back({&block, lo, begin, end});
  return parts;
}

}  // namespace Converter::Preprocessing
