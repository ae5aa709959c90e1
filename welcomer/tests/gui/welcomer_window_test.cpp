// The getting-started window offscreen, built from the program's own page archive with a settings
// store of the test's own: the ring of pages and the header title, topic buttons and screenshots,
// the start-up check box and "ShowPresentation", and the language the settings name.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "panekit/engine/element_state.h"
#include "platform/registry.h"
#include "platform/ui/surface_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"
#include "welcomer/base_view.h"
#include "welcomer/default_view.h"
#include "welcomer/main_view.h"
#include "welcomer/presenter_holder.h"
#include "welcomer/view_controller_impl.h"

namespace welcomer_window_test {
namespace {

using Welcomer::ViewControllerImpl;
constexpr std::chrono::milliseconds kDeadline{10000};

void WriteLanguage(std::uint32_t id) {
  Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->SetUInt(Common::Settings::Keys::Language, id);
}

std::wstring TextOf(Panekit::HtmlView& view, const std::string& selector) {
  const auto found = view.query(selector);
  return found.size() == 0 ? std::wstring(L"<none>") : found.text();
}

void ClickOn(Panekit::HtmlView& view, const std::string& selector) {
  const auto found = view.query(selector);
  ASSERT_NE(found.size(), 0u) << selector;
  const auto box = found.first().Document()->Location(found.first().Id());
  KeloTest::Click(*view.GetWindowHandler(), box.x + box.width / 2, box.y + box.height / 2);
  KeloTest::ProcessEvents();
}

class WelcomerWindowTest : public ::testing::Test {
 protected:
  void Open() {
    ViewControllerImpl::Instance().Init();
    Welcomer::PresenterHolder::Instance().Init();
    main_ = ViewControllerImpl::Instance().GetMainView();
    ASSERT_TRUE(main_);
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return main_->GetWindowHandler()->IsVisible(); }, kDeadline));
  }
  void TearDown() override {
    if (main_ && !ViewControllerImpl::Instance().GetPages().empty()) main_->Close();
    const boost::weak_ptr<Welcomer::MainView> gone = main_;
    main_.reset();
    // The views go once the events that closed them are over.
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return gone.expired(); }, kDeadline));
  }

  std::wstring Title() { return TextOf(*main_, "#main-title"); }
  // The page whose window shows in the frame now; every other page's is hidden.
  Panekit::IView* ShownPage() {
    Panekit::IView* shown = nullptr;
    int count = 0;
    for (const auto& page : ViewControllerImpl::Instance().GetPages()) {
      if (page->GetWindowHandler() != nullptr && page->GetWindowHandler()->IsVisible()) {
        shown = page.get();
        ++count;
      }
    }
    EXPECT_LE(count, 1);
    return shown;
  }

  KeloTest::TempStoreHome home_;
  boost::shared_ptr<Welcomer::MainView> main_;
};

