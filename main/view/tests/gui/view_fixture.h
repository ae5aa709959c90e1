#pragma once
// A document view in a real window (offscreen) over fake pages, with recording stand-ins for the
// commands, the annotation managers, the rulers and the program around the view.

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "graphics/smart_bitmap.h"
#include "main/command/command_ids.h"
#include "main/ribbon/bar/command_icons.h"
#include "main/view/tests/fake_view.h"
#include "main/view/window/document_view.h"
#include "platform/ui/testing/gui_testing.h"

namespace ViewGuiTest {

// A page whose renderer is fake: requests and draws are counted, nothing is drawn.
class FakeViewPage : public View::ViewPage {
 public:
  void RequestRender(Graphics::RenderTarget&, float, float, const Math::Rectangle& visible,
                     std::shared_ptr<View::PageRenderingNotification> notification) override {
    ++requests;
    lastVisible = visible;
    lastNotification = std::move(notification);
  }
  void Render(Graphics::RenderTarget&, float, float, const Math::Rectangle&, const Math::Point&) override { ++renders; }
  bool IsLoaded() const override { return true; }

  int requests = 0;
  int renders = 0;
  Math::Rectangle lastVisible;
  std::shared_ptr<View::PageRenderingNotification> lastNotification;
};

class FakePages : public View::ViewPageSource {
 public:
  explicit FakePages(int count) {
    for (int i = 0; i < count; ++i) pages.push_back(std::make_shared<FakeViewPage>());
  }
  std::shared_ptr<View::ViewPage> GetPage(int index) override {
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)] : nullptr;
  }
  bool TryLockDocument() override { return !lockedByWorker; }
  std::vector<std::shared_ptr<FakeViewPage>> pages;
  bool lockedByWorker = false;
};

struct Log {
  std::vector<std::string> entries;
  bool Has(const std::string& entry) const {
    for (const auto& e : entries)
      if (e == entry) return true;
    return false;
  }
};

