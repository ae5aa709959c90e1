#pragma once
// Makes a header or footer of what the user selected on one page (images and text ranges): a new
// item of the kind, the images moved into it, the text of the ranges cut into whole blocks and
// moved into it, and the pages of its set redrawn; all of it one step on the document's undo
// history. The header commands build one on the stack and call Create once (GUI thread).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/text/text_position.h"

namespace Core {

class Document;
class PageElement;

class ColontitleCreator {
 public:
  using Range = std::pair<TextPosition, TextPosition>;

  // `kind`: 1 every page, 2 the pages of odd index, 3 those of even index. The ranges (each
  // start before end) are sorted in place, the last in the text first, so that the block indices
  // of the ranges still to come stay valid while earlier ones are cut.
  ColontitleCreator(Document& document, int pageIndex, std::int32_t kind, const std::vector<PageElement*>& images,
                    std::vector<Range>& ranges);

  // The history's new current index; none when there is nothing to make, or the document has no
  // header/footer manager or no page at the index.
  std::optional<int> Create();

 private:
  Document& document_;
  int pageIndex_;
  std::int32_t kind_;
  const std::vector<PageElement*>& images_;
  std::vector<Range>& ranges_;
};

// The two header commands on a selection of the page: an item on every page, and one on every
// page of the selection page's parity. True when the command ran.
bool CreateAllPagesHeaderAction(Document& document, int pageIndex, const std::vector<PageElement*>& images,
                                std::vector<ColontitleCreator::Range>& ranges);
bool CreateOddEvenPagesHeadderAction(Document& document, int pageIndex, const std::vector<PageElement*>& images,
                                     std::vector<ColontitleCreator::Range>& ranges);

}  // namespace Core
