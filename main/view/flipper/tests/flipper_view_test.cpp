// The page-flip view with the manual timer service: the hint on the first spread, turns by
// button, page number and corner drag run tick by tick, and the frames the book draws, with each
// page painted in a colour of its own so that a pixel tells which page lies there.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/solid_brush.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/pages/view_page.h"
#include "main/view/tests/fake_view.h"
#include "platform/manual_timer_service.h"
#include "testing/page_comparison.h"

namespace flipper_view_test {
namespace {

using View::FlipperView;
using ViewTest::Fixture;
using ViewTest::Letters;

constexpr float kW = 612, kH = 396;  // letter pages: W and H / 2
constexpr std::uint32_t kColours[] = {0xFF00C000, 0xFF0000E0, 0xFFE00000};  // green, blue, red by index % 3

// A page that paints its picture in its colour and counts the requests.
class ColourPage : public View::ViewPage {
 public:
  explicit ColourPage(int index) : colour(kColours[index % 3]) {}
  void RequestRender(Graphics::RenderTarget&, float, float, const Math::Rectangle&,
                     std::shared_ptr<View::PageRenderingNotification>) override {
    ++requests;
  }
  void Render(Graphics::RenderTarget& target, float, float, const Math::Rectangle& visible,
              const Math::Point&) override {
    target.FillRectangle(Graphics::Rect<float>(visible.left, visible.top, visible.right, visible.bottom),
                         std::make_shared<Graphics::SolidBrush>(colour));
  }
  bool IsLoaded() const override { return true; }
  std::uint32_t colour;
  int requests = 0;
};

class ColourPages : public View::ViewPageSource {
 public:
  explicit ColourPages(int count) {
    for (int i = 0; i < count; ++i) pages.push_back(std::make_shared<ColourPage>(i));
  }
  std::shared_ptr<View::ViewPage> GetPage(int index) override {
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)] : nullptr;
  }
  std::vector<std::shared_ptr<ColourPage>> pages;
};

class FlipperViewTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

// A view in layout 4 over `count` letter pages with its page-flip view.
struct Book {
  explicit Book(int count) : fixture(Letters(count), 4), pages(count) {
    FlipperView::Services services;
    services.pages.source = &pages;
    services.shownPages = [this](int left, int right) { shown.emplace_back(left, right); };
    flipper = std::make_unique<FlipperView>(fixture.view, services);
  }
  // Ticks until the animation stops (or turns into the hint); how many ticks it took.
  int RunOut(Platform::ManualTimerService& timers) {
    int ticks = 0;
    while (ticks < 200 && flipper->IsAnimating() && flipper->GetMode() != FlipperView::kHint) {
      timers.Advance(FlipperView::kTickMs);
      ++ticks;
    }
    return ticks;
  }
  // The view pixel of a book point.
  Math::Point ToView(float x, float y) const {
    const View::Flipper& book = flipper->GetBook();
    const float s = book.GetZoom() / 100;
    return Math::Point(book.GetOffset().x + (x + kW) * s, book.GetOffset().y + (y + kH) * s);
  }
  KeloTest::PageImage Frame() {
    const Math::Point client = fixture.view.GetClientSize();
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(static_cast<int>(client.x), static_cast<int>(client.y)),
                                           Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
    target.BeginPaint();
    target.Clear(0xFFE1E1E1);
    flipper->Draw(target);
    target.EndPaint();
    return KeloTest::ToPageImage(bitmap);
  }

  Fixture fixture;
  ColourPages pages;
  std::unique_ptr<FlipperView> flipper;
  std::vector<std::pair<int, int>> shown;
};

// Which page colour a pixel shows: the strongest channel ('r', 'g', 'b'), 'w' for white and grey.
char Channel(const KeloTest::PageImage& image, const Math::Point& at) {
  if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(image.width) || at.y >= static_cast<float>(image.height))
    return '?';
  const std::uint32_t p =
      image.pixels[static_cast<std::size_t>(static_cast<int>(at.y) * image.width + static_cast<int>(at.x))];
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  const int top = std::max({r, g, b}), low = std::min({r, g, b});
  if (top - low < 40) return 'w';
  return top == r ? 'r' : top == g ? 'g' : 'b';
}

char PageChannel(int index) { return "gbr"[index % 3]; }