class RecordingManager : public View::GUIAnnotationsManager {
 public:
  RecordingManager(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void Draw(Graphics::RenderTarget&, View::BaseDocumentView&) override { log_.entries.push_back(name_); }
  bool OnWheel(float, const Math::Point&, int) override { return takesWheel; }
  bool takesWheel = false;

 private:
  std::string name_;
  Log& log_;
};

class RecordingCommands : public View::ViewCommands {
 public:
  void Run(int id) override {
    ran.push_back(id);
    // The zoom commands call the view's zoom steps, as the registry's commands do.
    if (view && id == CommandId::kZoomIn) view->ZoomIn();
    if (view && id == CommandId::kZoomOut) view->ZoomOut();
  }
  void RunWithFlag(int id, bool flag) override { ranWithFlag.emplace_back(id, flag); }
  void Refresh(int id) override { refreshed.push_back(id); }
  void Notify(int group) override { notified.push_back(group); }
  int Count(const std::vector<int>& list, int id) const {
    int n = 0;
    for (int v : list) n += v == id;
    return n;
  }
  View::BaseDocumentView* view = nullptr;
  std::vector<int> ran, refreshed, notified;
  std::vector<std::pair<int, bool>> ranWithFlag;
};

class TestHost : public View::ViewHost {
 public:
  bool HasMainWindow() const override { return true; }
  bool IsHiddenMode() const override { return hidden; }
  bool IsFrameFullScreen() const override { return fullScreen; }
  void SetFrameFullScreen(bool on) override {
    fullScreen = on;
    ++fullScreenChanges;
  }
  void ShellOpen(const std::wstring& address) override { opened.push_back(address); }
  // Out of memory while the pictures load, when asked to.
  bool LoadPicture(int id, Graphics::SmartBitmap& picture) override {
    if (outOfMemory) throw std::bad_alloc();
    pictures.push_back(id);
    return realPictures && Ribbon::CommandIcons::LoadPicture(id, picture);
  }
  void ShowBookFailure() override { ++bookFailures; }
  bool outOfMemory = false;
  // The program's own product pictures (the full-screen bar's), else none.
  bool realPictures = false;
  std::vector<int> pictures;
  int bookFailures = 0;
  bool hidden = false;
  bool fullScreen = false;
  int fullScreenChanges = 0;
  std::vector<std::wstring> opened;
};

// The rulers: a band 20 pixels high along the top.
class BandRulers : public View::ViewRulers {
 public:
  int HitTest(const Math::Point& point) override { return point.y < 20 ? 0 : -1; }
  void OnButtonDown(const Math::Point&) override { ++downs; }
  void OnButtonUp(const Math::Point&) override { ++ups; }
  void SetStyle(unsigned, const wchar_t*) override { ++styled; }
  void Draw(Graphics::RenderTarget&) override { ++draws; }
  int downs = 0;
  int ups = 0;
  int styled = 0;
  int draws = 0;
};

class CountingTools : public View::ViewTools {
 public:
  int EditMouseMove(int, const Math::Point&, bool) override {
    ++moves;
    return 0;
  }
  bool FindTextLink(const Math::Point& point, std::wstring& address) override {
    if (!linkArea.Contains(point)) return false;
    address = L"https://example.org/";
    return true;
  }
  bool HasTransformer() const override { return transformerPage >= 0; }
  int GetTransformerPage() const override { return transformerPage; }
  void DrawTransformer(Graphics::RenderTarget&) override { ++transformerDraws; }
  void DestroyTransformer() override { transformerPage = -1; }
  int moves = 0;
  Math::Rectangle linkArea;
  int transformerPage = -1;
  int transformerDraws = 0;
};

// A view that counts its invalidations (from any thread).
class CountingView : public View::DocumentView {
 public:
  using DocumentView::DocumentView;
  void Invalidate() override {
    ++invalidations;
    DocumentView::Invalidate();
  }
  std::atomic<int> invalidations{0};
};

struct ViewSetup {
  // `source` stands in for the fake pages (a real document's, say).
  // `realRulers` stands in for the recording rulers (the document's own, say).
  explicit ViewSetup(int pageCount = 3, float width = 612, float height = 792, bool hidden = false,
                     std::shared_ptr<View::ViewPageSource> source = nullptr,
                     std::shared_ptr<View::ViewRulers> realRulers = nullptr) {
    std::vector<ViewTest::FakePage> sizes(static_cast<std::size_t>(pageCount), ViewTest::FakePage{width, height, 0});
    document = std::make_shared<ViewTest::FakeDocument>(sizes);
    controller = std::make_shared<ViewTest::FakeController>(document);
    pages = std::make_shared<FakePages>(pageCount);
    commands = std::make_shared<RecordingCommands>();
    host = std::make_shared<TestHost>();
    host->hidden = hidden;
    rulers = std::make_shared<BandRulers>();
    tools = std::make_shared<CountingTools>();
    View::DocumentViewParts parts;
    parts.pages = source ? source : pages;
    parts.commands = commands;
    parts.host = host;
    parts.rulers = realRulers ? realRulers : rulers;
    parts.tools = tools;
    const char* names[] = {"link", "text", "markup", "widget", "stamp", "ink", "shape", "caret"};
    for (int i = 0; i < View::GUIAnnotationsManager::kCount; ++i) {
      auto manager = std::make_shared<RecordingManager>(names[i], log);
      managers.push_back(manager);
      parts.managers[static_cast<std::size_t>(i)] = manager;
    }
    view = std::make_unique<CountingView>(controller, parts);
    commands->view = view.get();
  }

  // Shows the window with a client area of the size, laid out.
  void Show(int width = 1000, int height = 700) {
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(width, height);
    window.Show();
    view->OnInitialUpdate();
    int outerWidth = width;
    int outerHeight = height;
    for (int i = 0; i < 6; ++i) {
      KeloTest::ProcessEvents();
      const Math::RECT client = window.ClientRect();
      if (client.right == width && client.bottom == height) break;
      // Room for the frame and the bars the layout shows.
      outerWidth += width - client.right;
      outerHeight += height - client.bottom;
      window.Resize(outerWidth, outerHeight);
    }
    KeloTest::ProcessEvents();
    view->Relayout();
    view->Paint();
  }

  int ScrollY() { return view->GetPageManager().GetLayoutState().GetScrollY(); }

  Log log;
  std::shared_ptr<ViewTest::FakeDocument> document;
  std::shared_ptr<ViewTest::FakeController> controller;
  std::shared_ptr<FakePages> pages;
  std::shared_ptr<RecordingCommands> commands;
  std::shared_ptr<TestHost> host;
  std::shared_ptr<BandRulers> rulers;
  std::shared_ptr<CountingTools> tools;
  std::vector<std::shared_ptr<RecordingManager>> managers;
  std::unique_ptr<CountingView> view;
};

}  // namespace ViewGuiTest
