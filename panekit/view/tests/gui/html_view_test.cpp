// The view over a page of a folder storage, offscreen: its window, its drawing against a committed
// reference, input driven through the toolkit, its strategies and its cross-thread calls.

#include "panekit/view/html_view.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "panekit/engine/element_state.h"
#include "panekit/localization/html_localizer.h"
#include "panekit/localization/localizer.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/behavior_factory.h"
#include "panekit/view/html_layout_init_guard.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "panekit/view/window_creation_strategy_layered.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "platform/ui/surface_window.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace html_view_test {
namespace {

using Panekit::HtmlView;

std::filesystem::path DataFolder() { return std::filesystem::path(KELO_SOURCE_DIR) / "panekit/view/tests/gui/data"; }

class CountingLoop : public Panekit::IGuiLoop {
 public:
  void Run() override {}
  void Lock() override { ++locks; }
  void UnLock() override { ++unlocks; }
  void ExecuteAction(boost::shared_ptr<Panekit::IGuiLoopAction>) override {}
  int locks = 0, unlocks = 0;
};

HtmlView::Parameters PageParameters(boost::shared_ptr<CountingLoop> loop = boost::make_shared<CountingLoop>()) {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(DataFolder() / "page"));
  HtmlView::Parameters parameters;
  parameters.storage = storage;
  parameters.guiLoop = loop;
  return parameters;
}

// Records the hooks and the bubbling behaviour events the page sends the view.
class TestView : public HtmlView {
 public:
  explicit TestView(const std::wstring& page, const Parameters& parameters,
                    std::shared_ptr<Panekit::IWindowCreationStrategy> strategy =
                        std::make_shared<Panekit::WindowCreationStrategyDefault>())
      : HtmlView(page, parameters, std::move(strategy)) {}

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override {
    if ((params.cmd & Panekit::BehaviorEvent::Sinking) == 0) events.push_back({params.cmd, params.he.Id()});
    (void)element;
    if (destroyOn == params.cmd) Destroy();
    return 0;
  }
  void OnClose() override { ++closes; }
  void OnRestored() override { ++restores; }
  void OnDestroy() override { ++destroys; }

  struct Seen {
    unsigned cmd;
    Panekit::Engine::ElementId element;
  };
  std::vector<Seen> events;
  int closes = 0, destroys = 0, restores = 0;
  unsigned destroyOn = ~0u;  // a command whose event destroys the window at once
};

Platform::Ui::Window& WindowOf(HtmlView& view) { return *view.GetWindowHandler(); }

Panekit::Engine::Element ElementOf(HtmlView& view, const std::string& selector) {
  const auto found = view.query(selector);
  return found.size() == 0 ? Panekit::Engine::Element() : found.elements().front();
}

// The centre of the element's box in the window.
std::pair<int, int> CentreOf(HtmlView& view, const std::string& selector) {
  const auto element = ElementOf(view, selector);
  const auto box = element.Document()->Location(element.Id());
  return {box.x + box.width / 2, box.y + box.height / 2};
}

void ClickOn(HtmlView& view, const std::string& selector) {
  const auto [x, y] = CentreOf(view, selector);
  KeloTest::Click(WindowOf(view), x, y);
}

std::unique_ptr<TestView> OpenShown() {
  auto view = std::make_unique<TestView>(L"view.html", PageParameters());
  view->InitializeComplete();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return WindowOf(*view).IsVisible(); }));
  KeloTest::ProcessEvents();
  return view;
}

TEST(HtmlViewTest, OpensHiddenWithThePageTitleAndDrawsItsReference) {
  auto loop = boost::make_shared<CountingLoop>();
  TestView view(L"view.html", PageParameters(loop));
  ASSERT_NE(view.GetWindowHandler(), nullptr);
  EXPECT_FALSE(WindowOf(view).IsVisible());
  EXPECT_EQ(WindowOf(view).Title(), L"Test page");
  EXPECT_TRUE(view.IsDocumentComplete());
  EXPECT_EQ(view.GetDialogResult(), 1);
  EXPECT_EQ(loop->locks, 1);
  EXPECT_FALSE(view.IsChildWindow());
  // The missing image is an empty box of the size its attributes give; the page goes on after it.
  const auto missing = ElementOf(view, "#missing");
  EXPECT_EQ(missing.Document()->Location(missing.Id()).width, 22);
  EXPECT_GT(CentreOf(view, "#tail").first, CentreOf(view, "#missing").first);

  view.InitializeComplete();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return WindowOf(view).IsVisible(); }));
  KeloTest::ProcessEvents();
  KeloTest::ExpectMatchesReference(KeloTest::Grab(WindowOf(view)), DataFolder() / "html_view.png");
}

