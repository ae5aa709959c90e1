#pragma once
// One visual line taken out of the phrase groups: its rectangle, where its words end, its
// baseline, its words and its phrases in reading order. A record without words is no line.

#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "core/textmodel/word.h"

namespace Core {

class CPhrase;

struct LineRecord {
  // The covering rectangle of the bounds of the line's groups.
  Math::Rectangle rect;
  // The line's right end measured along its words: the left of `rect` plus the words' widths
  // (the last one's without its separator).
  float right = 0;
  // The origin y of the first phrase of the line's leftmost group.
  float baseline = 0;
  std::vector<Word> words;
  std::vector<CPhrase*> phrases;

  bool IsEmpty() const { return words.empty(); }
};

}  // namespace Core
