#include "main/ocr/engine/recognized_page_placement.h"

#include <algorithm>
#include <set>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "main/ocr/engine/recognition_image.h"

namespace OCR {

namespace fs = std::filesystem;

std::unique_ptr<Core::Document> LoadPdfDocument(const fs::path& path, const RecognitionUi& ui) {
  std::error_code error;
  if (!ui.newDocument || !fs::is_regular_file(path, error)) return nullptr;
  try {
    auto document = ui.newDocument();
    if (!document || !document->Load(path)) return nullptr;
    return document;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<Core::Document> MakeOutputDocument(Core::Document& source, const std::vector<int>& range,
                                                   const fs::path& target, const RecognitionUi& ui) {
  try {
    Core::SaveContext context;
    if (source.SaveTo(target, false, context) != Core::Document::kSaved) return nullptr;
    auto output = LoadPdfDocument(target, ui);
    if (!output) return nullptr;
    const std::set<int> kept(range.begin(), range.end());
    for (int index = output->GetPageCount() - 1; index >= 0; --index) {
      if (kept.count(index) == 0) output->DeletePage(index);
    }
    return output;
  } catch (const std::exception&) {
    return nullptr;
  }
}

int InsertRecognizedPages(Core::Document& output, Core::Document& recognised) {
  const int count = recognised.GetPageCount();
  if (count <= 0) return -1;
  std::vector<int> pages(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pages[static_cast<std::size_t>(i)] = i;
  const int first = output.GetPageCount();
  Core::InsertPageContext context(count);
  try {
    if (!output.InsertPages(recognised, first - 1, pages, context)) return -1;
  } catch (const std::exception&) {
    return -1;
  }
  return output.GetPageCount() == first + count ? first : -1;
}

namespace {

void Place(Core::GraphicsObject& element, const Math::Matrix& placement,
           const std::shared_ptr<Core::CClipping>& clipping) {
  element.EditParams().matrix = element.GetParams().matrix * placement;
  if (!element.GetParams().clipping) element.EditParams().clipping = clipping;
}

// Every painting element, the phrases of text objects and what marked content holds included.
void PlaceAll(Core::PageElementSequence& sequence, const Math::Matrix& placement,
              const std::shared_ptr<Core::CClipping>& clipping) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* element = sequence.GetChild(i);
    if (auto* nested = dynamic_cast<Core::PageElementSequence*>(element)) {
      PlaceAll(*nested, placement, clipping);
    } else if (auto* text = dynamic_cast<Core::TextObject*>(element)) {
      for (const auto& phrase : text->GetPhrases()) Place(*phrase, placement, clipping);
      if (!text->GetClipping()) text->SetClipping(clipping);
    } else if (auto* painting = dynamic_cast<Core::GraphicsObject*>(element)) {
      Place(*painting, placement, clipping);
    }
  }
}

}  // namespace

void TransformRecognizedPage(Core::Page& recognised, Core::Page& page, const Core::RasterImage* image) {
  const Math::Matrix placement = GetImagePlacement(page, image);
  std::shared_ptr<Core::CClipping> clipping;
  if (image) clipping = image->GetParams().clipping;
  Core::Page::ContentLock lock(recognised);
  PlaceAll(lock.GetContent(), placement, clipping);
}

bool SpliceRecognizedPage(Core::Page& page, const Core::PageElement* image, Core::Page& recognised) {
  {
    Core::Page::ContentLock target(page);
    Core::Page::ContentLock source(recognised);
    Core::PageElementSequence* parent = target.GetContent().FindParent(image);
    if (!parent) return false;
    std::size_t at = 0;
    while (at < parent->GetCount() && parent->GetChild(at) != image) ++at;
    Core::PageElementSequence& content = source.GetContent();
    while (content.GetCount() > 0) {
      auto element = content.Remove(content.GetChild(0));
      if (!element) break;
      parent->Insert(std::move(element), at++);
    }
  }
  recognised.SetModified(true);
  page.SetModified(true);
  return true;
}

namespace {

void DropImages(Core::PageElementSequence& sequence) {
  for (std::size_t i = sequence.GetCount(); i-- > 0;) {
    Core::PageElement* element = sequence.GetChild(i);
    if (auto* nested = dynamic_cast<Core::PageElementSequence*>(element)) {
      DropImages(*nested);
    } else if (dynamic_cast<Core::RasterImage*>(element)) {
      sequence.Remove(element);
    }
  }
}

}  // namespace

void DropRecognizedImages(Core::Page& recognised) {
  {
    Core::Page::ContentLock lock(recognised);
    DropImages(lock.GetContent());
  }
  recognised.SetModified(true);
}

std::wstring GetPageDisplayName(const Core::Document& document, int index, const std::vector<int>& range) {
  if (index < 0 || static_cast<std::size_t>(index) >= range.size()) return {};
  // The labels were read with every page of the copy: the source page's label is its own.
  const int source = range[static_cast<std::size_t>(index)];
  if (const Core::PDFPageLabels* labels = document.GetPageLabels(); labels && labels->HasLabels()) {
    std::wstring label = labels->GetLabel(source + 1);
    if (!label.empty()) return label;
  }
  return std::to_wstring(source + 1);
}

}  // namespace OCR