// Elements that click as controls besides the form's own: an element the style sheet gives the
// button behaviour (clicked on its text too), and a button of type checkbox, which toggles.
TEST(HtmlViewTest, ButtonBehaviourAndCheckboxButtons) {
  TestView view(L"controls.html", PageParameters());
  view.InitializeComplete();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return WindowOf(view).IsVisible(); }, std::chrono::milliseconds(10000)));
  KeloTest::ProcessEvents();
  const auto clicksOn = [&](const std::string& selector) {
    const auto id = ElementOf(view, selector).Id();
    int clicks = 0;
    for (const auto& seen : view.events)
      if (seen.cmd == Panekit::BehaviorEvent::ButtonClick && seen.element == id) ++clicks;
    return clicks;
  };
  ClickOn(view, "#inner");
  ClickOn(view, "#plain");
  EXPECT_EQ(clicksOn("#tile"), 1);
  EXPECT_EQ(clicksOn("#plain"), 0);
  const auto box = view.query("#box");
  EXPECT_FALSE(box.get_state(Panekit::Engine::kStateChecked));
  ClickOn(view, "#box");
  EXPECT_TRUE(box.get_state(Panekit::Engine::kStateChecked));
  EXPECT_EQ(clicksOn("#box"), 1);
  ClickOn(view, "#box");
  EXPECT_FALSE(box.get_state(Panekit::Engine::kStateChecked));
}

TEST(HtmlViewTest, WindowCommandsAndClosing) {
  auto loop = boost::make_shared<CountingLoop>();
  TestView view(L"view.html", PageParameters(loop));
  view.InitializeComplete();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return WindowOf(view).IsVisible(); }));
  view.Hide();
  EXPECT_FALSE(WindowOf(view).IsVisible());
  view.Show();
  EXPECT_TRUE(WindowOf(view).IsVisible());
  view.Maximize();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.IsMaximized(); }));
  view.Restore();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !view.IsMaximized(); }));
  view.SetMaximize(false);
  view.Maximize();
  KeloTest::ProcessEvents();
  EXPECT_FALSE(view.IsMaximized());
  view.Minimize();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.IsMinimized(); }));
  view.Restore();

  view.Close(5);
  EXPECT_NE(view.GetWindowHandler(), nullptr);  // the close request is posted
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.GetWindowHandler() == nullptr; }));
  EXPECT_EQ(view.GetDialogResult(), 5);
  EXPECT_EQ(view.closes, 1);
  EXPECT_EQ(view.destroys, 1);
  EXPECT_EQ(loop->unlocks, 1);
  // A closed view answers on a null window.
  view.Show();
  EXPECT_FALSE(view.IsMaximized());
}

TEST(HtmlViewTest, AnEmptyOrMissingPageKeepsTheFirstTitle) {
  for (const std::wstring page : {L"", L"no-such-page.html"}) {
    TestView view(page, PageParameters());
    EXPECT_EQ(WindowOf(view).Title(), L"HtmlViewTitle");
    EXPECT_FALSE(view.IsDocumentComplete());
  }
}

TEST(HtmlViewTest, AClickOnTheButtonRaisesItsClick) {
  auto view = OpenShown();
  ClickOn(*view, "#ok");
  const auto ok = ElementOf(*view, "#ok").Id();
  ASSERT_FALSE(view->events.empty());
  EXPECT_EQ(view->events.front().cmd, Panekit::BehaviorEvent::ButtonClick);
  EXPECT_EQ(view->events.front().element, ok);
  view->events.clear();
  ClickOn(*view, "#more");
  ASSERT_FALSE(view->events.empty());
  EXPECT_EQ(view->events.front().cmd, Panekit::BehaviorEvent::HyperlinkClick);
}

