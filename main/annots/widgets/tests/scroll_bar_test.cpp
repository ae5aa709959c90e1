// The widgets' scroll bar on its own, with an owner that records what it is told: where presses,
// drags and repeats move the first line, the geometry, and the colours it paints with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/annots/widgets/scroll_bar.h"
#include "main/annots/widgets/scroll_bar_palette.h"
#include "platform/manual_timer_service.h"

namespace scroll_bar_test {
namespace {

using Annots::ScrollBar;

class Owner : public ScrollBar::Owner {
 public:
  int GetLineCount() const override { return lines; }
  void SetTopIndex(int index) override { told.push_back(index); }
  int lines = 10;
  std::vector<int> told;
};

// A bar 10 units wide and 100 high at (100, 200) (its top the smaller y), 10 lines of which 5 do
// not fit: arrows of 12 units, 7.6 units a line, the thumb half the track.
struct Bar {
  explicit Bar(float rotation = 0) : bar(owner) {
    bar.SetRect(Math::Rectangle(100, 200, 110, 300), rotation);
    bar.SetRange(0, 5);
    bar.SetVisible(true);
  }
  // A point `along` units from the bar's lower edge, in the middle across, turned with the bar.
  Math::Point At(float along, float rotation = 0) const {
    const float radians = rotation * 3.14159265f / 180.0f;
    const float x = 5, y = along;
    return {100 + x * std::cos(radians) - y * std::sin(radians), 200 + x * std::sin(radians) + y * std::cos(radians)};
  }
  Owner owner;
  ScrollBar bar;
};

struct Timers {
  Timers()
      : service(std::make_shared<Platform::ManualTimerService>()), previous(Platform::TimerService::Install(service)) {}
  ~Timers() { Platform::TimerService::Install(previous); }
  std::shared_ptr<Platform::ManualTimerService> service;
  std::shared_ptr<Platform::TimerService> previous;
};

TEST(ScrollBarTest, GeometryOfTheArrowsAndTheThumb) {
  struct Case {
    const char* name;
    float height;
    int position;
    float arrow, thumbLower, thumbUpper;
  };
  const Case cases[] = {
      {"a bar 40 high has arrows of 10", 40, 0, 10, 10 + 5 * 2.0f, 30},
      {"a bar 100 high has arrows of 12", 100, 0, 12, 50, 88},
      {"at the end of the range the thumb meets the lower arrow", 100, 5, 12, 12, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner owner;
    ScrollBar bar(owner);
    bar.SetRect(Math::Rectangle(0, 0, 10, c.height), 0);
    bar.SetRange(0, 5);
    bar.SetPosition(c.position);
    const ScrollBar::Geometry g = bar.Measure();
    EXPECT_FLOAT_EQ(g.arrow, c.arrow);
    EXPECT_NEAR(g.thumbLower, c.thumbLower, 1e-4);
    EXPECT_NEAR(g.thumbUpper, c.thumbUpper, 1e-4);
    // The thumb's share of the track is the share of the lines shown: half.
    EXPECT_NEAR((g.thumbUpper - g.thumbLower) / (c.height - 2 * g.arrow), 0.5, 1e-5);
  }
}

TEST(ScrollBarTest, APressWhereItLandsAndThePositionClamped) {
  struct Case {
    const char* name;
    int position;
    float along;  // from the lower edge
    int taken;
    std::vector<int> told;
  };
  const Case cases[] = {
      {"the lower arrow moves a line on", 0, 6, ScrollBar::kTaken, {1}},
      {"the track below the thumb a line on", 0, 30, ScrollBar::kTaken, {1}},
      {"the upper arrow at the start stays, told all the same", 0, 94, ScrollBar::kTaken, {0}},
      {"the track above the thumb at the start stays, told", 2, 90, ScrollBar::kTaken, {1}},
      {"the lower arrow at the end stays, told", 5, 6, ScrollBar::kTaken, {5}},
      {"the lower edge itself does nothing", 0, 0, ScrollBar::kTaken, {}},
      {"beside the bar is not taken", 0, -5, ScrollBar::kNotTaken, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar b;
    b.bar.SetPosition(c.position);
    EXPECT_EQ(b.bar.OnMouseDown(b.At(c.along)), c.taken);
    EXPECT_EQ(b.owner.told, c.told);
    b.bar.OnMouseUp(b.At(c.along));
  }
}

TEST(ScrollBarTest, ScrollCodesClampToTheRangeAndAlwaysTellTheOwner) {
  struct Case {
    int code;
    int from;
    int given;
    int then;
  };
  const Case cases[] = {
      {ScrollBar::kLineUp, 0, 0, 0},   {ScrollBar::kPageUp, 0, 0, 0},        {ScrollBar::kLineDown, 5, 0, 5},
      {ScrollBar::kPageDown, 2, 0, 3}, {ScrollBar::kThumbPosition, 0, 9, 5}, {ScrollBar::kThumbTrack, 3, -4, 0},
      {ScrollBar::kTop, 4, 0, 0},      {ScrollBar::kBottom, 1, 0, 5},        {99, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Bar b;
    b.bar.SetPosition(c.from);
    b.bar.Scroll(c.code, c.given);
    EXPECT_EQ(b.bar.GetPosition(), c.then);
    EXPECT_EQ(b.owner.told, std::vector<int>{c.then});
  }
  // Set directly, the position is clamped and the owner not told; the range takes either order.
  Bar b;
  b.bar.SetRange(5, 0);
  EXPECT_EQ(b.bar.GetMinimum(), 0);
  EXPECT_EQ(b.bar.GetMaximum(), 5);
  b.bar.SetPosition(99);
  EXPECT_EQ(b.bar.GetPosition(), 5);
  b.bar.SetPosition(-1);
  EXPECT_EQ(b.bar.GetPosition(), 0);
  EXPECT_TRUE(b.owner.told.empty());
}

TEST(ScrollBarTest, AHeldPressRepeatsUntilTheThumbReachesIt) {
  for (const float rotation : {0.0f, 90.0f, 30.0f}) {
    SCOPED_TRACE(rotation);
    Timers timers;
    Bar b(rotation);
    // 30 units up the track, below the thumb (which starts at 50 and comes 7.6 nearer a line).
    ASSERT_EQ(b.bar.OnMouseDown(b.At(30, rotation)), ScrollBar::kTaken);
    EXPECT_EQ(b.owner.told, std::vector<int>{1});
    EXPECT_TRUE(b.bar.IsRepeating());
    timers.service->Advance(ScrollBar::kRepeatMs - 1);
    EXPECT_EQ(b.owner.told, std::vector<int>{1});
    timers.service->Advance(1);
    EXPECT_EQ(b.owner.told, (std::vector<int>{1, 2}));
    timers.service->Advance(ScrollBar::kRepeatMs);
    EXPECT_EQ(b.owner.told, (std::vector<int>{1, 2, 3}));
    // Now the thumb (27.2 to 65.2) is under the press: it becomes a drag and the repeat stops.
    timers.service->Advance(ScrollBar::kRepeatMs);
    EXPECT_EQ(b.owner.told, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(b.bar.IsDragging());
    EXPECT_FALSE(b.bar.IsRepeating());
    b.bar.OnMouseUp(b.At(30, rotation));
    EXPECT_FALSE(b.bar.IsDragging());
  }
}

TEST(ScrollBarTest, ADragMovesThePositionByTheLinesItCovers) {
  Timers timers;
  Bar b;
  // On the thumb (50 to 88), 10 units above its lower edge.
  ASSERT_EQ(b.bar.OnMouseDown(b.At(60)), ScrollBar::kTaken);
  EXPECT_TRUE(b.bar.IsDragging());
  EXPECT_FALSE(b.bar.IsRepeating());
  EXPECT_TRUE(b.owner.told.empty());
  // Without the button nothing moves.
  EXPECT_EQ(b.bar.OnMouseMove(b.At(40), 0x100), ScrollBar::kTaken);
  EXPECT_TRUE(b.owner.told.empty());
  // 12 units down: a line and a half, one whole line.
  EXPECT_EQ(b.bar.OnMouseMove(b.At(48), 1), ScrollBar::kTaken);
  EXPECT_EQ(b.owner.told, std::vector<int>{1});
  // Far below the bar: the end of the range (the drag holds the pointer outside it too).
  EXPECT_EQ(b.bar.OnMouseMove(b.At(-200), 1), ScrollBar::kTaken);
  EXPECT_EQ(b.bar.GetPosition(), 5);
  EXPECT_EQ(b.bar.OnMouseUp(b.At(-200)), ScrollBar::kNotTaken);
  // Not dragging, outside: not taken.
  EXPECT_EQ(b.bar.OnMouseMove(b.At(-200), 1), ScrollBar::kNotTaken);
}

// The bar painted alone on a transparent bitmap, 2 pixels a unit.
std::vector<std::uint32_t> Paint(const ScrollBar& bar, int width, int height) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  target.Clear(0x00000000u);
  target.ScaleTransform(2, 2);
  bar.Draw(target);
  target.EndPaint();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bitmap->CopyToMemory(nullptr, pixels.data(), width * 4, width * 4);
  return pixels;
}

int AlphaAt(const std::vector<std::uint32_t>& pixels, int width, float x, float y) {
  const std::size_t at =
      static_cast<std::size_t>(y * 2) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x * 2);
  return static_cast<int>(pixels[at] >> 24);
}

TEST(ScrollBarTest, PaintsSeeThroughAndNothingWithoutLinesOrRoom) {
  const auto over = [](int below, int above) { return above + below * (255 - above) / 255; };
  const int width = 240, height = 620;
  {
    Bar b;
    const auto pixels = Paint(b.bar, width, height);
    // The track alone (between the lower arrow and the thumb), then a box over the track.
    EXPECT_NEAR(AlphaAt(pixels, width, 105, 200 + 30), 0x89, 1);
    EXPECT_NEAR(AlphaAt(pixels, width, 102, 200 + 70), over(0x89, 0x8F), 2);
    EXPECT_EQ(AlphaAt(pixels, width, 150, 250), 0);
  }
  struct Empty {
    const char* name;
    Math::Rectangle rect;
    int lines;
  };
  for (const Empty& e : {Empty{"no lines", Math::Rectangle(100, 200, 110, 300), 0},
                         Empty{"a rectangle upside down", Math::Rectangle(100, 300, 110, 200), 10},
                         Empty{"a rectangle inside out", Math::Rectangle(110, 200, 100, 300), 10}}) {
    SCOPED_TRACE(e.name);
    Bar b;
    b.owner.lines = e.lines;
    b.bar.SetRect(e.rect, 0);
    const auto pixels = Paint(b.bar, width, height);
    EXPECT_EQ(AlphaAt(pixels, width, 105, 230), 0);
    EXPECT_EQ(b.bar.OnMouseDown(b.At(30)), ScrollBar::kNotTaken);
    EXPECT_TRUE(b.owner.told.empty());
  }
}

TEST(ScrollBarTest, EveryColourButTheTrackFillIsSeeThroughAlike) {
  namespace Palette = Annots::ScrollBarPalette;
  for (const std::uint32_t colour :
       {Palette::kArrow, Palette::kGradientLeft, Palette::kGradientRight, Palette::kBoxOutline, Palette::kTrackOutline})
    EXPECT_EQ(colour >> 24, 0x8Fu) << std::hex << colour;
  EXPECT_EQ(Palette::kTrackFill, 0x89FFFFFFu);
}

}  // namespace
}  // namespace scroll_bar_test
