// The tray view over a recording tray icon (offscreen there is no notification area): what reaches
// the area and when, texts translated by a real localizer and cut to the area's fields, the menu
// of a right click, the area's return, the end that unlocks the GUI loop; and over the desktop's
// own icon where there is no area.

#include "panekit/views/tray_view.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "panekit/localization/localizer.h"
#include "platform/resources.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/tray_icon.h"

namespace tray_view_test {
namespace {

using Platform::Ui::TrayIcon;

// Every call that reaches the notification area, one line each.
class RecordingTrayIcon final : public TrayIcon {
 public:
  bool Available() const override { return available; }
  bool Show(std::span<const std::uint8_t> picture, const std::wstring& tip) override {
    calls.push_back(L"show " + tip);
    pictureBytes = picture.size();
    shown = available;
    return shown;
  }
  void Hide() override {
    calls.push_back(L"hide");
    shown = false;
  }
  bool Shown() const override { return shown; }
  Math::RECT Place() const override { return shown ? Math::RECT{10, 0, 26, 16} : Math::RECT{}; }
  bool ShowMessage(const std::wstring& title, const std::wstring& text, int milliseconds) override {
    calls.push_back(L"message " + title + L" | " + text + L" | " + std::to_wstring(milliseconds));
    return shown;
  }
  void Click(unsigned message) { onMouse(message, 40, 30); }

  bool available = true;
  bool shown = false;
  std::size_t pictureBytes = 0;
  std::vector<std::wstring> calls;
};

class CountingLoop final : public Panekit::IGuiLoop {
 public:
  void Run() override {}
  void Lock() override { ++locks; }
  void UnLock() override { --locks; }
  void ExecuteAction(boost::shared_ptr<Panekit::IGuiLoopAction>) override {}
  int locks = 0;
};

class BytesItem final : public Panekit::IStorageItem {
 public:
  explicit BytesItem(std::string bytes) : bytes_(std::move(bytes)) {}
  unsigned int Size() override { return static_cast<unsigned int>(bytes_.size()); }
  unsigned char* Pointer() override {
    return bytes_.empty() ? nullptr : reinterpret_cast<unsigned char*>(bytes_.data());
  }

 private:
  std::string bytes_;
};

// The two localisation files, as UTF-16 with a byte-order mark.
class TextsStorage final : public Panekit::IStorage {
 public:
  TextsStorage() {
    Put(L"localization.xml",
        L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<locales>\r\n"
        L"<locale id=\"0\" string-id=\"en\" name=\"English\" locale-name=\"C\" nplurals=\"2\"><default/></locale>\r\n"
        L"<locale id=\"1\" string-id=\"fr\" name=\"Fran&#231;ais\" nplurals=\"2\"/>\r\n</locales>\r\n");
    Put(L"string.xml",
        L"<localization>\r\n"
        L"<string><token>Printing</token><en>Printing</en><fr>Impression</fr></string>\r\n"
        L"<string><token>Done</token><en>Done</en><fr>Fini</fr></string>\r\n"
        L"<string><token>All pages printed.</token><en>All pages printed.</en>"
        L"<fr>Toutes les pages sont imprim\u00E9es.</fr></string>\r\n"
        L"</localization>\r\n");
  }
  boost::shared_ptr<Panekit::IStorageItem> Load(const std::wstring& name) override {
    ++loads;
    const auto found = files_.find(name);
    return boost::make_shared<BytesItem>(found == files_.end() ? std::string() : found->second);
  }
  int loads = 0;

 private:
  void Put(const std::wstring& name, const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    files_[name] = bytes;
  }
  std::map<std::wstring, std::string> files_;
};

constexpr std::uint8_t kIconBytes[] = {0x89, 'P', 'N', 'G', 0};
constexpr Platform::ResourceEntry kModuleEntries[] = {{L"ICON", L"101", kIconBytes, 4}};
const Platform::Resources kModule(kModuleEntries);

struct Tray {
  std::shared_ptr<RecordingTrayIcon> icon = std::make_shared<RecordingTrayIcon>();
  boost::shared_ptr<CountingLoop> loop = boost::make_shared<CountingLoop>();
  boost::shared_ptr<TextsStorage> storage = boost::make_shared<TextsStorage>();
  boost::shared_ptr<Panekit::Localizer> localizer = boost::make_shared<Panekit::Localizer>();
  std::unique_ptr<Panekit::TrayView> view;

