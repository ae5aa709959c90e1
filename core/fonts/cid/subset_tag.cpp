/*
 * Reduces a set of CIDs to a repeatable six-letter tag; the unsigned hash simply wraps on
 * overflow.
 */
#include "core/fonts/cid/subset_tag.h"

namespace Core {

std::string MakeSubsetTag(const std::set<std::uint32_t>& usedCids) {
  std::uint32_t hash = 5381;
  for (std::uint32_t cid : usedCids) hash = hash * 33 + cid;
  std::string tag(6, 'A');
  for (char& letter : tag) {
    letter = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

}  // namespace Core
