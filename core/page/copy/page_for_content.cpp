#include "core/page/copy/page_for_content.h"

#include <memory>

#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"

namespace Core {

Page& LoadPageForContent(Document& document, Page& page) {
  PdfPage* leaf = page.GetLeafOrNull();
  if (leaf && !leaf->GetContents()) {
    if (page.IsLoaded()) {
      // Nothing was read for it; a page that holds elements already is left as it is.
      bool empty = false;
      {
        Page::ContentLock content(page);
        empty = content.GetContent().GetCount() == 0;
      }
      if (!empty) return page;
      page.Unload(false);
    }
    leaf->SetContents(document.GetPDFFile().AddIndirectObject(std::make_shared<PDFObjectStream>())->Clone());
  }
  return page.EnsureLoaded();
}

}  // namespace Core