  Tray() {
    Panekit::HtmlView::Parameters parameters;
    parameters.hInstance = &kModule;
    parameters.guiLoop = loop;
    parameters.storage = storage;
    parameters.localizer = localizer;
    view = std::make_unique<Panekit::TrayView>(parameters, icon);
  }
};

TEST(TrayViewTest, NothingReachesTheAreaWhileHiddenAndTextsAreTranslated) {
  Tray tray;
  EXPECT_GT(tray.storage->loads, 0) << "the localizer is loaded from the storage";
  EXPECT_EQ(tray.loop->locks, 1);
  ASSERT_TRUE(tray.localizer->SetLocaleId(L"fr"));
  tray.view->SetTip(L"Printing");
  tray.view->SetIcon(101);
  tray.view->ShowToolTip(L"Done", L"All pages printed.");
  EXPECT_TRUE(tray.icon->calls.empty());
  tray.view->Show();
  EXPECT_EQ(tray.icon->calls, std::vector<std::wstring>{L"show Impression"});
  EXPECT_EQ(tray.icon->pictureBytes, 4u) << "the icon resource of the module";
  tray.view->ShowToolTip(L"Done", L"All pages printed.");
  EXPECT_EQ(tray.icon->calls.back(), L"message Fini | Toutes les pages sont imprim\u00E9es. | 3000");
  // A change of language refreshes the tip; menu texts stay as added.
  tray.icon->calls.clear();
  ASSERT_TRUE(tray.localizer->SetLocaleId(L"en"));
  EXPECT_EQ(tray.icon->calls, std::vector<std::wstring>{L"show Printing"});
  tray.view->Hide();
  EXPECT_EQ(tray.icon->calls.back(), L"hide");
  tray.icon->calls.clear();
  tray.view->SetTip(L"Done");
  EXPECT_TRUE(tray.icon->calls.empty());
}

TEST(TrayViewTest, LongTextsAreCutToTheAreasFields) {
  Tray tray;
  tray.view->SetTip(std::wstring(200, L't'));
  tray.view->Show();
  tray.view->ShowToolTip(std::wstring(100, L'h'), std::wstring(300, L'b'));
  ASSERT_EQ(tray.icon->calls.size(), 2u);
  EXPECT_EQ(tray.icon->calls[0], L"show " + std::wstring(127, L't'));
  EXPECT_EQ(tray.icon->calls[1], L"message " + std::wstring(63, L'h') + L" | " + std::wstring(127, L'b') + L" | 3000");
}

TEST(TrayViewTest, TheAreasReturnBringsTheIconBackOnlyWhileShown) {
  Tray tray;
  tray.icon->onAvailabilityChanged(true);
  EXPECT_TRUE(tray.icon->calls.empty());
  tray.view->Show();
  tray.icon->onAvailabilityChanged(false);
  tray.icon->onAvailabilityChanged(true);
  EXPECT_EQ(tray.icon->calls, (std::vector<std::wstring>{L"show ", L"show "}));
}

TEST(TrayViewTest, ARightClickRunsTheChosenCommand) {
  Tray tray;
  tray.view->Show();
  {
    KeloTest::ScriptedResponder responder;
    tray.icon->Click(TrayIcon::kRightButtonUp);
    EXPECT_TRUE(responder.Seen().empty()) << "no items, no menu";
  }
  std::vector<std::string> ran;
  tray.view->AddMenu(L"Open", [&] { ran.push_back("open"); });
  tray.view->AddMenu(L"Settings", [&] { ran.push_back("settings"); });
  tray.view->AddMenu(L"", {}, Panekit::TrayView::kMenuSeparator);
  tray.view->AddMenu(L"Quit", {});
  struct Case {
    const char* name;
    unsigned message;
    int chosen;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"the second item", TrayIcon::kRightButtonUp, 2, {"settings"}},
      {"dismissed", TrayIcon::kRightButtonUp, 0, {}},
      {"an item without action", TrayIcon::kRightButtonUp, 4, {}},
  };
  for (const Case& c : cases) {
    ran.clear();
    KeloTest::ScriptedResponder responder;
    responder.Menu(c.chosen);
    tray.icon->Click(c.message);
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(responder.Seen(), std::vector<std::string>{"menu: 4 items"}) << c.name;
  }
  // A left click opens nothing.
  KeloTest::ScriptedResponder responder;
  tray.icon->Click(TrayIcon::kLeftButtonUp);
  EXPECT_TRUE(responder.Seen().empty());
  tray.view->ClearMenuContainer();
  tray.icon->Click(TrayIcon::kRightButtonUp);
  EXPECT_TRUE(responder.Seen().empty());
}

TEST(TrayViewTest, CloseRemovesTheIconAndUnlocksTheLoopOnItsOwnTurn) {
  Tray tray;
  tray.view->Show();
  tray.view->Close();
  EXPECT_TRUE(tray.view->IsOpen()) << "Close returns at once";
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !tray.view->IsOpen(); }, std::chrono::seconds(10)));
  EXPECT_EQ(tray.icon->calls.back(), L"hide");
  EXPECT_EQ(tray.loop->locks, 0);
  tray.view.reset();
  EXPECT_EQ(tray.loop->locks, 0) << "the loop is unlocked once";
  // A view that ends without Close unlocks the loop too; one closed after it ended does nothing.
  Tray other;
  other.view->Close();
  other.view.reset();
  EXPECT_EQ(other.loop->locks, 0);
  KeloTest::ProcessEvents();
}

TEST(TrayViewTest, CallsFromAWorkerRunOnTheGuiThread) {
  Tray tray;
  std::atomic<bool> ran{false};
  bool onGui = false;
  std::thread worker([&] {
    tray.view->BeginInvoke([&] {
      onGui = Platform::Ui::GuiThread::IsCurrent();
      ran = true;
    });
  });
  worker.join();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return ran.load(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(onGui);
}

// Offscreen the desktop has no notification area: the view works on and nothing is shown.
TEST(TrayViewTest, WithoutANotificationAreaTheViewFailsNothing) {
  Panekit::HtmlView::Parameters parameters;
  Panekit::TrayView view(parameters);
  view.SetTip(L"Kelo PDF 5");
  view.Show();
  view.ShowToolTip(L"Title", L"Text");
  view.AddMenu(L"Open", {});
  view.Hide();
  view.Close();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !view.IsOpen(); }, std::chrono::seconds(10)));
}

}  // namespace
}  // namespace tray_view_test
