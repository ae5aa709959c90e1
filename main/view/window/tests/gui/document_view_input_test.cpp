#include <gtest/gtest.h>

#include "main/command/command_ids.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/tests/gui/view_fixture.h"
#include "main/view/window/cursor.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_input.h"

namespace document_view_input_test {
namespace {

using ViewGuiTest::ViewSetup;
namespace Code = Platform::Ui::ScrollCode;
namespace Mod = Platform::Ui::Modifier;
using Platform::Ui::ScrollBar;

TEST(DocumentViewScroll, LineStepsFollowTheZoom) {
  ViewSetup setup;
  struct Case {
    float zoom, horizontal, vertical;
  };
  for (const Case& c : {Case{100, 10, 100}, Case{6400, 640, 12.5f}, Case{25, 2, 200}, Case{400, 40, 50}}) {
    setup.view->StoreZoom(c.zoom);
    EXPECT_EQ(setup.view->GetHorizontalLineStep(), c.horizontal) << c.zoom;
    EXPECT_EQ(setup.view->GetVerticalLineStep(), c.vertical) << c.zoom;
  }
}

TEST(DocumentViewScroll, ScrollCodesMoveByTheirStepAndThumbPositionAloneDoesNot) {
  ViewSetup setup;
  setup.Show();
  ASSERT_EQ(setup.ScrollY(), 0);
  setup.view->OnScroll(ScrollBar::Vertical, Code::LineDown, 0);
  EXPECT_EQ(setup.ScrollY(), 100);
  EXPECT_EQ(setup.view->GetWindow().GetScrollInfo(ScrollBar::Vertical).position, 100);
  setup.view->OnScroll(ScrollBar::Vertical, Code::PageDown, 0);
  EXPECT_EQ(setup.ScrollY(), 800);
  setup.view->OnScroll(ScrollBar::Vertical, Code::LineUp, 0);
  EXPECT_EQ(setup.ScrollY(), 700);

  const auto notified = setup.commands->notified.size();
  setup.view->OnScroll(ScrollBar::Vertical, Code::ThumbPosition, 1200);
  setup.view->OnScroll(ScrollBar::Vertical, Code::EndScroll, 0);
  EXPECT_EQ(setup.ScrollY(), 700);
  EXPECT_EQ(setup.commands->notified.size(), notified);  // nothing changed, nothing told

  setup.view->OnScroll(ScrollBar::Vertical, Code::ThumbTrack, 1200);
  EXPECT_EQ(setup.ScrollY(), 1200);
  setup.view->OnScroll(ScrollBar::Vertical, Code::Top, 0);
  EXPECT_EQ(setup.ScrollY(), 0);
  setup.view->OnScroll(ScrollBar::Vertical, Code::LineUp, 0);  // at the edge: no change
  EXPECT_EQ(setup.ScrollY(), 0);
}

TEST(DocumentViewScroll, AWheelTurnScrollsOneLineWhateverItsSize) {
  ViewSetup setup;
  setup.Show();
  Platform::Ui::ScrollViewWindow& window = setup.view->GetWindow();
  KeloTest::TurnWheelAt(window, 500, 400, -240, 0);
  EXPECT_EQ(setup.ScrollY(), 100);
  // A touchpad's small deltas add up to one notch first.
  for (int i = 0; i < 3; ++i) KeloTest::TurnWheelAt(window, 500, 400, -30, 0);
  EXPECT_EQ(setup.ScrollY(), 100);
  KeloTest::TurnWheelAt(window, 500, 400, -30, 0);
  EXPECT_EQ(setup.ScrollY(), 200);
  KeloTest::TurnWheelAt(window, 500, 400, 120, 0);
  EXPECT_EQ(setup.ScrollY(), 100);
}

TEST(DocumentViewScroll, AFormFieldThatTakesTheWheelKeepsThePageStill) {
  ViewSetup setup;
  setup.Show();
  setup.managers[View::GUIAnnotationsManager::kWidget]->takesWheel = true;
  KeloTest::TurnWheelAt(setup.view->GetWindow(), 500, 400, -120, 0);
  EXPECT_EQ(setup.ScrollY(), 0);
}

TEST(DocumentViewScroll, CtrlWheelRunsOneZoomStep) {
  ViewSetup setup;
  setup.Show();
  KeloTest::TurnWheelAt(setup.view->GetWindow(), 100, 100, 120, Mod::Control);
  EXPECT_EQ(setup.commands->ran, std::vector<int>{CommandId::kZoomIn});
  EXPECT_EQ(setup.view->GetZoom(), 130.0f);
  KeloTest::TurnWheelAt(setup.view->GetWindow(), 900, 600, -360, Mod::Control);
  EXPECT_EQ(setup.view->GetZoom(), 100.0f);
}

TEST(DocumentViewScroll, ThePageFlipLayoutSelectsTheHandAndFitPageAndTheWheelTurnsPages) {
  // The turns are animated: the timers move only when told.
  const auto timers = std::make_shared<Platform::ManualTimerService>();
  struct Restore {
    std::shared_ptr<Platform::TimerService> previous;
    ~Restore() { Platform::TimerService::Install(previous); }
  } restore{Platform::TimerService::Install(timers)};
  ViewSetup setup;
  setup.Show();
  setup.view->SetTool(View::DocumentView::kEdit);
  setup.view->SetLayout(4);
  EXPECT_EQ(setup.view->GetTool(), View::DocumentView::kHand);
  EXPECT_EQ(setup.view->GetFitting(), View::PageManager::kFitPage);
  const auto turn = [&](int delta) {
    KeloTest::TurnWheelAt(setup.view->GetWindow(), 500, 400, delta, 0);
    View::FlipperView& book = *setup.view->GetFlipperView();
    for (int i = 0; i < 100 && book.IsAnimating() && book.GetMode() != View::FlipperView::kHint; ++i)
      timers->Advance(View::FlipperView::kTickMs);
  };
  turn(-120);
  EXPECT_EQ(setup.view->GetCurrentPage(), 2);
  turn(120);
  EXPECT_EQ(setup.view->GetCurrentPage(), 1);
}

TEST(DocumentViewScroll, ArrowKeysScrollByALine) {
  ViewSetup setup;
  setup.Show();
  EXPECT_TRUE(setup.view->ScrollByArrowKey(Platform::Ui::VirtualKey::Down));
  EXPECT_EQ(setup.ScrollY(), 100);
  EXPECT_FALSE(setup.view->ScrollByArrowKey(Platform::Ui::VirtualKey::Left));  // the page fits across
  EXPECT_FALSE(setup.view->ScrollByArrowKey('Q'));
}

TEST(DocumentViewInput, AHandDragPansThePage) {
  ViewSetup setup;
  setup.Show();
  KeloTest::Drag(setup.view->GetWindow(), 500, 500, 500, 300);
  EXPECT_EQ(setup.ScrollY(), 200);
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 5);
}

TEST(DocumentViewInput, AHandPressOnAWrittenAddressOpensItInsteadOfDragging) {
  ViewSetup setup;
  setup.Show();
  setup.tools->linkArea = Math::Rectangle(400.0f, 380.0f, 600.0f, 420.0f);
  KeloTest::Drag(setup.view->GetWindow(), 500, 400, 500, 410);
  EXPECT_EQ(setup.ScrollY(), 0);
  EXPECT_EQ(setup.host->opened, std::vector<std::wstring>{L"https://example.org/"});
  // A drag that only ends over the address opens nothing.
  KeloTest::Drag(setup.view->GetWindow(), 500, 600, 500, 410);
  EXPECT_EQ(setup.host->opened.size(), 1u);
}

TEST(DocumentViewInput, TheHandShowsTheAddressUnderTheMouseAndTheRulerGuideEndsWhenTheMouseLeaves) {
  ViewSetup setup;
  setup.Show();
  setup.tools->linkArea = Math::Rectangle(400.0f, 380.0f, 600.0f, 420.0f);
  setup.view->OnMouseMove(0, false, {500, 400});
  EXPECT_TRUE(setup.view->IsToolTipVisible());
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 7);
  setup.view->OnMouseMove(0, false, {500, 600});
  EXPECT_FALSE(setup.view->IsToolTipVisible());
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 5);

  setup.view->OnLButtonDown(0, {500, 10});
  ASSERT_EQ(setup.view->GetTool(), View::DocumentView::kRulerGuide);
  setup.view->OnMouseLeave();
  EXPECT_EQ(setup.view->GetTool(), View::DocumentView::kHand);
}