TEST(HtmlViewTest, TypedTextReachesTheFieldsValuesAndThePasswordShowsBullets) {
  auto view = OpenShown();
  ClickOn(*view, "#name");
  KeloTest::TypeText(WindowOf(*view), "xy");
  EXPECT_EQ(std::get<std::wstring>(view->query("#name").json_val()), L"Annxy");

  const auto secret = ElementOf(*view, "#secret");
  const auto box = secret.Document()->Location(secret.Id());
  const auto crop = [&](const KeloTest::PageImage& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) pixels.push_back(image.pixels[y * image.width + x]);
    }
    return pixels;
  };
  ClickOn(*view, "#secret");
  KeloTest::TypeText(WindowOf(*view), "abc");
  EXPECT_EQ(std::get<std::wstring>(view->query("#secret").json_val()), L"abc");
  // The caret blinks: the field gives up the focus before it is grabbed.
  ClickOn(*view, "#agree");
  KeloTest::ProcessEvents();
  const auto abc = crop(KeloTest::Grab(WindowOf(*view)));
  // Another text of the same length looks the same: only bullets are shown.
  view->query("#secret").json_val(std::wstring(L"xyz"));
  WindowOf(*view).Invalidate();
  KeloTest::ProcessEvents();
  EXPECT_EQ(crop(KeloTest::Grab(WindowOf(*view))), abc);
  view->query("#secret").json_val(std::wstring(L"xy"));
  WindowOf(*view).Invalidate();
  KeloTest::ProcessEvents();
  EXPECT_NE(crop(KeloTest::Grab(WindowOf(*view))), abc);
}

TEST(HtmlViewTest, CheckBoxesToggleAndRadioButtonsKeepOneOfTheirGroup) {
  auto view = OpenShown();
  using Panekit::Engine::kStateChecked;
  EXPECT_FALSE(view->query("#agree").get_state(kStateChecked));
  ClickOn(*view, "#agree");
  EXPECT_TRUE(view->query("#agree").get_state(kStateChecked));
  EXPECT_EQ(view->query("#agree").json_val(), Panekit::Engine::HtmlValue(true));
  ClickOn(*view, "#agree");
  EXPECT_FALSE(view->query("#agree").get_state(kStateChecked));

  EXPECT_TRUE(view->query("#r1").get_state(kStateChecked));
  ClickOn(*view, "#r2");
  EXPECT_TRUE(view->query("#r2").get_state(kStateChecked));
  EXPECT_FALSE(view->query("#r1").get_state(kStateChecked));
}

TEST(HtmlViewTest, TabMovesTheFocusInDocumentOrder) {
  auto view = OpenShown();
  const std::vector<std::string> order = {"#ok", "#more", "#name", "#secret", "#agree", "#r1", "#r2", "#ok"};
  for (const auto& selector : order) {
    KeloTest::PressKeyOnFocus(WindowOf(*view), KeloTest::ToolkitKeyOfVirtualKey(0x09));
    KeloTest::ProcessEvents();
    EXPECT_EQ(view->FocusedElement().Id(), ElementOf(*view, selector).Id()) << selector;
    EXPECT_TRUE(view->query(selector).get_state(Panekit::Engine::kStateFocus)) << selector;
  }
}

TEST(HtmlViewTest, APageTallerThanItsWindowScrollsWithTheWheelAndTheBar) {
  auto view = OpenShown();
  auto& window = WindowOf(*view);
  window.Resize(300, 60);
  KeloTest::ProcessEvents();
  const auto pixel = [&](int x, int y) {
    const auto image = KeloTest::Grab(window);
    return image.pixels[y * image.width + x];
  };
  EXPECT_EQ(pixel(294, 4), 0xC0C0C0u);  // the thumb at the top
  const auto [okX, okY] = CentreOf(*view, "#ok");
  KeloTest::TurnWheel(window, -360);
  KeloTest::ProcessEvents();
  EXPECT_EQ(pixel(294, 4), 0xF0F0F0u);
  // The button moved up with the page: where it was, nothing is clicked.
  KeloTest::Click(window, okX, okY);
  EXPECT_TRUE(view->events.empty());
  // Presses above the thumb page back to the top, a window's height each.
  KeloTest::Click(window, 294, 1);
  KeloTest::Click(window, 294, 1);
  KeloTest::ProcessEvents();
  EXPECT_EQ(pixel(294, 4), 0xC0C0C0u);
  KeloTest::Click(window, okX, okY);
  ASSERT_EQ(view->events.size(), 1u);
}

