// The pane manager: which panes exist and how they start, click-to-open, per-document views,
// the saved layout, icons and the wheel over the thumbnails.

#include "main/panes/lists/pane_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "main/panes/tests/fake_pane_host.h"

namespace pane_manager_test {
namespace {

using PanesTest::FakePaneHost;
using State = Platform::Ui::PaneHost::State;

// Views stand for windows only by address: the host never touches them.
Platform::Ui::Window* ViewTag(int document, int pane) {
  static char tags[4][16];
  return reinterpret_cast<Platform::Ui::Window*>(&tags[document][pane]);
}

struct Panes {
  explicit Panes(bool hidden = false) {
    ::Panes::PaneManager::Views views;
    views.documentView = [this](int pane) { return document < 0 ? nullptr : ViewTag(document, pane); };
    views.applicationView = [](int pane) { return ViewTag(3, pane); };
    views.text = [](int id) { return L"title " + std::to_wstring(id); };
    views.faceName = [] { return std::wstring(L"Sans"); };
    views.loadBlob = [this] { return stored; };
    views.saveBlob = [this](const std::vector<std::uint8_t>& blob) { stored = blob; };
    manager = std::make_unique<::Panes::PaneManager>(host, views, hidden);
  }

  FakePaneHost host;
  int document = 0;
  std::vector<std::uint8_t> stored;
  std::unique_ptr<::Panes::PaneManager> manager;
};

TEST(PaneManagerTest, PanesStartCollapsedExceptRecentDocumentsAndOfferNoClose) {
  Panes p;
  ASSERT_TRUE(p.manager->Create());
  EXPECT_EQ(p.host.order, (std::vector<int>{4, 6, 7, 1, 3, 5, 9, 10, 12, 11}));
  for (const auto& [id, pane] : p.host.panes) {
    EXPECT_EQ(pane.state, id == 3 ? State::Docked : State::Collapsed) << id;
    EXPECT_FALSE(pane.closable) << id;
  }
  EXPECT_EQ(p.host.panes.at(7).title, L"title 8901");

  Panes hidden(true);
  ASSERT_TRUE(hidden.manager->Create());
  EXPECT_EQ(hidden.host.order, (std::vector<int>{4, 6, 7}));
  for (const auto& [id, pane] : hidden.host.panes) EXPECT_EQ(pane.state, State::Collapsed) << id;
  // In hidden mode the layout is neither loaded nor saved.
  hidden.manager->SaveLayout();
  EXPECT_TRUE(hidden.stored.empty());

  Panes failing;
  failing.host.failAt = 1;
  EXPECT_FALSE(failing.manager->Create());
  EXPECT_EQ(failing.host.order, (std::vector<int>{4, 6, 7}));
}

TEST(PaneManagerTest, AClickOpensACollapsedPaneAndASecondClickOrFocusLossClosesIt) {
  Panes p;
  ASSERT_TRUE(p.manager->Create());
  const auto state = [&](int id) { return p.host.panes.at(id).state; };
  p.host.onTabClicked(7);
  EXPECT_EQ(state(7), State::SlidOut);
  EXPECT_EQ(p.host.focused, 7);
  EXPECT_EQ(p.host.panes.at(7).content, ViewTag(0, 7));  // filled on first display
  p.host.onTabClicked(7);
  EXPECT_EQ(state(7), State::Collapsed);

  p.host.onTabClicked(6);
  p.host.onTabClicked(7);  // another tab: the first goes back
  EXPECT_EQ(state(6), State::Collapsed);
  EXPECT_EQ(state(7), State::SlidOut);
  p.host.onSlidOutFocusLost(7);
  EXPECT_EQ(state(7), State::Collapsed);
  EXPECT_EQ(p.manager->GetSlidOut(), 0);

  // The ribbon's pane buttons dock and collapse.
  p.manager->TogglePane(6);
  EXPECT_EQ(state(6), State::Docked);
  p.manager->TogglePane(6);
  EXPECT_EQ(state(6), State::Collapsed);
  // A selection opens the properties pane only when it is closed.
  p.manager->OpenIfClosed(::Panes::PaneManager::kProperties);
  EXPECT_EQ(state(1), State::Collapsed);
  p.host.panes.at(1).state = State::Closed;
  p.manager->OpenIfClosed(::Panes::PaneManager::kProperties);
  EXPECT_EQ(state(1), State::Docked);
  EXPECT_EQ(p.host.panes.at(1).content, ViewTag(0, 1));
  p.manager->EnterFullScreen();
  p.manager->OpenIfClosed(::Panes::PaneManager::kProperties);
  EXPECT_EQ(state(1), State::Closed);
}

TEST(PaneManagerTest, SwitchingDocumentsSwapsTheirViewsAndNoDocumentLeavesPanesEmpty) {
  Panes p;
  ASSERT_TRUE(p.manager->Create());
  p.manager->AttachActivePanes();
  EXPECT_EQ(p.host.panes.at(7).content, ViewTag(0, 7));
  p.document = 1;
  p.manager->AttachActivePanes();
  for (int id : {4, 6, 7, 1}) EXPECT_EQ(p.host.panes.at(id).content, ViewTag(1, id)) << id;
  // The signatures, links, comments and layers panes read the whole document: collapsed, they are
  // filled only once shown; docked, with the document.
  for (int id : {9, 10, 11, 12}) EXPECT_EQ(p.host.panes.at(id).content, nullptr) << id;
  p.manager->OnShowing(10);
  EXPECT_EQ(p.host.panes.at(10).content, ViewTag(1, 10));
  p.host.Dock(11);
  p.manager->AttachActivePanes();
  EXPECT_EQ(p.host.panes.at(11).content, ViewTag(1, 11));
  EXPECT_EQ(p.host.panes.at(10).content, nullptr);  // collapsed again: emptied with the switch
  // The application's panes keep theirs.
  EXPECT_EQ(p.host.panes.at(3).content, nullptr);
  p.document = -1;
  p.manager->AttachActivePanes();
  for (int id : {4, 6, 7, 9, 10, 11, 1, 12}) EXPECT_EQ(p.host.panes.at(id).content, nullptr) << id;
}

TEST(PaneManagerTest, SavedLayoutComesBackWithClosedPanesCollapsedAndBadBlobsIgnored) {
  Panes first;
  ASSERT_TRUE(first.manager->Create());
  first.host.Dock(6);
  first.host.Close(9);
  first.manager->SaveLayout();

  Panes second;
  second.stored = first.stored;
  ASSERT_TRUE(second.manager->Create());
  EXPECT_EQ(second.host.panes.at(6).state, State::Docked);
  EXPECT_EQ(second.host.panes.at(9).state, State::Collapsed);

  for (const std::vector<std::uint8_t>& bad :
       {std::vector<std::uint8_t>{'K', 'P'}, std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{}}) {
    Panes third;
    third.stored = bad;
    ASSERT_TRUE(third.manager->Create());
    EXPECT_FALSE(third.manager->LoadLayout());
    EXPECT_EQ(third.host.panes.at(3).state, State::Docked);
    EXPECT_EQ(third.host.panes.at(6).state, State::Collapsed);
  }
}

TEST(PaneManagerTest, IconsWheelTitlesAndFullScreen) {
  Panes p;
  ASSERT_TRUE(p.manager->Create());
  EXPECT_FALSE(p.manager->LoadPaneIcons(10));
  EXPECT_TRUE(p.host.icons.empty());
  EXPECT_TRUE(p.manager->LoadPaneIcons(11));
  EXPECT_EQ(p.host.icons, (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 10, 9, 11, 12}));

  // The wheel reaches the thumbnails only while they show and the point lies in them.
  EXPECT_FALSE(p.manager->ForwardMouseWheel(7, 50, 50, -120, 0));
  p.host.onTabClicked(7);
  EXPECT_TRUE(p.manager->ForwardMouseWheel(7, 50, 50, -120, 0));
  EXPECT_FALSE(p.manager->ForwardMouseWheel(7, 500, 50, -120, 0));
  EXPECT_EQ(p.host.panes.at(7).wheel, std::vector<int>{-120});

  p.manager->Recaption();
  EXPECT_EQ(p.host.panes.at(5).title, L"title 60408");
  EXPECT_EQ(p.host.face, L"Sans");

  p.manager->EnterFullScreen();
  for (const auto& [id, pane] : p.host.panes) EXPECT_EQ(pane.state, State::Closed) << id;
  EXPECT_FALSE(p.manager->ShowPane(4, true));  // no content yet
  p.manager->LeaveFullScreen();
  EXPECT_EQ(p.host.panes.at(3).state, State::Docked);
  EXPECT_EQ(p.host.panes.at(7).state, State::SlidOut);
}

}  // namespace
}  // namespace pane_manager_test
