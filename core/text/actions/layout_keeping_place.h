#pragma once
// The layout after an edit, which keeps the text below in place: a paragraph that the edit made
// longer by lines keeps its former line count (Paragraph::SetLineLimit), its last line taking the
// overflow, where growing would push the paragraphs after it in the block or reach another block
// of the page. An edit that made a paragraph (a paragraph break) moves what follows as it must.

#include <cstddef>
#include <utility>
#include <vector>

namespace Core {

class Page;
class TextBlock;

// What the first layout of an edit decided, so that a redo lays the block out the same way
// whatever the paragraphs' earlier layouts were: the paragraphs given a line limit, and the limit.
struct PlaceKeeping {
  bool decided = false;
  std::vector<std::pair<std::size_t, std::size_t>> limits;
};

// The page's content lock is held.
void LayOutKeepingPlace(Page& page, TextBlock& block, PlaceKeeping& keeping);

}  // namespace Core