// The page's scroll-bar widget: its range set by its method, its presses, the scroll keys and a
// dragged thumb become scroll commands for the view; those the view does not take move the bar.
TEST(HtmlViewTest, TheScrollBarWidgetSendsItsCommandsAndMovesWhenNotTaken) {
  class ScrollingView : public TestView {
   public:
    ScrollingView() : TestView(L"scrollbar.html", PageParameters()) {}
    int HandleScroll(const Panekit::Engine::Element&, Panekit::ScrollParams& params) override {
      commands.push_back(params.cmd);
      return take ? 1 : 0;
    }
    std::vector<unsigned> commands;
    bool take = false;
  };
  ScrollingView view;
  view.InitializeComplete();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return WindowOf(view).IsVisible(); }, std::chrono::seconds(10)));
  auto& window = WindowOf(view);
  window.Resize(100, 240);
  KeloTest::ProcessEvents();
  auto bar = view.query("#bar");
  const auto document = bar.get(0).elements().front().Document();
  const auto id = bar.get_element_uid();
  const auto box = document->Location(id);
  ASSERT_EQ(box.width, 14);
  ASSERT_EQ(box.height, 200);
  const auto value = [&] { return document->Value(id); };
  // The position stays within the range less a page.
  bar.call_behavior_method(Panekit::kSetScrollBarValues, {0, 100, 10, 1, 95});
  EXPECT_EQ(value(), Panekit::Engine::HtmlValue(90));
  namespace Command = Panekit::ScrollCommand;
  namespace Key = Platform::Ui::VirtualKey;
  const int x = box.x + box.width / 2;
  struct Step {
    const char* name;
    std::function<void()> act;
    unsigned command;
    int value;
  };
  const Step steps[] = {
      {"Home", [&] { KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Home)); }, Command::Home, 0},
      {"PageDown", [&] { KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Next)); }, Command::PagePlus,
       10},
      {"the lower arrow", [&] { KeloTest::Click(window, x, box.y + box.height - 2); }, Command::StepPlus, 11},
      {"the upper arrow", [&] { KeloTest::Click(window, x, box.y + 2); }, Command::StepMinus, 10},
      {"below the thumb", [&] { KeloTest::Click(window, x, box.y + box.height - 20); }, Command::PagePlus, 20},
      {"End", [&] { KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::End)); }, Command::End, 90},
      {"PageUp", [&] { KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::Prior)); }, Command::PageMinus,
       80},
      {"above the thumb", [&] { KeloTest::Click(window, x, box.y + 20); }, Command::PageMinus, 70},
  };
  for (const Step& step : steps) {
    view.commands.clear();
    step.act();
    KeloTest::ProcessEvents();
    EXPECT_EQ(view.commands, std::vector<unsigned>{step.command}) << step.name;
    EXPECT_EQ(value(), Panekit::Engine::HtmlValue(step.value)) << step.name;
  }
  // The thumb dragged past the top positions the bar at its start, and is drawn there.
  bar.call_behavior_method(Panekit::kSetScrollBarValues, {0, 100, 10, 1, 50});
  KeloTest::ProcessEvents();
  const auto pixel = [&](int px, int py) {
    const auto image = KeloTest::Grab(window);
    return image.pixels[py * image.width + px];
  };
  const int thumbY = box.y + 14 + (200 - 28 - 17) * 50 / 90 + 8;
  EXPECT_EQ(pixel(x, thumbY), 0xC0C0C0u);
  view.commands.clear();
  KeloTest::Drag(window, x, thumbY, x, box.y - 40);
  KeloTest::ProcessEvents();
  ASSERT_FALSE(view.commands.empty());
  EXPECT_EQ(view.commands.back(), Command::Position);
  EXPECT_EQ(value(), Panekit::Engine::HtmlValue(0));
  EXPECT_EQ(pixel(x, box.y + 14 + 4), 0xC0C0C0u);
  // Commands the view takes leave the bar where it is.
  view.take = true;
  KeloTest::PressKey(window, KeloTest::ToolkitKeyOfVirtualKey(Key::End));
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.commands.back(), Command::End);
  EXPECT_EQ(value(), Panekit::Engine::HtmlValue(0));
}

// The page's folder, with the language tables beside it in memory (UTF-16 with a byte-order mark).
class TablesAndPages : public Panekit::IStorage {
 public:
  TablesAndPages() { pages_.SetBaseDir(Platform::FromPath(DataFolder() / "page")); }
  void Put(const std::wstring& name, const std::wstring& text) {
    std::vector<unsigned char> bytes = {0xFF, 0xFE};
    for (const wchar_t c : text) {
      bytes.push_back(static_cast<unsigned char>(c & 0xFF));
      bytes.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
    }
    tables_[name] = bytes;
  }
  boost::shared_ptr<Panekit::IStorageItem> Load(const std::wstring& name) override {
    const auto found = tables_.find(name);
    if (found == tables_.end()) return pages_.Load(name);
    return boost::make_shared<Bytes>(found->second);
  }

 private:
  class Bytes : public Panekit::IStorageItem {
   public:
    explicit Bytes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    unsigned int Size() override { return static_cast<unsigned int>(bytes_.size()); }
    unsigned char* Pointer() override { return bytes_.data(); }

   private:
    std::vector<unsigned char> bytes_;
  };
  Panekit::FileSystemStorage pages_;
  std::map<std::wstring, std::vector<unsigned char>> tables_;
};

