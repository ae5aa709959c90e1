// The message box driven through the test responder: which id each way of ending it gives, links,
// the caption and where it opens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/window_frame.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace message_dialog_test {
namespace {

using namespace Message;
using Platform::Ui::VirtualKey::Escape;
using Platform::Ui::VirtualKey::Return;

Buttons YesNoChange() { return Buttons().Add(L"Yes", Id::Yes).Add(L"No", Id::No).Add(L"Change All", Id::ChangeAll); }

// A point on the first link of the box, if any.
std::optional<Math::IntegerPoint> FindLink(const Message::Dialog& box) {
  const Math::RECT& text = box.Layout().text;
  for (int y = text.top; y < text.bottom; ++y) {
    for (int x = text.left; x < text.right; ++x) {
      if (!box.GetLinkAt({x, y}).empty()) return Math::IntegerPoint{x, y};
    }
  }
  return std::nullopt;
}

class LinkOpenerScope {
 public:
  explicit LinkOpenerScope(LinkOpener opener) : previous_(SetLinkOpener(std::move(opener))) {}
  ~LinkOpenerScope() { SetLinkOpener(previous_); }

 private:
  LinkOpener previous_;
};

TEST(MessageDialogTest, EveryWayOfEndingGivesItsId) {
  const struct {
    const char* what;
    std::function<void(Platform::Ui::Dialog&)> act;
    int result;
  } cases[] = {
      {"Yes", [](Platform::Ui::Dialog& d) { d.Click(Id::Yes); }, Id::Yes},
      {"No", [](Platform::Ui::Dialog& d) { d.Click(Id::No); }, Id::No},
      {"Change All", [](Platform::Ui::Dialog& d) { d.Click(Id::ChangeAll); }, Id::ChangeAll},
      {"Escape", [](Platform::Ui::Dialog& d) { KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(Escape)); },
       Id::Cancel},
      {"close box", [](Platform::Ui::Dialog& d) { KeloTest::CloseWindow(d); }, Id::Cancel},
      {"Enter presses the first button",
       [](Platform::Ui::Dialog& d) { KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(Return)); }, Id::Yes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScriptedResponder responder;
    responder.Dialog(c.act);
    EXPECT_EQ(ShowButtons(L"Question", L"Replace the file?", YesNoChange(), Icon::Question), c.result);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  // Ids beyond the standard ones end the box too.
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(42); });
  EXPECT_EQ(ShowButtons(L"T", L"Text", Buttons().Add(L"Mine", 42), Icon::None), 42);
}

TEST(MessageDialogTest, CaptionButtonsAndSizeFollowTheLayout) {
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    auto& box = dynamic_cast<Message::Dialog&>(d);
    EXPECT_EQ(box.Title(), L"Kelo PDF 5 - Saving");
    const auto& layout = box.Layout();
    const Math::RECT client = box.ClientRect();
    EXPECT_EQ(client.right, layout.width);
    EXPECT_EQ(client.bottom, layout.height - Message::Dialog::CaptionAllowance);
    ASSERT_EQ(layout.buttons.size(), 3u);
    for (const auto& button : layout.buttons) {
      EXPECT_TRUE(box.HasItem(button.id));
      EXPECT_EQ(box.ItemRect(button.id), button.rect);
      EXPECT_GE(button.rect.right - button.rect.left, 80);
      EXPECT_GT(button.rect.top, layout.text.bottom);
    }
    EXPECT_EQ(box.ItemText(Id::ChangeAll), L"Change All");
    EXPECT_EQ(box.DefaultItem(), Id::Yes);
    EXPECT_GE(box.BackgroundRenders(), 0);
    box.Click(Id::No);
  });
  EXPECT_EQ(ShowButtons(L"Saving", L"First line\nSecond line", YesNoChange(), Icon::Warning), Id::No);

  // A title that names the product is kept.
  responder.Dialog([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5");
    d.Click(Id::Ok);
  });
  EXPECT_EQ(ShowButtons(L"Kelo PDF 5", L"Done.", Buttons().Add(L"OK", Id::Ok), Icon::Information), Id::Ok);
}

TEST(MessageDialogTest, ShowTextIsAnErrorWithOneOk) {
  KeloTest::ScriptedResponder responder;
  for (int i = 0; i < 2; ++i) {
    responder.Dialog([](Platform::Ui::Dialog& d) {
      auto& box = dynamic_cast<Message::Dialog&>(d);
      EXPECT_EQ(box.Title(), L"Kelo PDF 5");
      ASSERT_EQ(box.Layout().buttons.size(), 1u);
      EXPECT_EQ(box.ItemText(Id::Ok), L"OK");
      EXPECT_EQ(box.Layout().icon.x, 12);  // an icon is shown
      KeloTest::PressKey(box, KeloTest::ToolkitKeyOfVirtualKey(Return));
    });
  }
  EXPECT_EQ(ShowText(L"The file could not be opened."), Id::Ok);
  EXPECT_EQ(ShowTextNarrow("The file could not be opened."), Id::Ok);
}