TEST(DocumentViewInput, KeysRunTheirCommands) {
  ViewSetup setup;
  setup.Show();
  Platform::Ui::ScrollViewWindow& window = setup.view->GetWindow();
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyPageDown(), 0);
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Mod::Control);
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyF(3), Mod::Shift);
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyBackspace(), Mod::Alt);
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('Z'), Mod::Control | Mod::Shift);
  EXPECT_EQ(setup.commands->ran, (std::vector<int>{CommandId::kGoToNextPage, CommandId::kSaveFile,
                                                   CommandId::kQuickFindPrev, CommandId::kUndo, CommandId::kRedo}));
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Mod::Control | Mod::Shift);
  EXPECT_EQ(setup.commands->ranWithFlag, (std::vector<std::pair<int, bool>>{{CommandId::kSaveFileAs, false}}));
  // Ctrl+Page Down without text being edited goes to the last page.
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyPageDown(), Mod::Control);
  EXPECT_EQ(setup.view->GetCurrentPage(), 3);
}

TEST(DocumentViewInput, F11AndEscapeToggleFullScreenUnlessHidden) {
  ViewSetup setup;
  setup.Show();
  Platform::Ui::ScrollViewWindow& window = setup.view->GetWindow();
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyF(11), 0);
  EXPECT_TRUE(setup.host->fullScreen);
  EXPECT_TRUE(setup.view->IsFullscreen());
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyF(11), Mod::Control);  // a modifier: not the toggle
  EXPECT_TRUE(setup.host->fullScreen);
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyEscape(), 0);
  EXPECT_FALSE(setup.host->fullScreen);
  EXPECT_EQ(setup.host->fullScreenChanges, 2);

  setup.host->hidden = true;
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyF(11), 0);
  EXPECT_FALSE(setup.host->fullScreen);
  setup.host->fullScreen = true;  // even a frame in full screen: hidden mode turns no pages
  EXPECT_FALSE(setup.view->IsFullscreen());
  KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyEscape(), 0);
  EXPECT_EQ(setup.host->fullScreenChanges, 2);
  setup.view->OnKeyDown(Platform::Ui::VirtualKey::Right, 0);
  EXPECT_EQ(setup.view->GetCurrentPage(), 1);
}