TEST(HtmlViewTest, MarkedTextsFollowTheLocalizersLanguage) {
  // A view whose window cannot be made is not made, and its localizer forgets it.
  class NoWindow : public Panekit::WindowCreationStrategyDefault {
   public:
    std::unique_ptr<Platform::Ui::SurfaceWindow> Create(Panekit::WindowHandle, Panekit::ModuleHandle,
                                                        const std::wstring&, const std::wstring&,
                                                        Platform::Ui::SurfaceWindowHandler&, void*) override {
      return nullptr;
    }
  };
  auto storage = boost::make_shared<TablesAndPages>();
  storage->Put(L"localization.xml",
               L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><locales>"
               L"<locale id=\"0\" string-id=\"en\" name=\"English\" nplurals=\"2\"><default/></locale>"
               L"<locale id=\"1\" string-id=\"fr\" name=\"French\" nplurals=\"2\"/></locales>");
  storage->Put(L"string.xml",
               L"<localization><string><token>Hello</token><en>Hello</en><fr>Bonjour</fr></string></localization>");
  HtmlView::Parameters parameters = PageParameters();
  parameters.storage = storage;
  parameters.localizer = boost::make_shared<Panekit::Localizer>();
  parameters.htmlLocalizer = boost::make_shared<Panekit::HtmlLocalizer>();
  TestView view(L"localized.html", parameters);
  EXPECT_TRUE(parameters.localizer->IsLoaded());  // the view loads it from its storage
  EXPECT_EQ(WindowOf(view).Title(), L"Localized");
  EXPECT_EQ(view.query("#greet").text(), L"Hello");

  ASSERT_TRUE(parameters.localizer->SetLocaleId(L"fr"));
  EXPECT_EQ(view.query("#greet").text(), L"Bonjour");
  EXPECT_EQ(view.query("#plain").text(), L"Hello");
  EXPECT_EQ(ElementOf(view, "html").Document()->MediaVariable("locale"), "fr");
  EXPECT_EQ(view.tr(L"Hello"), L"Bonjour");

  try {
    TestView failed(L"localized.html", parameters, std::make_shared<NoWindow>());
    ADD_FAILURE() << "a view without a window was made";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CreateWindow fail");
  }
  EXPECT_TRUE(parameters.localizer->SetLocaleId(L"en"));
  EXPECT_EQ(view.query("#greet").text(), L"Hello");
}

// A handler may destroy the window in the middle of the window's own input (a click, a key typed
// into a field): the window goes once that input is over.
TEST(HtmlViewTest, AWindowDestroyedByItsOwnInputGoesSafely) {
  for (const unsigned command : {Panekit::BehaviorEvent::ButtonClick, Panekit::BehaviorEvent::EditValueChanged}) {
    auto view = OpenShown();
    view->destroyOn = command;
    if (command == Panekit::BehaviorEvent::ButtonClick) {
      ClickOn(*view, "#ok");
    } else {
      ClickOn(*view, "#name");
      KeloTest::TypeText(WindowOf(*view), "z");
    }
    EXPECT_EQ(view->GetWindowHandler(), nullptr) << command;
    EXPECT_EQ(view->destroys, 1) << command;
    KeloTest::ProcessEvents();
  }
}

// Calls from ten threads run on the GUI thread, each thread's in its order.
TEST(HtmlViewTest, QueuedCallsRunOnTheGuiThreadInOrderAndNotAfterTheWindowWent) {
  auto view = std::make_unique<TestView>(L"view.html", PageParameters());
  constexpr int kThreads = 10, kCalls = 1000;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offGui{0};
  int ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        view->BeginInvoke([&, t, i] {
          if (!Platform::Ui::GuiThread::IsCurrent()) ++offGui;
          seen[t].push_back(i);
          ++ran;
        });
      }
      EXPECT_TRUE(view->NeedInvoke());
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_FALSE(view->NeedInvoke());
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return ran == kThreads * kCalls; }, std::chrono::seconds(20)));
  EXPECT_EQ(offGui.load(), 0);
  for (const auto& calls : seen) {
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(calls[i], i);
  }

  // Queued while the window is still there but run only after it went: they never run.
  int late = 0;
  std::thread([&] { view->BeginInvoke([&] { ++late; }); }).join();
  view->Destroy();
  view->BeginInvoke([&] { ++late; });
  KeloTest::ProcessEvents();
  EXPECT_EQ(late, 0);

  // A view destroyed with calls queued: they die with it.
  auto second = std::make_unique<TestView>(L"view.html", PageParameters());
  std::thread([&] {
    for (int i = 0; i < 100; ++i) second->BeginInvoke([&] { ++late; });
  }).join();
  second.reset();
  KeloTest::ProcessEvents();
  EXPECT_EQ(late, 0);
}

