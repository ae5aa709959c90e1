#pragma once
// The document's header and footer items that a page shows: those for every page, and those for
// the page's parity. Empty when the document has no header/footer manager or no items.

#include <memory>
#include <vector>

namespace Core {
class Colontitle;
class Document;
class Page;
}  // namespace Core

namespace Converter {
struct TextBlockEntry;
}

namespace Converter::Preprocessing {

struct ColontitleItem {
  // The item's own page, whose content is what it draws.
  Core::Page* page = nullptr;
  std::shared_ptr<Core::Colontitle> item;
};

std::vector<ColontitleItem> CollectColontitleItems(Core::Document& document, int pageIndex);

// The text blocks of the items whose pages have them built (a converter that builds no header or
// footer blocks of its own takes them as they are), in item order.
std::vector<TextBlockEntry> ColontitleTextBlocks(const std::vector<ColontitleItem>& items);

}  // namespace Converter::Preprocessing
