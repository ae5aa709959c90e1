#include "core/analysis/copy/copied_characters.h"

#include <algorithm>

#include "core/content/text/phrase.h"

namespace Core {

std::u32string CopiedCharacters(const CPhrase& phrase, const CPhrase* first, const CPhrase* last, const Symbol& start,
                                const Symbol& end) {
  const TextChars& chars = phrase.GetChars();
  const auto count = static_cast<std::int32_t>(chars.size());
  std::u32string out;
  const auto take = [&](std::int32_t from, std::int32_t to) {  // [from, to)
    for (std::int32_t i = std::max(from, 0); i < std::min(to, count); ++i) out += chars[i].unicode;
  };
  if (&phrase == first) {
    if (start.phrase != &phrase) return out;
    take(start.index, end.phrase == &phrase ? end.index + 1 : count);
  } else if (&phrase == last) {
    take(0, end.phrase == &phrase ? end.index + 1 : count);
  } else {
    for (std::int32_t i = 0; i < count; ++i) out += chars[i].unicode == 0 ? U' ' : chars[i].unicode;
  }
  return out;
}

}  // namespace Core