class OrderStrategy : public Panekit::IHtmlViewStrategy {
 public:
  OrderStrategy(unsigned priority, std::vector<int>& calls, int name, bool keepOpen = false)
      : priority_(priority), calls_(calls), name_(name), keepOpen_(keepOpen) {}
  unsigned Priority() override { return priority_; }
  Panekit::MessageResult DispatchWindowMessage(Panekit::WindowHandle, Panekit::MessageCode message,
                                               Panekit::MessageWParam, Panekit::MessageLParam, int* handled) override {
    if (message == Panekit::Message::User + 7) calls_.push_back(name_);
    if (keepOpen_ && message == Panekit::Message::Close) *handled = 1;
    return 0;
  }
  bool DispatchHtmlMouseMessage(Panekit::WindowHandle, const Panekit::Engine::Element&,
                                Panekit::MouseParams&) override {
    return false;
  }
  bool InitializeComplete(Panekit::WindowHandle) override {
    ++initialized;
    return true;
  }
  int initialized = 0;

 private:
  unsigned priority_;
  std::vector<int>& calls_;
  int name_;
  bool keepOpen_;
};

class OtherStrategy : public OrderStrategy {
  using OrderStrategy::OrderStrategy;
};

TEST(HtmlViewTest, StrategiesRunByPriorityAndMayKeepTheWindowOpen) {
  TestView view(L"view.html", PageParameters());
  std::vector<int> calls;
  auto first = boost::make_shared<OrderStrategy>(0, calls, 1);
  auto high = boost::make_shared<OrderStrategy>(100, calls, 2);
  auto second = boost::make_shared<OrderStrategy>(0, calls, 3, true);
  view.AddStrategy(first);
  view.AddStrategy(high);
  view.AddStrategy(second);
  EXPECT_EQ(first->initialized, 1);
  view.SendMessage(Panekit::Message::User + 7, 0, 0);
  EXPECT_EQ(calls, (std::vector<int>{2, 1, 3}));
  view.InitializeComplete();
  EXPECT_EQ(first->initialized, 2);
  EXPECT_TRUE(view.IsStrategyExist(typeid(OrderStrategy)));
  EXPECT_FALSE(view.IsStrategyExist(typeid(OtherStrategy)));

  const int restores = view.restores;
  view.SendMessage(Panekit::Message::Size, Panekit::Message::SizeRestored, 0);
  EXPECT_EQ(view.restores, restores + 1);
  view.Close();
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.closes, 1);
  EXPECT_NE(view.GetWindowHandler(), nullptr);
  // Closing, though kept open: sizes no longer reach the hooks.
  view.SendMessage(Panekit::Message::Size, Panekit::Message::SizeRestored, 0);
  EXPECT_EQ(view.restores, restores + 1);
}

TEST(HtmlViewTest, TranslationsFormatTheCountWhereTheMarkerStands) {
  TestView view(L"view.html", PageParameters());
  EXPECT_EQ(view.tr(L"%1% files", 3), L"3 files");
  const std::wstring& held = view.tr(L"%1% of %1%, 100% %d %s", 7);
  EXPECT_EQ(held, L"7 of 7, 100% %d %s");
  view.tr(L"%1%", 8);
  EXPECT_EQ(held, L"8");
  EXPECT_EQ(view.tr(L"plain", 2), L"plain");
  EXPECT_EQ(view.tr(L"key"), L"key");
  const std::wstring& kept = view.tr(L"temporary");
  EXPECT_EQ(kept, L"temporary");

  view.SetMediaVars(L"locale", L"fr");
  EXPECT_EQ(ElementOf(view, "html").Document()->MediaVariable("locale"), "fr");
  view.SetMediaVars({{L"a", L"1"}, {L"b", L"%s%n"}});
  EXPECT_EQ(ElementOf(view, "html").Document()->MediaVariable("b"), "%s%n");
}