TEST_F(WelcomerWindowTest, NextPreviousAndHomeWalkTheRingAndTheTitleFollows) {
  Open();
  auto& controller = ViewControllerImpl::Instance();
  ASSERT_EQ(controller.GetPages().size(), 9u);
  EXPECT_EQ(main_->GetWindowHandler()->Title(), L"Kelo PDF Getting Started");
  EXPECT_EQ(Title(), L"Getting started with KELO PDF");
  EXPECT_EQ(ShownPage(), controller.GetDefaultView().get());
  const std::vector<std::pair<Panekit::IView*, std::wstring>> ring{
      {controller.GetUsingView().get(), L"Using"},
      {controller.GetViewView().get(), L"View"},
      {controller.GetCreateView().get(), L"Create & Convert"},
      {controller.GetEditView().get(), L"Edit and Insert"},
      {controller.GetReviewView().get(), L"Review"},
      {controller.GetFormsView().get(), L"Forms"},
      {controller.GetSecureView().get(), L"Secure & Sign"},
      {controller.GetOcrView().get(), L"OCR"},
      {controller.GetDefaultView().get(), L"Getting started with KELO PDF"},
  };
  for (const auto& [page, title] : ring) {
    ClickOn(*main_, ".next");
    EXPECT_EQ(ShownPage(), page);
    EXPECT_EQ(Title(), title);
  }
  // Before the start page comes the last one; home goes back to the start.
  ClickOn(*main_, ".previous");
  EXPECT_EQ(ShownPage(), controller.GetOcrView().get());
  EXPECT_EQ(Title(), L"OCR");
  ClickOn(*main_, ".previous");
  EXPECT_EQ(Title(), L"Secure & Sign");
  ClickOn(*main_, ".home");
  EXPECT_EQ(ShownPage(), controller.GetDefaultView().get());
  EXPECT_EQ(Title(), L"Getting started with KELO PDF");
  ClickOn(*main_, ".home");
  EXPECT_EQ(ShownPage(), controller.GetDefaultView().get());
  // The shown page fills the frame.
  const auto frame = main_->query("#frame-holder-1 widget");
  ASSERT_EQ(frame.size(), 1u);
  const auto box = frame.first().Document()->Location(frame.first().Id());
  const Math::RECT placed = dynamic_cast<Platform::Ui::SurfaceWindow*>(ShownPage()->GetWindowHandler())->Geometry();
  EXPECT_EQ(placed.left, box.x);
  EXPECT_EQ(placed.top, box.y);
  EXPECT_EQ(placed.right - placed.left, box.width);
}

TEST_F(WelcomerWindowTest, TopicButtonOpensItsPageAndLinksSwitchTheScreenshots) {
  Open();
  auto& controller = ViewControllerImpl::Instance();
  ClickOn(*controller.GetDefaultView(), "#edit h2");
  const auto edit = controller.GetEditView();
  EXPECT_EQ(ShownPage(), edit.get());
  EXPECT_EQ(Title(), L"Edit and Insert");
  const auto visible = [&](const std::string& selector) { return edit->query(selector).visible(); };
  EXPECT_TRUE(visible(".edit-screen1"));
  EXPECT_FALSE(visible(".edit-screen3"));
  ClickOn(*edit, "a#third span");
  EXPECT_FALSE(visible(".edit-screen1"));
  EXPECT_TRUE(visible(".edit-screen3"));
  EXPECT_EQ(edit->query("div[current]").size(), 1u);
  // A number without a screenshot hides the shown one and shows none.
  edit->ShowSubview(8);
  EXPECT_EQ(edit->query("div[current]").size(), 0u);
  EXPECT_FALSE(visible(".edit-screen3"));
  // The page keeps its state when the user leaves and comes back.
  edit->ShowSubview(2);
  ClickOn(*main_, ".home");
  ClickOn(*controller.GetDefaultView(), "#edit");
  EXPECT_TRUE(visible(".edit-screen2"));
}

