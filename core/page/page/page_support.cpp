#include "core/page/page/page_support.h"

#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/page/page/page_loader.h"

namespace Core {

void PageSupport::Install(DocumentServices& services, PageSupport support) {
  if (!support.parseContent) support.parseContent = &ParseContentStream;
  services.createPage = [support = std::move(support)](Document& document, PdfPage& leaf) {
    return std::unique_ptr<IDocumentPage>(std::make_unique<Page>(&leaf, document, support));
  };
  services.createPageLoader = [](Document& document) {
    return std::unique_ptr<IPageLoader>(std::make_unique<PageLoader>(document.GetPDFFile()));
  };
}

}  // namespace Core