TEST(HtmlViewTest, CreationStrategiesTurnStylesIntoWindowFlags) {
  const Panekit::WindowCreationStrategyDefault plain;
  EXPECT_EQ(plain.GetWndStyle(), 0x860F0000u);
  EXPECT_EQ(plain.GetWndExStyle(), 0u);
  EXPECT_EQ(plain.GetWndClassStyle(), 11u);
  const Panekit::WindowCreationStrategyLayered layered;
  EXPECT_EQ(layered.GetWndStyle(), 0x860F0000u);
  EXPECT_EQ(layered.GetWndExStyle(), 0x80000u);
  EXPECT_EQ(Panekit::WindowCreationStrategyLayered(0x86000000).GetWndStyle(), 0x86000000u);

  auto defaultLayered = std::make_shared<Panekit::WindowCreationStrategyDefault>();
  defaultLayered->SetWndExStyle(Panekit::WindowStyle::ExLayered | Panekit::WindowStyle::ExToolWindow);
  TestView ordinary(L"view.html", PageParameters(), defaultLayered);
  const auto& options = static_cast<Platform::Ui::SurfaceWindow&>(WindowOf(ordinary)).Options();
  EXPECT_TRUE(options.frameless);
  EXPECT_FALSE(options.translucent);
  EXPECT_FALSE(options.toolWindow);

  auto tool = std::make_shared<Panekit::WindowCreationStrategyLayered>();
  tool->SetWndExStyle(Panekit::WindowStyle::ExLayered | Panekit::WindowStyle::ExToolWindow);
  TestView translucent(L"view.html", PageParameters(), tool);
  const auto& toolOptions = static_cast<Platform::Ui::SurfaceWindow&>(WindowOf(translucent)).Options();
  EXPECT_TRUE(toolOptions.translucent);
  EXPECT_TRUE(toolOptions.toolWindow);
  EXPECT_EQ(translucent.GetDefaultParentWindowHandle(), nullptr);

  // A class registers once; a class that never registered gives no window.
  std::vector<Panekit::WindowProcedure> none;
  auto strategy = std::make_shared<Panekit::WindowCreationStrategyDefault>();
  EXPECT_TRUE(strategy->Register(L"Panekit::HtmlView", nullptr, nullptr, nullptr, 0, &HtmlView::StaticWndProc));
  EXPECT_FALSE(strategy->Register(L"Unregistered", nullptr, nullptr, nullptr, 0, nullptr));
  struct Nobody : Platform::Ui::SurfaceWindowHandler {
    void OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) override {}
  } nobody;
  EXPECT_EQ(strategy->Create(nullptr, nullptr, L"Unregistered", L"t", nobody, nullptr), nullptr);
}

// A behaviour named by the page's style sheet sees a click on its way down and back up; taking
// it on the way up keeps it from the view.
class Recorder : public Panekit::Engine::EventHandler {
 public:
  bool OnEvent(Panekit::Engine::ElementId, const Panekit::Engine::HtmlEvent& event) override {
    phases.push_back(event.phase);
    return take && event.phase == Panekit::Engine::EventPhase::Bubbling;
  }
  std::vector<Panekit::Engine::EventPhase> phases;
  bool take = true;
};

TEST(HtmlViewTest, BehavioursNamedByThePageSeeEventsSinkAndBubble) {
  auto recorder = std::make_shared<Recorder>();
  Panekit::BehaviorFactory::Register("recorder", [&](const Panekit::Engine::Element&) { return recorder; });
  auto view = OpenShown();
  Panekit::BehaviorFactory::Unregister("recorder");
  ClickOn(*view, "#ok");
  EXPECT_EQ(recorder->phases,
            (std::vector{Panekit::Engine::EventPhase::Sinking, Panekit::Engine::EventPhase::Bubbling}));
  EXPECT_TRUE(view->events.empty());
  recorder->take = false;
  ClickOn(*view, "#ok");
  ASSERT_EQ(view->events.size(), 1u);
  EXPECT_EQ(view->events[0].cmd, Panekit::BehaviorEvent::ButtonClick);
}

// The element procedure's table: which operation each group reaches and what the engine is told.
class Owner : public Panekit::HtmlEventHandler<Owner> {
 public:
  void attached(const Panekit::Engine::Element&) override { called = "attached"; }
  void detached(const Panekit::Engine::Element&) override { called = "detached"; }
  int HandleMouse(const Panekit::Engine::Element&, Panekit::MouseParams&) override {
    called = "mouse";
    if (fail) throw std::runtime_error("fails");
    return 7;
  }
  void HandleSize(const Panekit::Engine::Element&) override { called = "size"; }
  int HandleMethodCall(const Panekit::Engine::Element&, Panekit::MethodParams&) override {
    called = "method";
    return 1;
  }
  int HandleScriptCall(const Panekit::Engine::Element&, Panekit::ScriptCall&) override {
    called = "script";
    return 1;
  }
  std::string called;
  bool fail = false;
};

