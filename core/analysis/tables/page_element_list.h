#pragma once
// The flat list of a page's elements that table detection works on, as a sequence that the
// detection's walk may edit: every drawing is a copy the list owns (the walk splits drawings and
// the search puts pieces back, never on the page), every other element stands in the list for the
// page's own, which it only refers to. The page must outlive the list and keep those elements.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/content/elements/borrowed_page_element.h"
#include "core/content/elements/page_element_sequence.h"

namespace Core {

class PageElementList {
 public:
  PageElementSequence& GetContent() { return *content_; }
  const PageElementSequence& GetContent() const { return *content_; }
  std::size_t GetCount() const { return content_->GetCount(); }
  // The copies go; the page's elements stay the page's.
  void Clear() { content_ = std::make_unique<PageElementSequence>(); }

 private:
  std::unique_ptr<PageElementSequence> content_ = std::make_unique<PageElementSequence>();
};

}  // namespace Core
