#pragma once
// A text block cut into parts that no other listed content was painted in between, so that each
// part can be placed at its own paint position: a part's paint index is the smallest of its
// phrases', and no listed index lies between the smallest and largest of any part.

#include <map>
#include <vector>

#include "core/textmodel/phrase_iterator.h"

namespace Core {
class CPhrase;
class TextBlock;
}  // namespace Core

namespace Converter {
struct TextBlockEntry;
}

namespace Converter::Preprocessing {

struct TextBlockPart {
  const Core::TextBlock* textBlock;
  int paintIndex;
  // The part's first phrase position and the position after its last.
  Core::PhraseIterator begin;
  Core::PhraseIterator end;
};

// `phrases` gives each painted phrase's paint index (the extraction's result). A block whose first
// phrase was not painted (clipped away) gives no parts; later unpainted phrases go with the part
// they stand in.
std::vector<TextBlockPart> SplitTextBlockByPaintOrder(const std::map<const Core::CPhrase*, int>& phrases,
                                                      const TextBlockEntry& entry);

}  // namespace Converter::Preprocessing