TEST(HtmlEventHandlerTest, GroupsReachTheirOperations) {
  Owner owner;
  Panekit::InitializationParams attach{1}, detach{0}, other{5};
  Panekit::MouseParams mouse;
  Panekit::MethodParams method;
  method.methodId = 3;
  Panekit::XCallParams script;
  struct Case {
    unsigned group;
    void* params;
    std::string called;
    int result;
  } cases[] = {
      {Panekit::EventGroupCode::Initialization, &attach, "attached", 1},
      {Panekit::EventGroupCode::Initialization, &detach, "detached", 1},
      {Panekit::EventGroupCode::Initialization, &other, "", 1},
      {Panekit::EventGroupCode::Mouse, &mouse, "mouse", 7},
      {Panekit::EventGroupCode::Size, nullptr, "size", 0},
      {Panekit::EventGroupCode::MethodCall, &method, "method", 1},
      {Panekit::EventGroupCode::MethodCall, &script, "script", 1},
      {Panekit::EventGroupCode::Mouse | Panekit::EventGroupCode::Key, &mouse, "", 0},
      {0x4000, &mouse, "", 0},
  };
  for (const auto& c : cases) {
    owner.called.clear();
    EXPECT_EQ(Owner::ElementProc(&owner, {}, c.group, c.params), c.result) << c.group;
    EXPECT_EQ(owner.called, c.called) << c.group;
  }
  EXPECT_EQ(Owner::ElementProc(nullptr, {}, Panekit::EventGroupCode::Mouse, &mouse), 0);
  owner.fail = true;
  EXPECT_EQ(Owner::ElementProc(&owner, {}, Panekit::EventGroupCode::Mouse, &mouse), 0);
  owner.fail = false;
  EXPECT_EQ(Owner::ElementProc(&owner, {}, Panekit::EventGroupCode::Mouse, &mouse), 7);
}

class Notified : public Panekit::HtmlNotificationHandler<Notified> {
 public:
  long OnDocumentComplete() override {
    ++completes;
    throw std::logic_error("fails");
  }
  long OnLoadData(Panekit::LoadDataParams*) override { return 1; }
  int completes = 0;
};

TEST(HtmlNotificationHandlerTest, CodesReachTheirOperations) {
  Notified owner;
  Panekit::LoadDataParams load;
  load.code = Panekit::Notification::LoadData;
  EXPECT_EQ(Notified::Callback(0, 0, reinterpret_cast<Panekit::MessageLParam>(&load), &owner), 1);
  Panekit::NotificationHeader header;
  header.code = Panekit::Notification::DocumentComplete;
  EXPECT_EQ(owner.HandleNotification(0, 0, reinterpret_cast<Panekit::MessageLParam>(&header)), 0);
  EXPECT_EQ(owner.completes, 1);
  for (const unsigned code : {0xB05u, 0xB08u}) {
    header.code = code;
    EXPECT_EQ(owner.HandleNotification(0, 0, reinterpret_cast<Panekit::MessageLParam>(&header)), 0);
  }
}

TEST(WindowCreationStrategyTest, AClassRegistersOnceAndKeepsItsFirstStyle) {
  Panekit::WindowCreationStrategyLayered strategy;
  const int module = 0;
  const auto handle = reinterpret_cast<Panekit::ModuleHandle>(&module);
  EXPECT_TRUE(strategy.Register(L"Once", handle, nullptr, nullptr, 0, &HtmlView::StaticWndProc));
  strategy.SetWndClassStyle(3);
  EXPECT_TRUE(strategy.Register(L"Once", handle, nullptr, nullptr, 0, &HtmlView::StaticWndProc));
  ASSERT_NE(Panekit::WindowCreationStrategyBase::FindClass(handle, L"Once"), nullptr);
  EXPECT_EQ(Panekit::WindowCreationStrategyBase::FindClass(handle, L"Once")->classStyle, 11u);
  // Classes belong to their module.
  EXPECT_EQ(Panekit::WindowCreationStrategyBase::FindClass(nullptr, L"Once"), nullptr);
}

TEST(HTMLayoutInitGuardTest, NestedStartsAreCounted) {
  const int before = Panekit::HTMLayoutActiveStarts();
  {
    Panekit::HTMLayoutInitGuard outer(nullptr);
    EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before + 1);
    {
      Panekit::HTMLayoutInitGuard inner(nullptr);
      EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before + 2);
    }
    EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before + 1);
  }
  EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before);
  // A shut-down without a start leaves the count alone.
  Panekit::HTMLayoutInit(nullptr, false);
  EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before);
}

}  // namespace
}  // namespace html_view_test
