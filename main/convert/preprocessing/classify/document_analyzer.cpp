#include "main/convert/preprocessing/classify/document_analyzer.h"

#include "core/content/elements/graphics_object.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/convert/preprocessing/classify/simple_element_extractor.h"

namespace Converter::DocumentAnalyzer {

namespace {

// An XObject use counts when it draws an image; a form is not a picture of its own.
bool DrawsImage(const Core::RasterImage& element) {
  return std::dynamic_pointer_cast<Core::XObjectImage>(element.GetXObject()) != nullptr;
}

struct HeaderFooterContent {
  std::vector<const Core::GraphicsObject*> images;
  int phrases = 0;
};

// The images and the phrase count of the headers and footers that the page shows.
HeaderFooterContent CollectHeaderFooterContent(Core::Document& document, int index) {
  HeaderFooterContent content;
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
  if (manager == nullptr) return content;
  for (const auto& item : manager->GetItems()) {
    if (!item || !item->AppliesToPage(index)) continue;
    for (const Core::PageElement* element : item->GetImages()) {
      const auto kind = element ? element->GetKind() : -1;
      if (kind == Core::EPEK_RasterImage || kind == Core::EPEK_InlineImage) {
        content.images.push_back(static_cast<const Core::GraphicsObject*>(element));
      }
    }
    content.phrases += item->GetPhraseCount();
  }
  return content;
}

}  // namespace

std::shared_ptr<PageStatistics> ComputePageStatistics(Core::Document& document, Core::Page& page, int index) {
  const Math::Rectangle crop = page.GetCropBox();
  const auto elements = SimpleElementExtractor::ExtractElements(page);
  std::vector<const Core::GraphicsObject*> images;
  for (const Core::RasterImage* image : elements->rasterImages) {
    if (DrawsImage(*image)) images.push_back(image);
  }
  const HeaderFooterContent extra = CollectHeaderFooterContent(document, index);
  const bool hasText = elements->phrases.size() + static_cast<std::size_t>(extra.phrases) > 0;
  auto statistics = std::make_shared<PageStatistics>(static_cast<int>(images.size() + extra.images.size()), hasText);
  images.insert(images.end(), extra.images.begin(), extra.images.end());
  for (const Core::GraphicsObject* image : images) {
    if (statistics->IsSignificantElement(*image, crop)) ++statistics->significantImageCount;
  }
  return statistics;
}

std::shared_ptr<PageStatistics> AnalyzePage(Core::Document& document, int index) {
  if (index < 0 || index >= document.GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(index));
  if (page == nullptr) return nullptr;
  // A page loaded before is in use elsewhere: it stays loaded.
  const bool wasLoaded = page->IsLoaded();
  page->EnsureLoaded();
  std::shared_ptr<PageStatistics> statistics = ComputePageStatistics(document, *page, index);
  if (!wasLoaded && !page->IsModified()) page->Unload(true);
  return statistics;
}

std::shared_ptr<DocumentStatistics> AnalyzeDocument(Core::Document& document, const std::vector<int>& pages,
                                                    bool stopEarly) {
  auto statistics = std::make_shared<DocumentStatistics>(&document);
  for (const int index : pages) {
    if (statistics->HasPage(index)) continue;
    if (stopEarly && statistics->contentKind == SeveralImagesAndText) {
      statistics->AddPage(index, nullptr);
    } else {
      statistics->AddPage(index, AnalyzePage(document, index));
    }
  }
  return statistics;
}

void SetUseOcr(DocumentStatistics& statistics, bool useOcr) { statistics.ocr = useOcr; }

bool GetUseOcr(const DocumentStatistics& statistics) { return statistics.ocr; }

}  // namespace Converter::DocumentAnalyzer
