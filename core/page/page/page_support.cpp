/*
 * Fills in the four factories through which a document gets its pages, page loader, page renderer
 * and thumbnail renderer. The page factory hands its one shared support to each page it makes,
 * while the other three build their object from the document's PDF file.
 */
#include "core/page/page/page_support.h"

#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/page/page/page_loader.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/thumb_renderer.h"

namespace Core {

void PageSupport::Install(DocumentServices& services, PageSupport support) {
  // A text parser goes only with the parser it leaves the paths of.
  if (!support.parseContent) {
    support.parseContent = &ParseContentStream;
    if (!support.parseContentText) support.parseContentText = &ParseContentText;
  }
  // Const because pages share it; the factory's lambda holds a reference, so the support outlives
  // this call.
  auto shared = std::make_shared<const PageSupport>(std::move(support));
  services.createPage = [shared = std::move(shared)](Document& document, PdfPage& leaf) {
    return std::unique_ptr<IDocumentPage>(std::make_unique<Page>(&leaf, document, shared));
  };
  services.createPageLoader = [](Document& document) {
    return std::unique_ptr<IPageLoader>(std::make_unique<PageLoader>(document.GetPDFFile()));
  };
  services.createPageRenderer = [](Document& document) {
    return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile()));
  };
  services.createThumbRenderer = [](Document& document) {
    return std::unique_ptr<IThumbRenderer>(std::make_unique<ThumbRenderer>(document.GetPDFFile()));
  };
}

}  // namespace Core
