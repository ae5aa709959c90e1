#pragma once
// A page taken out of the document's page list together with its page-tree leaf, so that it can
// go back in (undo of a deletion) or be destroyed with the leaf.

#include <memory>

#include "core/document/document/document_services.h"
#include "core/document/page_tree/page_tree_element.h"

namespace Core {

struct DetachedPage {
  std::unique_ptr<PdfPageTreeElement> leaf;
  // Declared after the leaf so that it goes first: the page refers to the leaf.
  std::unique_ptr<IDocumentPage> page;

  explicit operator bool() const { return leaf && page; }
};

}  // namespace Core
