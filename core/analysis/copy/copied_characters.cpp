/*
 * Cuts one phrase's characters down to the selected part, telling the first and last phrase of the
 * selection from those between by comparing addresses.
 */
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
    for (std::int32_t i = std::max(from, 0); i < std::min(to, count); ++i) {
      const TextChars::Char c = chars[i];
      out += c.unicode;
      out += c.more;
    }
  };
  // A selection inside one phrase has first equal to last and is handled here, with both bounds:
  // start.index 2 and end.index 4 give characters 2, 3 and 4, as the end is inclusive.
  if (&phrase == first) {
    if (start.phrase != &phrase) return out;
    take(start.index, end.phrase == &phrase ? end.index + 1 : count);
  } else if (&phrase == last) {
    take(0, end.phrase == &phrase ? end.index + 1 : count);
  } else {
    for (std::int32_t i = 0; i < count; ++i) {
      const TextChars::Char c = chars[i];
      out += c.unicode == 0 ? U' ' : c.unicode;
      out += c.more;
    }
  }
  return out;
}

}  // namespace Core
