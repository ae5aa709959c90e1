#include <gtest/gtest.h>

#include <thread>

#include "main/view/pages/page_rendering_callback.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/manual_timer_service.h"

namespace document_view_paint_test {
namespace {

using ViewGuiTest::ViewSetup;

std::uint32_t Rgb(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
}

TEST(DocumentViewPaint, ThreePagesAtActualSizeShowSheetsFramesAndBackground) {
  ViewSetup setup;
  setup.Show();
  ASSERT_EQ(setup.view->GetClientSize(), Math::Point(1000, 700));
  const KeloTest::PageImage image = KeloTest::Grab(setup.view->GetWindow());
  ASSERT_EQ(image.width, 1000);
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  };
  for (const Probe& p :
       {Probe{10, 10, 0xFAFAFA}, Probe{191, 400, 0x666666}, Probe{804, 400, 0x666666}, Probe{400, 23, 0x666666},
        Probe{192, 400, 0xFFFFFF}, Probe{803, 400, 0xFFFFFF}, Probe{190, 400, 0xFAFAFA}, Probe{805, 400, 0xFAFAFA}})
    EXPECT_EQ(Rgb(image, p.x, p.y), p.rgb) << "at " << p.x << ", " << p.y;
}

TEST(DocumentViewPaint, SheetsWidenToWholePixelsAndFramesLieHalfAPixelOutside) {
  struct Case {
    float from, to;
    float sheetFrom, sheetTo, frameFrom, frameTo;
  };
  for (const Case& c : {Case{10.3f, 99.6f, 10, 100, 9.5f, 100.5f}, Case{192, 804, 192, 804, 191.5f, 804.5f},
                        Case{-3.5f, 2.25f, -4, 3, -4.5f, 3.5f}}) {
    const Math::Rectangle page(c.from, c.from, c.to, c.to);
    const Math::Rectangle sheet = View::DocumentView::SheetRect(page);
    const Math::Rectangle frame = View::DocumentView::FrameRect(page);
    EXPECT_EQ(sheet.left, c.sheetFrom);
    EXPECT_EQ(sheet.right, c.sheetTo);
    EXPECT_EQ(std::min(sheet.top, sheet.bottom), c.sheetFrom);
    EXPECT_EQ(frame.left, c.frameFrom);
    EXPECT_EQ(frame.right, c.frameTo);
    EXPECT_EQ(std::max(frame.top, frame.bottom), c.frameTo);
  }
}

TEST(DocumentViewPaint, HiddenCommentsLeaveOnlyTheFormFieldsDrawn) {
  ViewSetup setup;
  setup.Show();
  setup.log.entries.clear();
  setup.view->Paint();
  EXPECT_EQ(setup.log.entries,
            (std::vector<std::string>{"widget", "link", "text", "markup", "stamp", "ink", "shape", "caret"}));
  setup.view->SetCommentsHidden(true);
  setup.log.entries.clear();
  setup.view->Paint();
  EXPECT_EQ(setup.log.entries, std::vector<std::string>{"widget"});
}

TEST(DocumentViewPaint, EachPlacedPageIsRequestedOncePerLayoutAndDrawnEveryPaint) {
  ViewSetup setup;
  setup.Show();
  auto& first = *setup.pages->pages[0];
  first.requests = first.renders = 0;
  setup.view->Paint();
  setup.view->Paint();
  EXPECT_EQ(first.requests, 0);  // requested by the paint after the last layout pass already
  EXPECT_EQ(first.renders, 2);
  setup.view->Relayout();
  setup.view->Paint();
  setup.view->Paint();
  EXPECT_EQ(first.requests, 1);
  // The request names the visible part from the page's own top-left corner.
  EXPECT_EQ(first.lastVisible.left, 0.0f);
  EXPECT_EQ(std::min(first.lastVisible.top, first.lastVisible.bottom), 0.0f);
  EXPECT_EQ(setup.pages->pages[2]->requests, 0);  // the third page is far below the window
}

TEST(DocumentViewPaint, TheTransformerDrawsOverItsOwnPageOnlyOutsideTheHandAndSelectTextTools) {
  ViewSetup setup;
  setup.Show();
  setup.view->SetTool(View::DocumentView::kEdit);
  struct Case {
    int tool, page, draws;
  };
  for (const Case& c : {Case{View::DocumentView::kEdit, 0, 1}, Case{View::DocumentView::kEdit, 2, 0},
                        Case{View::DocumentView::kNote, 0, 1}, Case{View::DocumentView::kSelectText, 0, 0}}) {
    setup.view->SetTool(c.tool);
    setup.tools->transformerPage = c.page;  // page 2 is not placed
    setup.tools->transformerDraws = 0;
    setup.view->Paint();
    EXPECT_EQ(setup.tools->transformerDraws, c.draws) << c.tool << " " << c.page;
  }
  // The hand tool clears the selection; a transformer made afterwards still is not drawn.
  setup.view->SetTool(View::DocumentView::kHand);
  setup.tools->transformerPage = 0;
  setup.tools->transformerDraws = 0;
  setup.view->Paint();
  EXPECT_EQ(setup.tools->transformerDraws, 0);
}

TEST(DocumentViewPaint, HiddenModeDrawsNoRulersAndKeepsTheirStyle) {
  ViewSetup shown;
  shown.Show();
  EXPECT_EQ(shown.rulers->styled, 1);
  EXPECT_GT(shown.rulers->draws, 0);
  ViewSetup hidden(3, 612, 792, true);
  hidden.Show();
  hidden.view->Paint();
  EXPECT_EQ(hidden.rulers->styled, 0);
  EXPECT_EQ(hidden.rulers->draws, 0);
}

TEST(DocumentViewPaint, ABusyDocumentShowsTheLastPlacementWithoutPictures) {
  ViewSetup setup;
  setup.Show();
  const int renders = setup.pages->pages[0]->renders;
  setup.pages->lockedByWorker = true;
  setup.view->Paint();
  EXPECT_EQ(setup.pages->pages[0]->renders, renders);
  const KeloTest::PageImage image = KeloTest::Grab(setup.view->GetWindow());
  EXPECT_EQ(Rgb(image, 400, 400), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 191, 400), 0x666666u);
}

