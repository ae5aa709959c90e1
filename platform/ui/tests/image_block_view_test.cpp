#include "platform/ui/image_block_view.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace image_block_view_test {
namespace {

using Platform::Ui::ImageBlock;
using Platform::Ui::ImageBlockView;

// A 200 x 100 grey image in a 400 x 200 window: two client pixels to an image pixel.
struct Bench {
  Bench() {
    view.SetImage(200, 100, 1, std::vector<std::uint8_t>(200 * 100, 220));
    view.SetBlocks({{0, {10, 10, 60, 40}}, {2, {100, 50, 190, 95}}});
    view.SetNewBlockKind(7);
    view.SetChangeHandler([this] { ++changes; });
    view.Resize(400, 200);
    view.Show();
    KeloTest::ProcessEvents();
  }
  ImageBlockView view;
  int changes = 0;
};

TEST(ImageBlockViewTest, DragsMoveResizeAndDrawBlocksAndDeleteRemovesTheSelectedOne) {
  Bench bench;
  ImageBlockView& view = bench.view;
  EXPECT_TRUE(view.HasImage());
  EXPECT_EQ(view.ToClient(10, 10).x, 20);
  EXPECT_EQ(view.ToClient(10, 10).y, 20);

  // Inside the first block: it is selected and moves 10 x 10 image pixels.
  KeloTest::Drag(view, 60, 50, 80, 70);
  EXPECT_EQ(view.Selected(), 0);
  EXPECT_EQ(view.Blocks()[0].rect, (Math::RECT{20, 20, 70, 50}));
  // Its right edge (client x 140) pulled 30 pixels right, its bottom-left corner down and left.
  KeloTest::Drag(view, 140, 70, 170, 70);
  EXPECT_EQ(view.Blocks()[0].rect, (Math::RECT{20, 20, 85, 50}));
  KeloTest::Drag(view, 40, 100, 20, 120);
  EXPECT_EQ(view.Blocks()[0].rect, (Math::RECT{10, 20, 85, 60}));
  // A move stops at the image's edge.
  KeloTest::Drag(view, 100, 80, 0, 0);
  EXPECT_EQ(view.Blocks()[0].rect, (Math::RECT{0, 0, 75, 40}));
  EXPECT_EQ(bench.changes, 4);

  // Bare image: a drag draws a block of the new kind, a click draws none.
  KeloTest::Drag(view, 190, 120, 170, 180);
  ASSERT_EQ(view.Blocks().size(), 3u);
  EXPECT_EQ(view.Blocks()[2], (ImageBlock{7, {85, 60, 95, 90}}));
  EXPECT_EQ(view.Selected(), 2);
  KeloTest::Click(view, 170, 110);
  EXPECT_EQ(view.Blocks().size(), 3u);
  EXPECT_EQ(view.Selected(), -1);
  EXPECT_EQ(bench.changes, 5);

  // Delete (and Backspace) removes the selected block; without a selection nothing goes.
  KeloTest::Click(view, 300, 150);
  EXPECT_EQ(view.Selected(), 1);
  KeloTest::PressKey(view, KeloTest::ToolkitKeyBackspace());
  ASSERT_EQ(view.Blocks().size(), 2u);
  EXPECT_EQ(view.Blocks()[1].kind, 7);
  KeloTest::PressKey(view, KeloTest::ToolkitKeyBackspace());
  EXPECT_EQ(view.Blocks().size(), 2u);
  view.Select(0);
  view.DeleteSelected();
  ASSERT_EQ(view.Blocks().size(), 1u);
  EXPECT_EQ(bench.changes, 7);
}

TEST(ImageBlockViewTest, BlocksAreCutToTheImageAndABadBufferShowsNothing) {
  ImageBlockView view;
  view.SetImage(50, 40, 3, std::vector<std::uint8_t>(50 * 40 * 3, 0));
  view.SetBlocks({{0, {40, -5, 90, 30}}});
  EXPECT_EQ(view.Blocks()[0].rect, (Math::RECT{40, 0, 50, 30}));
  view.SetImage(50, 40, 3, std::vector<std::uint8_t>(10, 0));
  EXPECT_FALSE(view.HasImage());
  // Without an image a drag draws nothing.
  view.Resize(100, 100);
  view.Show();
  KeloTest::ProcessEvents();
  KeloTest::Drag(view, 10, 10, 80, 80);
  EXPECT_EQ(view.Blocks().size(), 1u);
}

}  // namespace
}  // namespace image_block_view_test
}  // namespace UiTest