struct Box {
  int x, y, width, height;
  bool Inside(int w, int h) const { return x >= 0 && y >= 0 && x + width <= w && y + height <= h; }
  bool Overlaps(const Box& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

Box BoxOf(Panekit::HtmlView& view, const std::string& selector) {
  const auto found = view.query(selector);
  if (found.size() == 0) return {-1, -1, 0, 0};
  const auto box = found.first().Document()->Location(found.first().Id());
  return {box.x, box.y, box.width, box.height};
}

// The window is 995 by 600 with its title bar at the top; the start page's eight topics, its check
// box and its start button all lie inside the frame, none over another.
TEST_F(WelcomerWindowTest, TheStartPageFitsItsFrameAndTheWindowItsSize) {
  Open();
  const Math::RECT window = dynamic_cast<Platform::Ui::SurfaceWindow*>(main_->GetWindowHandler())->Geometry();
  EXPECT_EQ(window.right - window.left, 995);
  EXPECT_EQ(window.bottom - window.top, 600);
  EXPECT_EQ(BoxOf(*main_, ".caption").y, 0);
  auto start = ViewControllerImpl::Instance().GetDefaultView();
  const Box frame = BoxOf(*main_, "#frame-holder-1 widget");
  std::vector<Box> boxes;
  for (const char* id :
       {"#using", "#view", "#create", "#edit", "#review", "#forms", "#secure", "#ocr", "#start-up", ".start-btn"}) {
    boxes.push_back(BoxOf(*start, id));
    EXPECT_TRUE(boxes.back().Inside(frame.width, frame.height))
        << id << " at " << boxes.back().x << "," << boxes.back().y << " " << boxes.back().width << "x"
        << boxes.back().height;
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
  }
}

// Each topic page draws its banner and its first screenshot, which its style sheet names through
// "../images": the grabbed pixels are the picture's own.
TEST_F(WelcomerWindowTest, EveryTopicPageShowsItsPictures) {
  struct Picture {
    boost::shared_ptr<Welcomer::BaseView> (ViewControllerImpl::*page)() const;
    const char* selector;
    const char* file;
  };
  const std::vector<Picture> pictures{
      {&ViewControllerImpl::GetUsingView, ".panel-main", "us-panel.png"},
      {&ViewControllerImpl::GetUsingView, ".using-screen2", "us-screen2.png"},
      {&ViewControllerImpl::GetViewView, ".view-screen1", "view01.png"},
      {&ViewControllerImpl::GetCreateView, ".create-top-panel", "create-top-panel.png"},
      {&ViewControllerImpl::GetCreateView, ".create-screen1", "create1.png"},
      {&ViewControllerImpl::GetEditView, ".edit-top-panel", "edit-top-panel.png"},
      {&ViewControllerImpl::GetEditView, ".edit-screen1", "edit1.png"},
      {&ViewControllerImpl::GetReviewView, ".review-screen1", "review01.png"},
      {&ViewControllerImpl::GetFormsView, ".forms-screen1", "forms01.png"},
      {&ViewControllerImpl::GetSecureView, ".secure-screen1", "secure01.png"},
      {&ViewControllerImpl::GetOcrView, ".ocr-top-panel", "ocr-top-panel.png"},
      {&ViewControllerImpl::GetOcrView, ".ocr-screen1", "ocr01.png"},
  };
  Open();
  auto& controller = ViewControllerImpl::Instance();
  const std::filesystem::path folder = std::filesystem::path(KELO_SOURCE_DIR) / "welcomer/pages/images/en";
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.file);
    const auto page = (controller.*picture.page)();
    controller.ShowPage(page);
    KeloTest::ProcessEvents();
    const auto expected = KeloTest::LoadPng(folder / picture.file);
    ASSERT_GT(expected.width, 0);
    const Box at = BoxOf(*page, picture.selector);
    ASSERT_GE(at.width, expected.width);
    ASSERT_GE(at.height, expected.height);
    const auto grab = KeloTest::Grab(*page->GetWindowHandler());
    const Box drawn{0, 0, expected.width, expected.height};
    ASSERT_TRUE(drawn.Inside(grab.width - at.x, grab.height - at.y));
    KeloTest::PageImage shown{expected.width, expected.height, {}};
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        shown.pixels.push_back(grab.pixels[static_cast<std::size_t>((at.y + y) * grab.width + at.x + x)]);
      }
    }
    EXPECT_LE(KeloTest::MaxChannelDifference(shown, expected), 2);
  }
}

