#include "main/ocr/engine/abby_image_finder.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/page/render/element_image.h"

namespace OCR {

void ABBYImageFinder::VisitRasterImage(const Core::RasterImage& element) {
  if (!page_ || !Core::GetElementImage(element)) return;
  const Math::Rectangle bounds = const_cast<Core::RasterImage&>(element).GetBoundingRect();
  if (bounds.GetWidth() < 1.0f || bounds.GetHeight() < 1.0f) return;
  AddImages(1);
  images_.push_back(&element);
}

void ABBYImageFinder::VisitTextObject(const Core::TextObject& element) {
  for (const auto& phrase : element.GetPhrases()) phrase->Accept(*this);
}

void ABBYImageFinder::VisitPhrase(const Core::CPhrase&) {
  hasText_ = true;
  if (state_ != NoImages) state_ = ImagesWithText;
}

void ABBYImageFinder::AddImages(int count) {
  if (state_ == NoImages && count == 1) {
    state_ = hasText_ ? ImagesWithText : ImagesOnly;
  } else if (state_ == ImagesOnly || count > 1) {
    state_ = hasText_ ? ImagesWithText : SeveralImages;
  }
}

const std::vector<const Core::RasterImage*>& ABBYImageFinder::FindOnPage(Core::Page& page) {
  images_.clear();
  state_ = highest_ = NoImages;
  hasText_ = false;
  page_ = nullptr;
  if (page.IsLoaded()) {
    page_ = &page;
    Core::Page::ContentLock lock(page);
    VisitSequence(lock.GetContent());
  }
  highest_ = state_;
  page_ = nullptr;
  return images_;
}

const std::vector<const Core::RasterImage*>& ABBYImageFinder::FindOnPages(Core::Document& document,
                                                                          const std::vector<int>& pages) {
  images_.clear();
  highest_ = NoImages;
  page_ = nullptr;
  for (const int index : pages) {
    state_ = NoImages;
    hasText_ = false;
    if (index < 0 || index >= document.GetPageCount()) continue;
    auto* page = dynamic_cast<Core::Page*>(document.GetPage(index));
    if (!page) continue;
    // A page that was loaded before the search is in use elsewhere: it stays loaded.
    const bool wasLoaded = page->IsLoaded();
    page->EnsureLoaded();
    page_ = page;
    {
      Core::Page::ContentLock lock(*page);
      VisitSequence(lock.GetContent());
    }
    CountColontitles(document);
    page_ = nullptr;
    if (!wasLoaded && !page->IsModified()) page->Unload(true);
    if (state_ > highest_) highest_ = state_;
  }
  return images_;
}

void ABBYImageFinder::CountColontitles(Core::Document& document) {
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
  if (!manager) return;
  for (const auto& item : manager->GetItems()) {
    if (!item) continue;
    if (item->GetPhraseCount() > 0) {
      hasText_ = true;
      if (state_ != NoImages) state_ = ImagesWithText;
    }
    if (const int images = item->GetImageCount(); images > 0) AddImages(images);
  }
}

std::vector<const Core::RasterImage*> FindImagesOnPage(Core::Page& page) {
  ABBYImageFinder finder;
  return finder.FindOnPage(page);
}

}  // namespace OCR