TEST_F(FlipperViewTest, TheFirstSpreadDisablesPreviousAndLiftsItsCornerAgainAndAgain) {
  Book b(12);
  View::Flipper& book = b.flipper->GetBook();
  EXPECT_EQ(b.flipper->GetLeftPage(), -1);
  EXPECT_EQ(b.flipper->GetRightPage(), 0);
  EXPECT_FALSE(b.flipper->GetPreviousButton().enabled);
  EXPECT_TRUE(b.flipper->GetNextButton().enabled);
  ASSERT_EQ(b.flipper->GetMode(), FlipperView::kHint);
  // Six ticks of waiting, then the corner rises towards its hint and falls back.
  for (int i = 0; i < 5; ++i) timers->Advance(FlipperView::kTickMs);
  EXPECT_EQ(book.GetCorner().x, kW);
  timers->Advance(FlipperView::kTickMs);
  EXPECT_LT(book.GetCorner().x, kW);
  int ticks = 0;
  while (b.flipper->GetMode() == FlipperView::kHint && ticks++ < 100) timers->Advance(FlipperView::kTickMs);
  EXPECT_EQ(b.flipper->GetMode(), FlipperView::kFinish);
  while (b.flipper->GetMode() == FlipperView::kFinish && ticks++ < 200) timers->Advance(FlipperView::kTickMs);
  // Back on the first spread, the hint starts over; the page never changed.
  EXPECT_EQ(b.flipper->GetMode(), FlipperView::kHint);
  EXPECT_EQ(b.flipper->GetRightPage(), 0);
  EXPECT_EQ(b.fixture.view.GetCurrentPage(), 1);
  EXPECT_TRUE(b.shown.empty()) << "the hint publishes no page";
  EXPECT_FALSE(b.flipper->PreviousPage());
}

TEST_F(FlipperViewTest, PageNumbersTurnInOneAnimatedTurn) {
  {
    Book b(12);
    ASSERT_TRUE(b.flipper->ShowPage(2));
    EXPECT_FALSE(b.flipper->GoToPage(3)) << "pages 2 and 3 share a spread";
    EXPECT_FALSE(b.flipper->GoToPage(13));
    EXPECT_FALSE(b.flipper->GoToPage(0));
  }
  Book b(12);
  View::Flipper& book = b.flipper->GetBook();
  ASSERT_TRUE(b.flipper->GoToPage(10));
  EXPECT_EQ(b.flipper->GetMode(), FlipperView::kTurn);
  EXPECT_EQ(book.GetStep(), 5);
  EXPECT_EQ(book.GetLeafRightFace(), 0);
  EXPECT_EQ(book.GetLeafLeftFace(), 9) << "the leaf shows the target on its back";
  EXPECT_EQ(book.GetRightPage(), 10);
  EXPECT_FALSE(b.flipper->GetNextButton().enabled) << "no button during a programmatic turn";
  const int ticks = b.RunOut(*timers);
  EXPECT_GT(ticks, 2);
  EXPECT_EQ(book.GetLeftPage(), 9);
  EXPECT_EQ(book.GetRightPage(), 10);
  EXPECT_EQ(book.GetDirection(), 0);
  EXPECT_EQ(b.fixture.view.GetCurrentPage(), 10);
  ASSERT_FALSE(b.shown.empty());
  EXPECT_EQ(b.shown.back(), std::make_pair(9, 10));
  EXPECT_EQ(timers->ActiveCount(), 0) << "the timer lives only while an animation runs";
  // Back again by the previous button's turn.
  ASSERT_TRUE(b.flipper->PreviousPage());
  b.RunOut(*timers);
  EXPECT_EQ(book.GetLeftPage(), 7);
  EXPECT_EQ(book.GetRightPage(), 8);
}

TEST_F(FlipperViewTest, ASecondNextFinishesTheFirstTurnAtOnce) {
  Book b(12);
  View::Flipper& book = b.flipper->GetBook();
  ASSERT_TRUE(b.flipper->ShowPage(2));
  ASSERT_TRUE(b.flipper->NextPage());
  timers->Advance(FlipperView::kTickMs);
  ASSERT_EQ(book.GetDirection(), 1);
  ASSERT_TRUE(b.flipper->NextPage());
  // The first turn committed: (3, 4); the second leaves from there towards (5, 6).
  EXPECT_EQ(book.GetLeafRightFace(), 4);
  EXPECT_EQ(book.GetLeafLeftFace(), 5);
  EXPECT_EQ(book.GetRightPage(), 6);
  b.RunOut(*timers);
  EXPECT_EQ(book.GetLeftPage(), 5);
  EXPECT_EQ(book.GetRightPage(), 6);
  // The last spread of an even count has no right page: next is disabled there.
  ASSERT_TRUE(b.flipper->ShowPage(12));
  EXPECT_EQ(book.GetRightPage(), 12);
  EXPECT_FALSE(b.flipper->GetNextButton().enabled);
  EXPECT_FALSE(b.flipper->NextPage());
  EXPECT_EQ(book.GetRightStack(), 0.0f);
}