TEST_F(WelcomerWindowTest, StartUpBoxWritesShowPresentationAtEachClick) {
  Open();
  auto& controller = ViewControllerImpl::Instance();
  const auto start = controller.GetDefaultView();
  // The first run: unchecked, and the setting written as on.
  EXPECT_FALSE(start->IsStartUpChecked());
  EXPECT_EQ(Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
                ->GetUInt(Common::Settings::Keys::ShowPresentation),
            1u);
  ClickOn(*start, "#start-up");
  EXPECT_TRUE(start->IsStartUpChecked());
  EXPECT_FALSE(Common::Settings::ReadShowPresentation());
  ClickOn(*start, "#start-up");
  EXPECT_FALSE(start->IsStartUpChecked());
  EXPECT_TRUE(Common::Settings::ReadShowPresentation());
  ClickOn(*start, "#start-up");
  EXPECT_FALSE(Common::Settings::ReadShowPresentation());
}

TEST_F(WelcomerWindowTest, WritesNoSettingButShowPresentation) {
  WriteLanguage(1);
  Open();
  auto& controller = ViewControllerImpl::Instance();
  ClickOn(*main_, ".next");
  ClickOn(*main_, ".home");
  ClickOn(*controller.GetDefaultView(), "#start-up");
  ClickOn(*controller.GetDefaultView(), "#ocr");
  ClickOn(*controller.GetOcrView(), "a#second span");
  std::vector<std::wstring> values, keys;
  ASSERT_EQ(Platform::Registry::EnumValues(Platform::Registry::RootKey::CurrentUser,
                                           Common::Settings::Keys::SettingsPath, values),
            0u);
  EXPECT_EQ(values, (std::vector<std::wstring>{L"Language", L"ShowPresentation"}));
  ASSERT_EQ(Platform::Registry::EnumSubKeys(Platform::Registry::RootKey::CurrentUser,
                                            Common::Settings::Keys::SettingsPath, keys),
            0u);
  EXPECT_TRUE(keys.empty());
}

TEST_F(WelcomerWindowTest, OffSettingShowsTheBoxChecked) {
  Common::Settings::WriteShowPresentation(false);
  Open();
  EXPECT_TRUE(ViewControllerImpl::Instance().GetDefaultView()->IsStartUpChecked());
}

TEST_F(WelcomerWindowTest, StartButtonClosesTheWindow) {
  Open();
  ClickOn(*ViewControllerImpl::Instance().GetDefaultView(), ".start-btn");
  EXPECT_TRUE(ViewControllerImpl::Instance().GetPages().empty());
}

struct LanguageCase {
  std::uint32_t setting;
  const wchar_t* title;
  const wchar_t* startButton;
  // The media variable that picks the pages' screenshots.
  const char* locale;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << "Language " << c.setting; }

class WelcomerLanguageTest : public WelcomerWindowTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(WelcomerLanguageTest, TheSettingChoosesTheTexts) {
  WriteLanguage(GetParam().setting);
  Open();
  EXPECT_EQ(Title(), GetParam().title);
  EXPECT_EQ(TextOf(*ViewControllerImpl::Instance().GetDefaultView(), ".start-btn"), GetParam().startButton);
  const auto edit = ViewControllerImpl::Instance().GetEditView();
  EXPECT_EQ(edit->PageDocument()->MediaVariable("locale").value_or(""), GetParam().locale);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WelcomerLanguageTest,
    ::testing::Values(LanguageCase{1, L"Bien démarrer avec KELO PDF", L"Je veux commencer à utiliser Kelo PDF", "fr"},
                      LanguageCase{2, L"Erste Schritte mit KELO PDF", L"Ich möchte Kelo PDF jetzt verwenden", "de"},
                      // Out of range, as an unsigned and as a negative number: English.
                      LanguageCase{9, L"Getting started with KELO PDF", L"I wish to start using Kelo PDF", "en"},
                      LanguageCase{0xFFFFFFFF, L"Getting started with KELO PDF", L"I wish to start using Kelo PDF",
                                   "en"},
                      // No Chinese texts in the tables: the source texts stay.
                      LanguageCase{8, L"Getting started with KELO PDF", L"I wish to start using Kelo PDF", "zh"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return "Language" + std::to_string(info.param.setting); });

}  // namespace
}  // namespace welcomer_window_test