TEST(DocumentViewInput, ARulerPressSelectsTheGuideToolAndItsReleaseRestoresTheTool) {
  ViewSetup setup;
  setup.Show();
  setup.view->SetTool(View::DocumentView::kEdit);
  setup.view->OnLButtonDown(0, {500, 10});
  EXPECT_EQ(setup.view->GetTool(), View::DocumentView::kRulerGuide);
  EXPECT_EQ(setup.rulers->downs, 1);
  setup.view->OnLButtonUp(0, {500, 300});
  EXPECT_EQ(setup.rulers->ups, 1);
  EXPECT_EQ(setup.view->GetTool(), View::DocumentView::kEdit);
}

TEST(DocumentViewInput, AMoveToTheSamePointChangesNothing) {
  ViewSetup setup;
  setup.Show();
  setup.view->SetTool(View::DocumentView::kEdit);
  setup.view->OnMouseMove(0, false, {300, 300});
  EXPECT_EQ(setup.tools->moves, 1);
  View::Cursor::Instance().SetShape(3);
  setup.view->OnMouseMove(0, false, {300, 300});
  EXPECT_EQ(setup.tools->moves, 1);
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 3);
  setup.view->OnMouseMove(0, false, {301, 300});
  EXPECT_EQ(setup.tools->moves, 2);
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 0);
}