TEST_F(FlipperViewTest, ADraggedCornerCommitsAcrossTheSpineAndFallsBackOnItsSide) {
  struct Case {
    const char* name;
    float releaseX;  // book x where the corner is let go
    int left, right;
  };
  const Case cases[] = {{"across the spine", -0.5f * kW, 3, 4}, {"on its own side", 0.6f * kW, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b(12);
    View::Flipper& book = b.flipper->GetBook();
    ASSERT_TRUE(b.flipper->ShowPage(2));
    const Math::Point press = b.ToView(0.95f * kW, kH - 10);
    EXPECT_EQ(b.flipper->OnMouseMove(press.x, press.y, false), FlipperView::kPointingHand);
    EXPECT_EQ(b.flipper->GetMode(), FlipperView::kPeel) << "a corner square peels under the mouse";
    EXPECT_EQ(b.flipper->OnLButtonDown(press.x, press.y, false), FlipperView::kGrab);
    EXPECT_EQ(b.flipper->GetMode(), FlipperView::kDrag);
    const Math::Point to = b.ToView(c.releaseX, kH - 10);
    EXPECT_EQ(b.flipper->OnMouseMove(to.x, to.y, false), FlipperView::kGrab);
    for (int i = 0; i < 12; ++i) timers->Advance(FlipperView::kTickMs);
    EXPECT_NEAR(book.GetCorner().x, c.releaseX, 2.0f) << "the corner follows half the way per tick";
    b.flipper->OnLButtonUp(to.x, to.y, false);
    EXPECT_EQ(b.flipper->GetMode(), FlipperView::kFinish);
    b.RunOut(*timers);
    EXPECT_EQ(book.GetLeftPage(), c.left);
    EXPECT_EQ(book.GetRightPage(), c.right);
    EXPECT_EQ(b.fixture.view.GetCurrentPage(), c.left + 1);
  }
}

TEST_F(FlipperViewTest, TheButtonsSitBesideTheBooksLowerEdgeAndTurnOnRelease) {
  Book b(12);
  b.fixture.view.client = Math::Point(1400, 700);
  b.flipper->OnSize(1400, 700);
  ASSERT_TRUE(b.flipper->ShowPage(4));
  const View::Flipper& book = b.flipper->GetBook();
  const float s = book.GetZoom() / 100;
  const View::FlipButton& next = b.flipper->GetNextButton();
  EXPECT_EQ(b.flipper->GetPreviousButton().x, static_cast<int>(book.GetOffset().x - 32));
  EXPECT_EQ(next.x, static_cast<int>(2 * kW * s + book.GetOffset().x));
  EXPECT_EQ(next.y, static_cast<int>(2 * kH * s + book.GetOffset().y - 30));
  EXPECT_EQ(b.flipper->OnMouseMove(next.x + 5.0f, next.y + 5.0f, true), FlipperView::kOpenHand);
  EXPECT_EQ(next.state, View::FlipButton::kHover);
  EXPECT_EQ(b.flipper->OnLButtonDown(next.x + 5.0f, next.y + 5.0f, true), FlipperView::kPointingHand);
  EXPECT_EQ(next.state, View::FlipButton::kPressed);
  EXPECT_EQ(b.flipper->GetMode(), FlipperView::kIdle) << "the press alone turns nothing";
  b.flipper->OnLButtonUp(next.x + 5.0f, next.y + 5.0f, true);
  EXPECT_EQ(b.flipper->GetMode(), FlipperView::kTurn);
  b.RunOut(*timers);
  EXPECT_EQ(book.GetLeftPage(), 5);
  // With the text tool the book itself takes no press.
  b.flipper->OnMouseMove(700, 350, true);
  EXPECT_EQ(b.flipper->OnLButtonDown(700, 350, true), FlipperView::kToTool);
}

TEST_F(FlipperViewTest, FramesShowEachPageWhereItLies) {
  Book b(100);
  View::Flipper& book = b.flipper->GetBook();
  ASSERT_TRUE(b.flipper->ShowPage(2));
  KeloTest::PageImage idle = b.Frame();
  EXPECT_EQ(Channel(idle, b.ToView(-0.5f * kW, 0)), PageChannel(1));
  EXPECT_EQ(Channel(idle, b.ToView(0.5f * kW, 0)), PageChannel(2));
  ASSERT_GT(book.GetOffset().y, 10.0f);
  EXPECT_EQ(Channel(idle, Math::Point(500, 5)), 'w') << "the background above the book";
  // Page stacks outside the spread: a unit per 26 pages, 49 pages on the right.
  EXPECT_GT(book.GetRightStack(), 1.5f);

  // A corner dragged straight in: the flat leaf (2), its folded back (3) and the page revealed (4).
  b.flipper->OnLButtonDown(b.ToView(kW - 1, kH - 1).x, b.ToView(kW - 1, kH - 1).y, false);
  b.flipper->OnMouseMove(b.ToView(0.5f * kW, kH - 1).x, b.ToView(0.5f * kW, kH - 1).y, false);
  for (int i = 0; i < 20; ++i) timers->Advance(FlipperView::kTickMs);
  ASSERT_EQ(book.GetDirection(), 1);
  ASSERT_NEAR(book.GetFold().angle, 0, 0.01) << "nearly horizontal";
  const KeloTest::PageImage mid = b.Frame();
  EXPECT_EQ(Channel(mid, b.ToView(-0.5f * kW, 0)), PageChannel(1));
  EXPECT_EQ(Channel(mid, b.ToView(0.25f * kW, 0)), PageChannel(2));
  EXPECT_EQ(Channel(mid, b.ToView(0.56f * kW, 0)), PageChannel(3));
  EXPECT_EQ(Channel(mid, b.ToView(0.92f * kW, 0)), PageChannel(4));
  // The pages under the open ones are asked for, so that the turn shows them rendered.
  EXPECT_GT(b.pages.pages[5]->requests, 0);

  // Let go across the spine, then far away: pages that leave left - 4 .. right + 4 are released.
  b.flipper->OnMouseMove(b.ToView(-0.6f * kW, kH - 1).x, b.ToView(-0.6f * kW, kH - 1).y, false);
  b.flipper->OnLButtonUp(b.ToView(-0.6f * kW, kH - 1).x, b.ToView(-0.6f * kW, kH - 1).y, false);
  b.RunOut(*timers);
  ASSERT_EQ(book.GetLeftPage(), 3);
  const KeloTest::PageImage turned = b.Frame();
  EXPECT_EQ(Channel(turned, b.ToView(-0.5f * kW, 0)), PageChannel(3));
  EXPECT_EQ(Channel(turned, b.ToView(0.5f * kW, 0)), PageChannel(4));
  ASSERT_TRUE(b.flipper->ShowPage(60));
  b.Frame();
  for (int page : {1, 2, 3, 4, 5})
    EXPECT_NE(std::find(b.fixture.document->unloaded.begin(), b.fixture.document->unloaded.end(), page),
              b.fixture.document->unloaded.end())
        << page;
  for (int page : book.GetKeptPages()) EXPECT_TRUE(page >= 59 - 4 && page <= 60 + 4) << page;
}

TEST_F(FlipperViewTest, ZoomingPastTheFitOpensThePageUnderTheMouseWithItsNavigator) {
  Book b(12);
  ASSERT_TRUE(b.flipper->ShowPage(2));
  const float fit = b.flipper->GetZoom();
  // Below the book's fit nothing changes: the book never shrinks or grows.
  b.flipper->SetZoom(fit / 2);
  EXPECT_FALSE(b.flipper->IsZoomed());
  b.fixture.view.cursor = b.ToView(-0.5f * kW, 0);
  b.flipper->SetZoom(200);
  ASSERT_TRUE(b.flipper->IsZoomed());
  View::Zoomer& zoomer = *b.flipper->GetZoomer();
  EXPECT_EQ(zoomer.GetPage(), 1) << "the left page was under the mouse";
  EXPECT_EQ(b.flipper->GetLeftPage(), 1);
  EXPECT_EQ(b.flipper->GetZoom(), 200.0f);
  ASSERT_NE(zoomer.GetNavigator(), nullptr);
  // The page covers the window whatever the pan.
  const Math::Rectangle rect = zoomer.GetPageRect();
  EXPECT_LE(rect.left, 0.0f);
  EXPECT_LE(rect.top, 0.0f);
  EXPECT_GE(rect.right, 1000.0f);
  EXPECT_GE(rect.bottom, 700.0f);

  // The frame: the zoomed page, its thumbnail in the lower right corner.
  KeloTest::PageImage frame = b.Frame();
  EXPECT_EQ(Channel(frame, Math::Point(300, 300)), PageChannel(1));
  View::Navigator& navigator = *zoomer.GetNavigator();
  EXPECT_EQ(navigator.ThumbnailBuilds(), 1);
  EXPECT_NEAR(navigator.GetViewRect().right - navigator.GetViewRect().left, 1000 / 2.0f, 0.5f);
  b.Frame();
  EXPECT_EQ(navigator.ThumbnailBuilds(), 1) << "kept until the page renders again";
  // The renderer's thread only marks the thumbnail stale; the next paint draws it again.
  const int invalidations = b.fixture.view.invalidations;
  std::thread([&navigator] { navigator.OnThumbnailChanged(); }).join();
  EXPECT_GT(b.fixture.view.invalidations, invalidations);
  EXPECT_EQ(navigator.ThumbnailBuilds(), 1);
  b.Frame();
  EXPECT_EQ(navigator.ThumbnailBuilds(), 2);

  // Dragging the navigator's red frame pans the page.
  Math::Point grip(-1, -1);
  for (int y = 440; y < 700 && grip.x < 0; y += 2)
    for (int x = 740; x < 1000 && grip.x < 0; x += 2)
      if (navigator.HitTestViewRect(Math::Point(static_cast<float>(x), static_cast<float>(y))))
        grip = Math::Point(static_cast<float>(x), static_cast<float>(y));
  ASSERT_GE(grip.x, 0);
  const Math::Point before = zoomer.GetPan();
  EXPECT_EQ(b.flipper->OnLButtonDown(grip.x, grip.y, false), FlipperView::kGrab);
  EXPECT_EQ(b.flipper->OnMouseMove(grip.x + 10, grip.y + 10, false), FlipperView::kGrab);
  b.flipper->OnLButtonUp(grip.x + 10, grip.y + 10, false);
  EXPECT_LT(zoomer.GetPan().x, before.x);
  EXPECT_LT(zoomer.GetPan().y, before.y);
  // A hand drag on the page pans it back.
  const Math::Point panned = zoomer.GetPan();
  b.flipper->OnLButtonDown(300, 300, false);
  b.flipper->OnMouseMove(320, 330, false);
  b.flipper->OnLButtonUp(320, 330, false);
  EXPECT_NEAR(zoomer.GetPan().x, std::min(0.0f, panned.x + 20), 0.01f);

  // The page keys step through the pages without the book; out at the book's zoom, on the page.
  EXPECT_TRUE(b.flipper->NextPage());
  EXPECT_EQ(b.flipper->GetZoomer()->GetPage(), 2);
  b.flipper->SetZoom(fit);
  EXPECT_FALSE(b.flipper->IsZoomed());
  EXPECT_EQ(b.flipper->GetLeftPage(), 1);
  EXPECT_EQ(b.flipper->GetRightPage(), 2);
  // With the mouse outside the book the spine's middle counts, on the left half; below the page's
  // covering zoom, on the way out, the book comes back.
  b.fixture.view.cursor = Math::Point(-5, -5);
  b.flipper->SetZoom(300);
  ASSERT_TRUE(b.flipper->IsZoomed());
  EXPECT_EQ(b.flipper->GetZoomer()->GetPage(), 1);
  const float cover = b.flipper->GetZoomer()->GetFitZoom();
  b.flipper->SetZoom(cover - 1);
  EXPECT_FALSE(b.flipper->IsZoomed());
}

TEST_F(FlipperViewTest, ABookWithoutPagesDrawsNothingAndTurnsNothing) {
  Book b(0);
  EXPECT_EQ(b.flipper->GetZoom(), 100.0f);
  EXPECT_FALSE(b.flipper->NextPage());
  EXPECT_FALSE(b.flipper->ShowPage(1));
  const KeloTest::PageImage frame = b.Frame();
  EXPECT_EQ(Channel(frame, Math::Point(500, 350)), 'w');
  b.flipper->OnLButtonDown(500, 350, false);
  b.flipper->OnLButtonUp(500, 350, false);
  b.RunOut(*timers);
  EXPECT_EQ(b.flipper->GetBook().GetDirection(), 0);
}

}  // namespace
}  // namespace flipper_view_test
