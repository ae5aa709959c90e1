#pragma once
// Finds the page images worth recognising and tells whether their pages also carry text: the
// recognition dialog turns the state into its message. Text objects and marked content are
// walked into; shadings, inline images, vector graphics and marked points are passed over.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <vector>

#include "core/content/elements/page_element_visitor.h"

namespace Core {
class Document;
class Page;
class RasterImage;
}  // namespace Core

namespace OCR {

// Ordered: a larger state wins when pages are combined.
enum ImageContentState : int {
  NoImages = 0,
  // Images, never more than one on a page, and no text on a page with an image.
  ImagesOnly = 1,
  // A page with more than one image and no text.
  SeveralImages = 2,
  // A page with images and text.
  ImagesWithText = 3,
};

class ABBYImageFinder : public Core::PageElementVisitor {
 public:
  // The images of one loaded page (none when the page is not loaded).
  const std::vector<const Core::RasterImage*>& FindOnPage(Core::Page& page);
  // The images of the pages, loading each when needed and unloading it afterwards unless it was
  // loaded before or is modified; the document's headers and footers count on every page.
  const std::vector<const Core::RasterImage*>& FindOnPages(Core::Document& document, const std::vector<int>& pages);
  // The highest state of the last search.
  ImageContentState GetState() const { return highest_; }

  void VisitRasterImage(const Core::RasterImage& element) override;
  // Walks the text object's phrases.
  void VisitTextObject(const Core::TextObject& element) override;
  void VisitPhrase(const Core::CPhrase& phrase) override;

 private:
  void CountColontitles(Core::Document& document);
  void AddImages(int count);

  Core::Page* page_ = nullptr;
  std::vector<const Core::RasterImage*> images_;
  ImageContentState state_ = NoImages;
  ImageContentState highest_ = NoImages;
  bool hasText_ = false;
};

// A copy of the image list of one page, from a fresh finder.
std::vector<const Core::RasterImage*> FindImagesOnPage(Core::Page& page);

}  // namespace OCR
