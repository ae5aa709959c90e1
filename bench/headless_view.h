#pragma once
// A document of given page sizes and a document view without a window, for the layout command
// and the layout benchmarks.

#include <memory>
#include <string>
#include <vector>

#include "main/view/pages/view_document.h"
#include "main/view/window/base_document_view.h"

namespace BenchView {

// The document of the layout command: page sizes only.
class SizedDocument : public View::ViewDocument {
 public:
  explicit SizedDocument(std::vector<Math::Point> sizes) : sizes_(std::move(sizes)) {}
  bool IsLoaded() const override { return true; }
  int GetPageCount() const override { return static_cast<int>(sizes_.size()); }
  Math::Point GetPageSize(int index) const override {
    return HasPage(index) ? sizes_[static_cast<std::size_t>(index)] : Math::Point();
  }
  Math::Rectangle GetCropBox(int index) const override {
    const Math::Point size = GetPageSize(index);
    return Math::Rectangle(0.0f, size.y, size.x, 0.0f);
  }
  int GetPageRotate(int) const override { return 0; }
  bool HasPageLabels() const override { return false; }
  std::wstring GetPageLabel(int) const override { return {}; }
  std::string GetPageLayout() const override { return {}; }
  int FindPageByObject(const Core::PDFObjectReference&) const override { return -1; }
  void SetPageInView(int, bool) override {}
  bool IsPageModified(int) const override { return false; }
  std::uint32_t GetRenderedPixelCount(int) const override { return 0; }
  void ReleaseRenderings(int) override {}
  void UnloadPage(int) override {}
  void ReleasePage(int) override {}

 private:
  std::vector<Math::Point> sizes_;
};

class SizedController : public View::ViewDocumentController {
 public:
  explicit SizedController(std::vector<Math::Point> sizes) : document_(std::move(sizes)) {}
  View::ViewDocument* GetViewDocument() override { return &document_; }

 private:
  SizedDocument document_;
};

// A view without a window: a fixed client size, scroll bars always shown.
class HeadlessView : public View::BaseDocumentView {
 public:
  HeadlessView(std::weak_ptr<View::ViewDocumentController> controller, int layout, Math::Point client)
      : BaseDocumentView(std::move(controller), View::PageManager::kNone, layout), client_(client) {}
  Math::Point GetClientSize() const override { return client_; }
  Math::Point GetTrueClientSize() const override { return client_; }
  Math::Rectangle GetClientRect() const override { return Math::Rectangle(0.0f, 0.0f, client_.x, client_.y); }
  View::ScrollBarState CheckScrollBars() const override { return {true, true, 17}; }
  void Invalidate() override {}
  void Paint() override {}
  void GetLayoutAnchor(int& page, Math::Point&) override { page = -1; }
  void OnLayoutChanged() override {}
  void SetScrollPosition(int, int) override {}
  void SetScrollRanges(const Math::Point&) override {}
  void SetScrollSizes(const Math::Point&) override {}
  void ShowHorzScrollBar(bool) override {}
  void ShowVertScrollBar(bool) override {}
  Math::Point GetCursorPosition() const override { return {-1, -1}; }
  bool IsEditTool() const override { return false; }

 private:
  Math::Point client_;
};

}  // namespace BenchView
