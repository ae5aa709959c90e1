#pragma once
// What the view uses of its document: page count and cached page sizes, page labels, the
// catalog's page layout, and the per-page calls of the rendering budget. No call loads a page.

#include <cstdint>
#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {
class Document;
}

namespace View {

class ViewDocument {
 public:
  virtual ~ViewDocument() = default;
  virtual bool IsLoaded() const = 0;
  virtual int GetPageCount() const = 0;
  // The crop box in view pixels at 100 % (GetPixelsPerUnit per unit), turned for a /Rotate of 90
  // or 270; (0, 0) outside the pages.
  virtual Math::Point GetPageSize(int index) const = 0;
  // View pixels per PDF unit at 100 %; documents that measure their pages in plain units keep 1.
  virtual float GetPixelsPerUnit(int /*index*/) const { return 1.0f; }
  // The crop box in page space (y up) and the page's /Rotate (0, 90, 180 or 270).
  virtual Math::Rectangle GetCropBox(int index) const = 0;
  virtual int GetPageRotate(int index) const = 0;
  virtual bool HasPageLabels() const = 0;
  // Empty when the document has no labels or the index is outside the pages.
  virtual std::wstring GetPageLabel(int index) const = 0;
  // The catalog's /PageLayout name, empty when absent.
  virtual std::string GetPageLayout() const = 0;
  // 1-based number of the page whose object is the given one; -1 when none.
  virtual int FindPageByObject(const Core::PDFObjectReference& page) const = 0;

  virtual void SetPageInView(int index, bool inView) = 0;
  virtual bool IsPageModified(int index) const = 0;
  virtual std::uint32_t GetRenderedPixelCount(int index) const = 0;
  virtual void ReleaseRenderings(int index) = 0;
  // Drops the page's loaded content and annotations.
  virtual void UnloadPage(int index) = 0;
  // Tells the document that a page left the view.
  virtual void ReleasePage(int index) = 0;
  // Takes a page's queued rendering out of the renderer's queue when the page leaves the placed
  // pages; a rendering a worker has already begun is finished. Nothing for a document that does
  // not render.
  virtual void WithdrawRendering(int /*index*/) {}

  bool HasPage(int index) const { return index >= 0 && index < GetPageCount(); }
};

// The controller of the shown document, held weakly by its views.
class ViewDocumentController {
 public:
  virtual ~ViewDocumentController() = default;
  // Null while no document is open.
  virtual ViewDocument* GetViewDocument() = 0;
  // The loaded core document, for the view's changes of its pages; null without one.
  virtual Core::Document* GetCoreDocument() { return nullptr; }
};

}  // namespace View
