// Each dialog as the X server shows it, opened through the factory from the archive compiled into
// this test program, against its committed image. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cstring>
#include <filesystem>

#include "panekit/view/html_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"
#include "webpane/i_webpane_factory.h"
#include "webpane_screenshots_resources.h"

namespace webpane_dialogs_screenshot_test {
namespace {

class Holder : public Panekit::IPresenter {
 public:
  void SetView(boost::shared_ptr<Panekit::IView> view) override {
    html = boost::dynamic_pointer_cast<Panekit::HtmlView>(view);
  }
  boost::shared_ptr<Panekit::HtmlView> html;
};

TEST(WebpaneDialogsScreenshotTest, TheServerShowsEachDialogAsItsReference) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KeloTest::TempStoreHome home;
  Webpane::IWebpaneFactory* factory = GetDialogFactory();
  factory->Init(&WebpaneScreenshotPages::ModuleResources(), L"FlatBlue");
  factory->SetLocaleId(L"en");
  const auto data = std::filesystem::path(KELO_SOURCE_DIR) / "webpane/tests/screenshot/data";
  struct Case {
    const char* reference;
    bool login;
  };
  for (const Case& c : {Case{"inkpact_login_dialog.png", true}, Case{"scrubline_more_info_dialog.png", false}}) {
    SCOPED_TRACE(c.reference);
    auto holder = boost::make_shared<Holder>();
    auto dialog = c.login ? factory->CreateInkpactLoginDialog(holder, nullptr)
                          : factory->CreateScrublineMoreInfoDialog(holder, nullptr);
    ASSERT_TRUE(holder->html);
    holder->html->Show();
    auto& window = *holder->html->GetWindowHandler();
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.IsVisible(); }));
    const auto drawn = KeloTest::Grab(window);
    KeloTest::PageImage shown;
    // The server shows the window a moment after its first paint.
    KeloTest::WaitUntil([&] {
      shown = KeloTest::GrabFromScreen(window);
      return KeloTest::MaxChannelDifference(shown, drawn) == 0;
    });
    KeloTest::ExpectMatchesReference(shown, data / c.reference);
    holder->html->Destroy();
  }
}

}  // namespace
}  // namespace webpane_dialogs_screenshot_test
