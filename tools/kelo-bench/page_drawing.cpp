#include "tools/kelo-bench/page_drawing.h"

#include <cmath>

#include "core/content/stream/draw_content_in_pieces.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"

namespace KeloBench {

std::unique_ptr<ParsedPage> ParsePage(Core::Document& document, int index, bool textOnly) {
  Core::PdfPage& leaf = document.GetPage(index)->GetLeaf();
  auto page = std::make_unique<ParsedPage>();
  page->resources = std::make_unique<Core::PageRepository>(document.GetRepository());
  if (Core::CPDF_Dictionary* resources = leaf.GetResources()) {
    page->resources->LoadResources(resources->Get_Dictionary(&document.GetPDFFile()));
  }
  if (const Core::PDFObject* contents = leaf.GetContents()) {
    if (textOnly) {
      Core::ParseContentText(page->root, *contents, *page->resources);
    } else {
      Core::ParseContentStream(page->root, *contents, *page->resources);
    }
  }
  return page;
}

std::unique_ptr<ParsedPage> ReadPageText(Core::Document& document, int index,
                                         const std::function<void(Core::PageElementSequence& piece)>& piece) {
  Core::PdfPage& leaf = document.GetPage(index)->GetLeaf();
  auto page = std::make_unique<ParsedPage>();
  page->resources = std::make_unique<Core::PageRepository>(document.GetRepository());
  if (Core::CPDF_Dictionary* resources = leaf.GetResources()) {
    page->resources->LoadResources(resources->Get_Dictionary(&document.GetPDFFile()));
  }
  // Pieces as large as those of a page drawn in pieces.
  if (const Core::PDFObject* contents = leaf.GetContents())
    Core::ParseContentTextInPieces(*contents, *page->resources, Core::ContentPieces::kDefaultLimit, piece);
  return page;
}

float ZoomForDpi(int dpi) {
  return static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
}

Graphics::Size<int> OutputSize(const Core::Page& page, float zoom) {
  const Math::Point size = page.GetRotatedSize();
  const double width = std::ceil(static_cast<double>(size.x) * zoom / 100.0 - 0.01);
  const double height = std::ceil(static_cast<double>(size.y) * zoom / 100.0 - 0.01);
  if (!(width > 0 && height > 0) || width * height > 400e6) return Graphics::Size<int>(0, 0);
  return Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height));
}

std::shared_ptr<Graphics::Bitmap> WhitePage(const Graphics::Size<int>& size, int dpi) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, static_cast<float>(dpi),
                                                   static_cast<float>(dpi));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  return bitmap;
}

std::string OutputName(const std::string& pattern, int number) {
  const std::size_t at = pattern.find("%d");
  return at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

}  // namespace KeloBench