TEST(MessageDialogTest, ALinkClickOpensItOnceAndTheBoxStays) {
  std::vector<std::wstring> opened;
  LinkOpenerScope scope([&](const std::wstring& target) { opened.push_back(target); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& box = dynamic_cast<Message::Dialog&>(d);
    const auto link = FindLink(box);
    ASSERT_TRUE(link);
    KeloTest::MoveMouse(box, link->x, link->y);
    KeloTest::Click(box, link->x, link->y);
    EXPECT_EQ(opened, std::vector<std::wstring>{L"https://kelo.example/help"});
    EXPECT_TRUE(box.IsRunning());
    // Off the link nothing opens.
    KeloTest::Click(box, 1, 1);
    EXPECT_EQ(opened.size(), 1u);
    box.Click(Id::Ok);
  });
  EXPECT_EQ(Show(L"Error", L"It failed. See {hl}the help page{hl=https://kelo.example/help}.", Id::Ok, Icon::Error),
            Id::Ok);
}

TEST(MessageDialogTest, OnlyWebAndMailLinksOpen) {
  EXPECT_TRUE(IsOpenableLink(L"https://kelo.example/"));
  EXPECT_TRUE(IsOpenableLink(L"HTTP://kelo.example/"));
  EXPECT_TRUE(IsOpenableLink(L"mailto:support@kelo.example"));
  EXPECT_FALSE(IsOpenableLink(L"file:///bin/sh"));
  EXPECT_FALSE(IsOpenableLink(L"/usr/bin/xterm"));
  EXPECT_FALSE(IsOpenableLink(L"javascript:alert(1)"));
  EXPECT_FALSE(IsOpenableLink(L"https:"));

  int calls = 0;
  LinkOpenerScope scope([&](const std::wstring&) { ++calls; });
  EXPECT_FALSE(OpenLink(L"file:///etc/passwd"));
  EXPECT_TRUE(OpenLink(L"https://kelo.example/"));
  EXPECT_EQ(calls, 1);
}

// A link that no program of the desktop opens (no opener, or one that finds no browser) is not
// dropped in silence: a box says so and gives the address.
TEST(MessageDialogTest, ALinkThatNoProgramOpensIsToldWithItsAddress) {
  KeloTest::ScratchFolder bin;
  // xdg-open's answer when no browser is set up.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  for (const bool withOpener : {false, true}) {
    SCOPED_TRACE(withOpener ? "the opener fails" : "no opener");
    KeloTest::ScopedEnv path("PATH", withOpener ? bin.Path().string() : (bin / "none").string());
    KeloTest::ScriptedResponder responder;
    responder.MessageBox(Platform::Ui::DialogResult::Ok);
    EXPECT_TRUE(OpenLink(L"https://kelo.example/guide"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (responder.Remaining() != 0 && std::chrono::steady_clock::now() < deadline) {
      Platform::Ui::GuiThread::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(responder.Seen().size(), 1u);
    EXPECT_NE(responder.Seen()[0].find("https://kelo.example/guide"), std::string::npos) << responder.Seen()[0];
    EXPECT_NE(responder.Seen()[0].find("No web browser"), std::string::npos) << responder.Seen()[0];
  }
}

TEST(MessageDialogTest, OpensCentredOnTheMainWindowElseOnTheDesktop) {
  Platform::Ui::DialogTemplate frameLayout;
  frameLayout.width = 300;
  frameLayout.height = 200;
  Platform::Ui::Dialog mainWindow(frameLayout);
  mainWindow.SetClientSize(801, 601);
  mainWindow.MoveTo(40, 30);
  mainWindow.Show();
  Dialogs::SkinDialog::SetMainWindow(&mainWindow);
  const Math::RECT reference = Platform::Ui::WindowFrame(mainWindow);

  KeloTest::ScriptedResponder responder;
  auto expectCentredOn = [](const Math::RECT& reference) {
    return [reference](Platform::Ui::Dialog& d) {
      const Math::RECT frame = d.WindowRect();
      const int w = d.ClientRect().right, h = d.ClientRect().bottom;
      const int dx = reference.right - reference.left - w, dy = reference.bottom - reference.top - h;
      EXPECT_EQ(frame.left, reference.left + (dx >= 0 ? dx / 2 : -((-dx + 1) / 2)));
      EXPECT_EQ(frame.top, reference.top + (dy >= 0 ? dy / 2 : -((-dy + 1) / 2)));
      d.Click(Id::Ok);
    };
  };
  responder.Dialog(expectCentredOn(reference));
  Show(L"T", L"Centred on the main window", Id::Ok, Icon::None);

  Dialogs::SkinDialog::SetMainWindow(nullptr);
  responder.Dialog(expectCentredOn(Platform::Ui::DesktopRect()));
  Show(L"T", L"Centred on the desktop", Id::Ok, Icon::None);
}

}  // namespace
}  // namespace message_dialog_test
