#pragma once
// A document of given page sizes and a window-less view over it, for the placement tests.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "main/view/pages/view_document.h"
#include "main/view/window/base_document_view.h"
#include "main/view/window/view_timer.h"

namespace ViewTest {

struct FakePage {
  float width = 612;
  float height = 792;
  int rotate = 0;
};

class FakeDocument : public View::ViewDocument {
 public:
  explicit FakeDocument(std::vector<FakePage> pages = {}) : pages(std::move(pages)) {}

  bool IsLoaded() const override { return loaded; }
  int GetPageCount() const override { return static_cast<int>(pages.size()); }
  Math::Point GetPageSize(int index) const override {
    if (!HasPage(index)) return {};
    const FakePage& page = pages[static_cast<std::size_t>(index)];
    return page.rotate % 180 == 90 ? Math::Point(page.height, page.width) : Math::Point(page.width, page.height);
  }
  Math::Rectangle GetCropBox(int index) const override {
    if (!HasPage(index)) return {};
    const FakePage& page = pages[static_cast<std::size_t>(index)];
    // Page space: y up, so top above bottom.
    return Math::Rectangle(0.0f, page.height, page.width, 0.0f);
  }
  int GetPageRotate(int index) const override {
    return HasPage(index) ? pages[static_cast<std::size_t>(index)].rotate : 0;
  }
  bool HasPageLabels() const override { return !labels.empty(); }
  std::wstring GetPageLabel(int index) const override {
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(index)] : L"";
  }
  std::string GetPageLayout() const override { return pageLayout; }
  int FindPageByObject(const Core::PDFObjectReference& page) const override {
    const auto found = pageObjects.find(page.GetNumber());
    return found == pageObjects.end() ? -1 : found->second;
  }
  void SetPageInView(int index, bool inView) override {
    if (inView)
      inViewPages.insert(index);
    else
      inViewPages.erase(index);
  }
  bool IsPageModified(int index) const override { return modified.count(index) != 0; }
  std::uint32_t GetRenderedPixelCount(int index) const override {
    const auto found = pixels.find(index);
    return found == pixels.end() ? 1000 : found->second;
  }
  void ReleaseRenderings(int index) override { released.push_back(index); }
  void UnloadPage(int index) override { unloaded.push_back(index); }
  void ReleasePage(int) override { ++releasedPages; }
  void WithdrawRendering(int index) override { withdrawn.push_back(index); }

  std::vector<FakePage> pages;
  bool loaded = true;
  std::vector<std::wstring> labels;
  std::string pageLayout;
  std::map<std::uint32_t, int> pageObjects;
  std::set<int> inViewPages;
  std::set<int> modified;
  std::map<int, std::uint32_t> pixels;
  std::vector<int> released;
  std::vector<int> unloaded;
  int releasedPages = 0;
  std::vector<int> withdrawn;
};

class FakeController : public View::ViewDocumentController {
 public:
  explicit FakeController(std::shared_ptr<View::ViewDocument> document) : document(std::move(document)) {}
  View::ViewDocument* GetViewDocument() override { return document.get(); }
  std::shared_ptr<View::ViewDocument> document;
};

class ManualTimer : public View::ViewTimer {
 public:
  explicit ManualTimer(unsigned* interval) : interval_(interval) {}
  void SetInterval(unsigned milliseconds) override { *interval_ = milliseconds; }

 private:
  unsigned* interval_;
};

class TestView : public View::BaseDocumentView {
 public:
  TestView(std::weak_ptr<View::ViewDocumentController> controller, int layout = View::PageManager::kContinuous,
           int fitting = View::PageManager::kNone)
      : BaseDocumentView(std::move(controller), fitting, layout) {}

  Math::Point GetClientSize() const override { return client; }
  Math::Point GetTrueClientSize() const override { return client; }
  Math::Rectangle GetClientRect() const override { return Math::Rectangle(0.0f, 0.0f, client.x, client.y); }
  View::ScrollBarState CheckScrollBars() const override { return bars; }
  void Relayout() override {
    ++relayouts;
    BaseDocumentView::Relayout();
  }
  void Invalidate() override { ++invalidations; }
  void Paint() override {}
  void GetLayoutAnchor(int& page, Math::Point& offset) override {
    page = anchorPage;
    offset = anchorOffset;
  }
  void OnLayoutChanged() override {}
  void SetScrollPosition(int bar, int position) override { scrollPositions[bar] = position; }
  void SetScrollRanges(const Math::Point& extent) override { ranges = extent; }
  void SetScrollSizes(const Math::Point&) override {}
  void ShowHorzScrollBar(bool show) override { horizontalShown = show; }
  void ShowVertScrollBar(bool show) override { verticalShown = show; }
  Math::Point GetCursorPosition() const override { return cursor; }
  bool IsEditTool() const override { return false; }
  std::unique_ptr<View::ViewTimer> CreateTimer(View::PageManager&) override {
    return std::make_unique<ManualTimer>(&timerInterval);
  }

  std::vector<std::pair<int, Math::Rectangle>> Placed() {
    std::vector<std::pair<int, Math::Rectangle>> placed;
    auto& manager = GetPageManager();
    for (auto page = manager.FirstVisiblePage(); page; page = manager.NextVisiblePage())
      placed.emplace_back(page->GetPageIndex(), page->GetPageRect());
    return placed;
  }

  Math::Point client{1000, 700};
  View::ScrollBarState bars{false, true, 17};
  Math::Point cursor{-1, -1};
  int anchorPage = -1;
  Math::Point anchorOffset;
  int relayouts = 0;
  int invalidations = 0;
  std::map<int, int> scrollPositions;
  Math::Point ranges;
  bool horizontalShown = false;
  bool verticalShown = false;
  unsigned timerInterval = 0;
  std::vector<int> notified;

 protected:
  void NotifyCommandGroup(int group) override { notified.push_back(group); }
  void RefreshCommand(int id) override { notified.push_back(id); }
};

// A document, its controller and a view over it, laid out once.
struct Fixture {
  explicit Fixture(std::vector<FakePage> pages, int layout = View::PageManager::kContinuous)
      : document(std::make_shared<FakeDocument>(std::move(pages))),
        controller(std::make_shared<FakeController>(document)),
        view(controller, layout) {}

  std::shared_ptr<FakeDocument> document;
  std::shared_ptr<FakeController> controller;
  TestView view;
};

inline std::vector<FakePage> Letters(int count) { return std::vector<FakePage>(static_cast<std::size_t>(count)); }

}  // namespace ViewTest
