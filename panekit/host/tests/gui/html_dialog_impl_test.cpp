// A view run modally over a toolkit window, offscreen, answered by a scripted responder as the
// other modals are.

#include "panekit/host/html_dialog_impl.h"

#include <gtest/gtest.h>

#include "host_test_support.h"
#include "panekit/view/html_layout_init_guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace html_dialog_impl_test {
namespace {

using host_test::DialogView;

struct Owner {
  host_test::BlankHandler handler;
  Platform::Ui::SurfaceWindow window{handler, {}};
  Owner() {
    window.SetGeometry({100, 100, 700, 500});
    window.Show();
  }
};

TEST(HtmlDialogImplTest, TheAnswerIsTheViewsResult) {
  struct Case {
    const char* name;
    int expected;
    std::function<void(DialogView&, Platform::Ui::Window&)> act;
  };
  const Case cases[] = {
      {"OK", 1,
       [](DialogView& view, Platform::Ui::Window& window) {
         const auto [x, y] = view.CentreOf("#ok");
         KeloTest::Click(window, x, y);
       }},
      {"Cancel", 2,
       [](DialogView& view, Platform::Ui::Window& window) {
         const auto [x, y] = view.CentreOf("#cancel");
         KeloTest::Click(window, x, y);
       }},
      {"close box", 2, [](DialogView&, Platform::Ui::Window& window) { KeloTest::CloseWindow(window); }},
  };
  Panekit::HTMLayoutInitGuard engine(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner owner;
    auto view = boost::make_shared<DialogView>(L"dialog.html");
    Panekit::HtmlDialogImpl dialog(view, &owner.window);
    bool ownerDisabled = false;
    Math::RECT shown{};
    KeloTest::ScriptedResponder responder;
    responder.Window([&](Platform::Ui::Window& window) {
      ownerDisabled = !owner.window.IsEnabled();
      shown = dialog.DialogWindow() == &window ? static_cast<Platform::Ui::SurfaceWindow&>(window).Geometry()
                                               : Math::RECT{};
      c.act(*view, window);
    });
    EXPECT_EQ(dialog.ModalLoop(), c.expected);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.window.IsEnabled());
    EXPECT_EQ(view->GetWindowHandler(), nullptr);
    EXPECT_EQ(view->GetDialogResult(), c.expected);
    // Sized to the page's narrowest layout and centred on the owner.
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    EXPECT_EQ(width, 240);
    EXPECT_GT(height, 0);
    EXPECT_EQ(shown.left, 400 - width / 2);
    EXPECT_EQ(shown.top, 300 - height / 2);
    EXPECT_EQ(responder.Seen(), std::vector<std::string>{"window: Question"});
  }
}

TEST(HtmlDialogImplTest, ADialogNobodyEndsIsUnanswered) {
  Panekit::HTMLayoutInitGuard engine(nullptr);
  Owner owner;
  auto view = boost::make_shared<DialogView>(L"dialog.html");
  Panekit::HtmlDialogImpl dialog(view, &owner.window);
  KeloTest::ScriptedResponder responder;
  responder.Window([](Platform::Ui::Window&) {});
  EXPECT_THROW(dialog.ModalLoop(), Platform::Ui::UnansweredModal);
  EXPECT_TRUE(owner.window.IsEnabled());
  view->Destroy();
}

TEST(HtmlDialogImplTest, AResponderWithoutAnAnswerForAWindowIsUnanswered) {
  Panekit::HTMLayoutInitGuard engine(nullptr);
  Owner owner;
  auto view = boost::make_shared<DialogView>(L"dialog.html");
  Panekit::HtmlDialogImpl dialog(view, &owner.window);
  KeloTest::ScriptedResponder responder;
  EXPECT_THROW(dialog.ModalLoop(), Platform::Ui::UnansweredModal);
  view->Destroy();
}

TEST(HtmlDialogImplTest, ADialogIsKeptInsideTheWorkAreaOfItsScreen) {
  Panekit::HTMLayoutInitGuard engine(nullptr);
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  host_test::BlankHandler handler;
  Platform::Ui::SurfaceWindow owner(handler, {});
  owner.SetGeometry({area.right - 50, area.bottom - 50, area.right + 350, area.bottom + 250});
  owner.Show();
  struct Case {
    const char* name;
    int width, height;
    Math::RECT expected;
  };
  // A dialog that fits ends at the area's edges; one too large starts at its left and top.
  const Case cases[] = {
      {"fits", 200, 100, {area.right - 200, area.bottom - 100, area.right, area.bottom}},
      {"too large",
       areaWidth + 40,
       areaHeight + 30,
       {area.left, area.top, area.left + areaWidth + 40, area.top + areaHeight + 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogView view(L"dialog.html");
    Panekit::HtmlDialogImpl dialog(boost::shared_ptr<DialogView>(&view, [](DialogView*) {}), &owner);
    auto& window = static_cast<Platform::Ui::SurfaceWindow&>(*view.GetWindowHandler());
    window.SetGeometry({0, 0, c.width, c.height});
    EXPECT_EQ(dialog.CenterWindow(nullptr), 1);
    const Math::RECT at = window.Geometry();
    EXPECT_EQ(at.left, c.expected.left);
    EXPECT_EQ(at.top, c.expected.top);
  }
}

}  // namespace
}  // namespace html_dialog_impl_test
