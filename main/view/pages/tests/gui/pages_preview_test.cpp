// The thumbnail view in a real window (offscreen) over a fake thumbnail renderer.

#include "main/view/pages/pages_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/command/command_ids.h"
#include "main/view/tests/gui/view_fixture.h"

namespace pages_preview_test {
namespace {

using ViewGuiTest::FakePages;

TEST(PagesPreviewGuiTest, PaintsTheShownThumbnailsAndAClickGoesToThePage) {
  auto document = std::make_shared<ViewTest::FakeDocument>(ViewTest::Letters(17));
  auto controller = std::make_shared<ViewTest::FakeController>(document);
  auto pages = std::make_shared<FakePages>(17);
  std::vector<std::pair<int, int>> runs;
  View::PagesPreview::Services services;
  services.runCommand = [&](int command, const Command::ActionParams& params) {
    runs.emplace_back(command, Command::GetParamValue<int>(params));
  };
  View::PagesPreview preview(controller, services, pages);
  Platform::Ui::ScrollViewWindow& window = preview.Window();
  window.Resize(500, 400);
  window.Show();
  KeloTest::ProcessEvents();
  preview.Relayout();
  window.UpdateNow();

  // Three rows of three show in 400 pixels (the third in part); the rest is never asked for.
  int requested = 0;
  int drawn = 0;
  for (std::size_t i = 0; i < pages->pages.size(); ++i) {
    requested += pages->pages[i]->requests;
    drawn += pages->pages[i]->renders;
    if (i >= 12) {
      EXPECT_EQ(pages->pages[i]->requests, 0) << i;
    }
  }
  EXPECT_GE(requested, 9);
  EXPECT_GE(drawn, 9);

  KeloTest::Click(window, 5 + 160 + 80, 3 + 160 + 60);
  KeloTest::ProcessEvents();
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{CommandId::kGoToPage, 5}}));
}

}  // namespace
}  // namespace pages_preview_test