TEST(DocumentViewInput, DisabledInputDropsEverything) {
  ViewSetup setup;
  setup.Show();
  setup.view->SetInputEnabled(false);
  EXPECT_FALSE(setup.view->OnMouseWheel(0, -1, {500, 400}));
  setup.view->OnKeyDown(Platform::Ui::VirtualKey::Next, 0);
  setup.view->OnScroll(ScrollBar::Vertical, Code::LineDown, 0);
  EXPECT_EQ(setup.ScrollY(), 0);
  EXPECT_TRUE(setup.commands->ran.empty());
}

TEST(DocumentViewTools, SetToolAnswersTheCursorOfEachTool) {
  ViewSetup setup;
  setup.Show();
  struct Case {
    int tool, cursor;
  };
  for (const Case& c : {Case{0, 5}, Case{1, 3}, Case{3, 0}, Case{24, 0}, Case{10, 8}, Case{26, 3}, Case{29, 3},
                        Case{30, 3}, Case{28, 0}, Case{23, 0}, Case{4, -1}, Case{31, -1}}) {
    setup.commands->notified.clear();
    EXPECT_EQ(setup.view->SetTool(c.tool), c.cursor) << c.tool;
    // A tool without a cursor of its own refreshes the edit commands instead.
    if (c.cursor == -1) {
      EXPECT_EQ(setup.commands->Count(setup.commands->notified, CommandId::kEditGroup), 1) << c.tool;
    }
  }
}

TEST(DocumentViewTools, TheMissingFontWarningSurvivesOnlyEditToEdit) {
  ViewSetup setup;
  setup.Show();
  setup.view->SetTool(View::DocumentView::kEdit);
  setup.view->SetMissingFontWarning(true);
  setup.view->SetTool(View::DocumentView::kEdit);
  EXPECT_TRUE(setup.view->HasMissingFontWarning());
  setup.view->SetTool(View::DocumentView::kSelectText);
  EXPECT_FALSE(setup.view->HasMissingFontWarning());
  EXPECT_EQ(setup.view->GetPreviousTool(), View::DocumentView::kEdit);
}

TEST(DocumentViewCore, ASecondViewOpensWhereTheFirstStandsAndPageZeroIsRefused) {
  ViewSetup first(12);
  first.Show();
  first.view->SetLayout(View::PageManager::kFacing);
  first.view->SetZoom(150);
  first.view->GoToPage(7);
  ViewSetup second(12);
  second.view->SetDocumentController(first.controller);
  second.view->OnCreate(first.view.get());
  EXPECT_EQ(second.view->GetLayout(), View::PageManager::kFacing);
  EXPECT_EQ(second.view->GetZoom(), 150.0f);
  EXPECT_EQ(second.view->GetCurrentPage(), first.view->GetCurrentPage());
  const int page = first.view->GetCurrentPage();
  first.view->GoToPage(0);
  first.view->GoToPage(13);
  EXPECT_EQ(first.view->GetCurrentPage(), page);
}

}  // namespace
}  // namespace document_view_input_test

namespace document_view_input_test {
namespace {

TEST(DocumentViewScroll, FittingsSettleWithTheScrollBarsTheyNeed) {
  struct Case {
    int fitting;
    float low, high;
  };
  for (const Case& c : {Case{View::PageManager::kFitWidth, 100, 200}, Case{View::PageManager::kFitPage, 50, 100},
                        Case{View::PageManager::kActualSize, 100, 100}}) {
    ViewSetup setup;
    setup.Show();
    setup.view->SetFitting(c.fitting, true);
    float zoom = 0;
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
      KeloTest::ProcessEvents();
      if (setup.view->GetZoom() != zoom) ++changes;
      zoom = setup.view->GetZoom();
    }
    EXPECT_LE(changes, 3) << c.fitting;  // no see-saw between the bar shown and hidden
    EXPECT_GE(zoom, c.low) << c.fitting;
    EXPECT_LE(zoom, c.high) << c.fitting;
    const float width = 612 * zoom / 100;
    EXPECT_LE(width, setup.view->GetClientSize().x) << c.fitting;
  }
}

}  // namespace
}  // namespace document_view_input_test
