#pragma once
// What the extractor of repeated content and the recogniser of stored items need of the page
// text, which the text-editing layer above implements (core/text, set up by the engine's
// services): finding selected text, alike, on another page, taking found text out of a page as
// whole text blocks, and building the editable blocks of an item read from a page. Ranges are
// opaque here: the text layer makes them from its text positions.
// A colontitle is a page's header or footer.

#include <memory>

namespace Core {

class Colontitle;
class Document;
class RollableAction;

// A range of page text, start before end.
class ColontitleTextRange {
 public:
  virtual ~ColontitleTextRange() = default;
};

class ColontitleTextServices {
 public:
  virtual ~ColontitleTextServices() = default;
  // The same characters, alike, on the page; null when the page does not hold them. An empty
  // range is found at the page's first position.
  virtual std::shared_ptr<ColontitleTextRange> FindRange(Document& document, const ColontitleTextRange& selected,
                                                         int pageIndex) = 0;
  // Whether `first` starts before `second` in the text.
  virtual bool StartsBefore(const ColontitleTextRange& first, const ColontitleTextRange& second) const = 0;
  // Cuts the blocks at the range's ends so that it covers whole blocks, then moves those blocks
  // into the item, or without one removes them from the page; applied, and answered as one step.
  virtual std::unique_ptr<RollableAction> TakeRange(Document& document, const ColontitleTextRange& range,
                                                    const std::shared_ptr<Colontitle>& item) = 0;
  // The item's text blocks, built again from its text (which they split at spaces).
  virtual void RebuildTextBlocks(Colontitle& item) = 0;
};

}  // namespace Core