TEST(DocumentViewPaint, TwoPagesInFlightRunOneTimerAndRepaintPerFinishedPage) {
  auto timers = std::make_shared<Platform::ManualTimerService>();
  const auto previous = Platform::TimerService::Install(timers);
  {
    ViewSetup setup;
    setup.Show();
    const auto callback = setup.view->GetRenderCallback();
    ASSERT_TRUE(callback);
    const int before = setup.view->invalidations;
    std::thread a([&] { callback->OnRenderStarted(); });
    std::thread b([&] { callback->OnRenderStarted(); });
    a.join();
    b.join();
    EXPECT_EQ(timers->ActiveCount(), 1);
    EXPECT_EQ(callback->GetInProgressCount(), 2);
    timers->Advance(400);  // a tick while rendering repaints
    EXPECT_EQ(setup.view->invalidations, before + 1);
    std::thread([&] { callback->OnRenderFinished(); }).join();
    EXPECT_EQ(setup.view->invalidations, before + 2);
    EXPECT_EQ(timers->ActiveCount(), 1);
    std::thread([&] { callback->OnRenderFinished(); }).join();
    EXPECT_EQ(setup.view->invalidations, before + 3);
    EXPECT_EQ(timers->ActiveCount(), 0);
    EXPECT_FALSE(callback->IsTimerRunning());
  }
  Platform::TimerService::Install(previous);
}

TEST(DocumentViewPaint, AFinishAfterTheViewIsGoneTouchesNothing) {
  auto timers = std::make_shared<Platform::ManualTimerService>();
  const auto previous = Platform::TimerService::Install(timers);
  std::shared_ptr<View::PageRenderingCallback> callback;
  {
    ViewSetup setup;
    setup.Show();
    callback = setup.view->GetRenderCallback();
    callback->OnRenderStarted();
  }
  std::thread([&] { callback->OnRenderFinished(); }).join();
  EXPECT_EQ(timers->ActiveCount(), 0);
  callback.reset();
  Platform::TimerService::Install(previous);
}

}  // namespace
}  // namespace document_view_paint_test
