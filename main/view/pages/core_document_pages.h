#pragma once
// A loaded core document as its view sees it: page sizes, labels and layout, and each page's
// renderings through the document's page renderer, whose start and finish calls reach the view's
// render notification.
//
// The renderer borrows the callbacks this object hands it, so it stops the renderer when it goes:
// the pages of a document window go with the document. GUI thread only, except the callbacks,
// which run on the renderer's workers.

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "main/view/pages/view_document.h"
#include "main/view/pages/view_page.h"

namespace Core {
class Document;
class Page;
}  // namespace Core

namespace View {

class CoreDocumentPages : public ViewDocument, public ViewPageSource {
 public:
  // `busy` answers whether a worker holds the document (a save runs); the paint then waits.
  explicit CoreDocumentPages(Core::Document& document, std::function<bool()> busy = {});
  ~CoreDocumentPages() override;
  CoreDocumentPages(const CoreDocumentPages&) = delete;
  CoreDocumentPages& operator=(const CoreDocumentPages&) = delete;

  Core::Document& GetCoreDocument() const { return document_; }

  // ViewDocument.
  bool IsLoaded() const override;
  int GetPageCount() const override;
  Math::Point GetPageSize(int index) const override;
  float GetPixelsPerUnit(int index) const override;
  Math::Rectangle GetCropBox(int index) const override;
  int GetPageRotate(int index) const override;
  bool HasPageLabels() const override;
  std::wstring GetPageLabel(int index) const override;
  std::string GetPageLayout() const override;
  int FindPageByObject(const Core::PDFObjectReference& page) const override;
  void SetPageInView(int, bool) override {}
  bool IsPageModified(int index) const override;
  std::uint32_t GetRenderedPixelCount(int index) const override;
  void ReleaseRenderings(int index) override;
  void UnloadPage(int index) override;
  void ReleasePage(int) override {}
  void WithdrawRendering(int index) override;

  // ViewPageSource.
  std::shared_ptr<ViewPage> GetPage(int index) override;
  bool TryLockDocument() override { return !busy_ || !busy_(); }

  // What the renderer calls for `notification`: one callback per notification, kept until the
  // renderer stops.
  class RenderCallbacks;

 private:
  Core::Page* CorePage(int index) const;

  Core::Document& document_;
  std::function<bool()> busy_;
  std::unique_ptr<RenderCallbacks> callbacks_;
};

}  // namespace View
