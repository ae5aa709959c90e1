#pragma once
// The record the driver builds for one page and hands to the converter's ConvertPage: the page,
// its drawn elements as one flat list, and what the page analysis found on it.

#include <memory>
#include <set>
#include <vector>

namespace Core {
class Item;
class Page;
class PageElement;
class TextBlock;
}  // namespace Core

namespace Converter {

namespace DocumentAnalyzer {
class PageStatistics;
}

// A table found on the page: the elements it is drawn with and the one that stands for it.
struct PageTable {
  std::set<const Core::PageElement*> elements;
  const Core::PageElement* key = nullptr;
  // What the detection found.
  std::shared_ptr<Core::Item> item;
};

// A text block of the page with the paint indices of other content that no part of it may
// straddle.
struct TextBlockEntry {
  const Core::TextBlock* block = nullptr;
  std::vector<int> separators;
};

struct PageData {
  int pageIndex = -1;
  Core::Page* page = nullptr;
  // Borrowed from the page's content: valid while the page stays loaded and unchanged.
  std::vector<const Core::PageElement*> elements;
  std::vector<TextBlockEntry> textBlocks;
  std::vector<std::shared_ptr<PageTable>> tables;
  // Set by converters that recognise images; null otherwise.
  std::shared_ptr<DocumentAnalyzer::PageStatistics> statistics;
  // Images of this page already recognised.
  int recognisedItems = 0;
};

// Appends the page's drawn elements to `elements` under its content lock: sequences and marked
// content are opened, phrases are left to their text objects, marked-content points are skipped.
void CollectPageElements(Core::Page& page, std::vector<const Core::PageElement*>& elements);

}  // namespace Converter
