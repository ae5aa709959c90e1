#pragma once
// Writes a page number into each listed page's content, as one undo step: a marked-content
// sequence tagged Artifact with Type Pagination and Subtype "Page numbering" holding one text
// object of one black phrase, appended to the page's top level. The number reads upright as the
// page is displayed and sits at the chosen displayed corner or edge centre of the crop box (bottom
// positions 5 units above the edge). Inserting twice gives two numbers. A page that was not loaded
// is written back into the file and unloaded as soon as it has its number (PageNumberStep).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/command/page_number_settings.h"
#include "main/tools/pages/page_step_record.h"

namespace Core {
class BDCElement;
class CPhrase;
class Document;
class Page;
}  // namespace Core

namespace Tools {

// The commands hand the settings on through the view's pages role.
using PageNumberSettings = Command::PageNumberSettings;

class PageNumberInserter {
 public:
  // Units between a bottom position and the crop box's bottom edge.
  static constexpr float kBottomGap = 5;

  PageNumberInserter(Core::Document& document, PageNumberSettings settings, PageStepRecord record);

  void InsertIntoPages(const std::vector<int>& pages);
  // The text of the page (0-based).
  std::wstring FormatNumber(int page) const;

 private:
  std::unique_ptr<Core::BDCElement> BuildElement(Core::Page& page, int index);
  void Place(Core::Page& page, Core::CPhrase& phrase) const;

  Core::Document& document_;
  PageNumberSettings settings_;
  PageStepRecord record_;
  int pageCount_;
};

}  // namespace Tools
