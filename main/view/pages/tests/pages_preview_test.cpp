// The thumbnail view without a window: wheel zoom and scrolling, clicks and the page menu.

#include "main/view/pages/pages_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/command/command_ids.h"
#include "main/view/tests/fake_view.h"

namespace pages_preview_test {
namespace {

using ViewTest::FakeController;
using ViewTest::FakeDocument;
using ViewTest::Letters;

class CountingPreview : public View::PagesPreview {
 public:
  using PagesPreview::PagesPreview;
  void Relayout() override {
    ++relayouts;
    PagesPreview::Relayout();
  }
  int relayouts = 0;
};

struct Preview {
  explicit Preview(int pages, bool hidden = false)
      : document(std::make_shared<FakeDocument>(Letters(pages))),
        controller(std::make_shared<FakeController>(document)) {
    View::PagesPreview::Services services;
    services.runCommand = [this](int command, const Command::ActionParams& params) {
      runs.emplace_back(command, Command::GetParamValue<int>(params));
    };
    services.popupMenu = [this](const Platform::Ui::Menu& menu, int, int) {
      offered = menu.Items().size();
      return choice;
    };
    services.text = [](int id) { return L"text " + std::to_wstring(id); };
    services.hiddenMode = hidden;
    view = std::make_unique<CountingPreview>(controller, services);
    view->OnSize(500, 400);
  }
  int Scroll() { return view->GetPageManager().GetLayoutState().GetScrollY(); }

  std::shared_ptr<FakeDocument> document;
  std::shared_ptr<FakeController> controller;
  std::unique_ptr<CountingPreview> view;
  std::vector<std::pair<int, int>> runs;
  std::size_t offered = 0;
  int choice = 0;
};

TEST(PagesPreviewTest, ControlWheelZoomsInStepsOfTwoBetween50And400) {
  struct Case {
    float zoom;
    int delta;
    float expected;
  };
  const Case cases[] = {{100, 120, 102}, {100, -360, 98}, {50, -120, 50}, {400, 120, 400}, {399, 120, 400}};
  for (const Case& c : cases) {
    Preview p(17);
    p.view->StoreZoom(c.zoom);
    EXPECT_TRUE(p.view->OnMouseWheel(c.delta, true));
    EXPECT_FLOAT_EQ(p.view->GetZoom(), c.expected) << c.zoom << " " << c.delta;
  }
  Preview p(17);
  EXPECT_FALSE(p.view->OnMouseWheel(0, true));
  EXPECT_FLOAT_EQ(p.view->GetZoom(), 100);
}

TEST(PagesPreviewTest, AWheelNotchScrollsAWholeClientHeightAndLineUpAtTheTopDoesNothing) {
  Preview p(60);  // 20 rows of 160
  EXPECT_TRUE(p.view->OnMouseWheel(-120, false));
  EXPECT_EQ(p.Scroll(), 400);
  p.view->OnMouseWheel(120, false);
  EXPECT_EQ(p.Scroll(), 0);
  const int before = p.view->relayouts;
  p.view->OnVerticalScroll(Platform::Ui::ScrollCode::LineUp, 0);
  EXPECT_EQ(p.view->relayouts, before);
  p.view->OnVerticalScroll(Platform::Ui::ScrollCode::LineDown, 0);
  EXPECT_EQ(p.Scroll(), 4);  // zoom / 25
}

TEST(PagesPreviewTest, AClickOnAThumbnailGoesToItsPage) {
  Preview p(17);
  // The fifth thumbnail: second row, second column; its area starts 12 and 4 pixels into the cell.
  p.view->OnLeftButtonDown(Math::Point(5 + 160 + 80, 3 + 160 + 60));
  p.view->OnLeftButtonDown(Math::Point(5 + 160 + 2, 3 + 160 + 60));  // between thumbnails
  EXPECT_EQ(p.runs, (std::vector<std::pair<int, int>>{{CommandId::kGoToPage, 5}}));
}

TEST(PagesPreviewTest, ARightClickOffersThePageCommandsForThatPage) {
  Preview p(17);
  p.choice = CommandId::kDeletePage;
  EXPECT_EQ(p.view->OnRightButtonDown(Math::Point(5 + 160 + 80, 60)), CommandId::kDeletePage);
  EXPECT_EQ(p.offered, 12u);  // ten commands and two group separators
  EXPECT_EQ(p.runs, (std::vector<std::pair<int, int>>{{CommandId::kDeletePage, 1}}));

  EXPECT_EQ(p.view->OnRightButtonDown(Math::Point(2, 2)), 0);
  EXPECT_EQ(p.runs.size(), 1u);

  Preview hidden(17, true);
  hidden.choice = CommandId::kDeletePage;
  EXPECT_EQ(hidden.view->OnRightButtonDown(Math::Point(5 + 160 + 80, 60)), 0);
  EXPECT_EQ(hidden.offered, 0u);

  const Platform::Ui::Menu menu = p.view->BuildPageMenu();
  EXPECT_EQ(menu.Items().front().text, L"text 2376");
  EXPECT_EQ(menu.Items()[1].text, L"IDS_PAGE_INSERT");
}

}  // namespace
}  // namespace pages_preview_test
