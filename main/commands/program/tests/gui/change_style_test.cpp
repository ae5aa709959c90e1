// The program's style (2540) on an offscreen main frame: the default applied once by the first
// refresh that finds a frame, the value its receivers read, the black style darkening the frame
// and the default giving back exactly the look of the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/commands/program/change_style_action.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/registry.h"
#include "platform/ui/ribbon_host.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/window_frame.h"
#include "testing/temp_store_home.h"

namespace change_style_test {
namespace {

using Commands::ChangeStyleAction;
using Platform::Ui::ColorTheme;

// The application as the commands see it: the frame, or none.
class FrameOnly : public Command::ApplicationPort {
 public:
  // Not owned. It stays null until ShowFrame() sets it, and GetMainFrame() hands it out as it
  // stands, so this one pointer decides whether the commands find a frame.
  Command::FramePort* frame = nullptr;
  Command::FramePort* GetMainFrame() override { return frame; }
  bool IsHiddenMode() const override { return false; }
  void CreateNewDocument() override {}
  void CreateFromTemplate() override {}
  void PrintSetup() override {}
  Command::PageSetupPreferences GetDefaultPageSize() const override { return {}; }
  void SetDefaultPageSize(const Command::PageSetupPreferences&) override {}
};

class ChangeStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    texts.SetLanguage(0);
    Command::WorkspacePorts ports;
    ports.application = &application_;
    // The replaced ports are kept so TearDown() can put them back; otherwise the installed ports
    // would go on pointing at application_ after the fixture is gone.
    previous_ = Command::InstallWorkspacePorts(ports);
  }
  void TearDown() override {
    // The colour theme belongs to the whole application, so a test that ends on another style
    // would pass it on to the next one. This runs before the old ports return and while frame_
    // still exists.
    Command::ActionRegistry::RunWith(CommandId::kChangeStyle, Command::Params<unsigned int>(11540));
    Command::InstallWorkspacePorts(previous_);
  }

  // Makes and shows the main frame with its ribbon; the commands find it from now on.
  Frame::MainFrame& ShowFrame() {
    frame_ = std::make_unique<Frame::MainFrame>(services_, false);
    EXPECT_TRUE(frame_->LoadFrame());
    frame_->Window().Resize(1280, 800);
    frame_->Window().Show();
    // Set last, once the frame is loaded, sized and shown, so the commands never get a half-made
    // frame through the port.
    application_.frame = frame_.get();
    KeloTest::ProcessEvents();
    return *frame_;
  }
  Platform::Ui::RibbonWindow& Ribbon() {
    // Needs ShowFrame() first, and a top bar that is a RibbonWindow, because the result of the
    // cast is dereferenced directly.
    return *dynamic_cast<Platform::Ui::RibbonWindow*>(frame_->Window().Slot(Platform::Ui::FrameSlot::TopBar));
  }
  int ApplicationButtonWidth() {
    const Math::RECT r = Ribbon().ControlRect(Platform::Ui::RibbonHost::kApplicationMenu);
    return r.right - r.left;
  }
  static void Run(unsigned int style) {
    // Goes through the registry, so it works on the registered action and not on one made by the
    // test. The parameter has to be an unsigned int: an int is ignored, as the first test shows.
    Command::ActionRegistry::RunWith(CommandId::kChangeStyle, Command::Params<unsigned int>(style));
    KeloTest::ProcessEvents();
  }

  KeloTest::TempStoreHome home_;
  FrameOnly application_;
  // Declared before frame_, which is constructed with it, so the frame is destroyed first and its
  // services outlive it.
  Frame::FrameServices services_;
  std::unique_ptr<Frame::MainFrame> frame_;
  Command::WorkspacePorts previous_;
};

TEST_F(ChangeStyleTest, TheFirstRefreshWithAFrameAppliesTheDefaultOnce) {
  // An action of the test's own starts out unapplied, whatever earlier tests did to the registered
  // one.
  ChangeStyleAction action;
  action.Update(Command::EmptyParams);
  EXPECT_FALSE(action.IsEnabled()) << "no main frame";
  EXPECT_FALSE(action.IsApplied()) << "a style reaches only a frame";
  EXPECT_EQ(action.CurrentStyle(), 11540u);
  // Without a frame a style is only remembered.
  action.Execute(Command::Params<unsigned int>(2542));
  EXPECT_EQ(action.CurrentStyle(), 2542u);
  EXPECT_EQ(Platform::Ui::GetApplicationColorTheme(), ColorTheme::Default);

  ShowFrame();
  // The remembered 2542 does not count as applied, so this refresh replaces it with 11540.
  action.Update(Command::EmptyParams);
  EXPECT_TRUE(action.IsEnabled());
  EXPECT_TRUE(action.IsApplied());
  EXPECT_EQ(action.CurrentStyle(), 11540u) << "the first refresh with a frame applies the default";
  action.Execute(Command::Params<unsigned int>(2542));
  action.Update(Command::EmptyParams);
  EXPECT_EQ(action.CurrentStyle(), 2542u) << "later refreshes apply nothing";
  EXPECT_EQ(Platform::Ui::GetApplicationColorTheme(), ColorTheme::Black);
  // A style of 0 counts as none: the next refresh applies the default.
  action.Execute(Command::Params<unsigned int>(0));
  action.Update(Command::EmptyParams);
  EXPECT_EQ(action.CurrentStyle(), 11540u);
  EXPECT_EQ(Platform::Ui::GetApplicationColorTheme(), ColorTheme::Default);
  // Another parameter type changes nothing.
  action.Execute(Command::Params<int>(2542));
  EXPECT_EQ(action.CurrentStyle(), 11540u);

  // Only the port's pointer is cleared; frame_ still owns a living frame. Update() has to ask the
  // port again to notice. The theme is already back at the default here, so TearDown() needs no
  // frame to restore it.
  application_.frame = nullptr;
  action.Update(Command::EmptyParams);
  EXPECT_FALSE(action.IsEnabled()) << "the frame went";
}

TEST_F(ChangeStyleTest, EachStyleGivesItsValueThemeAndApplicationButton) {
  ShowFrame();
  Command::ActionRegistry::Refresh(CommandId::kChangeStyle);
  // Measured under the default style, which shows icon and caption, as the width the light styles
  // must fall below.
  const int iconAndCaption = ApplicationButtonWidth();
  const std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(CommandId::kChangeStyle);
  ASSERT_NE(action, nullptr);
  // 4242 stands for a number with no style of its own: it is still reported as the current value,
  // but looks like the default. 11540 follows the red style, so it also checks the way back from a
  // light one.
  const struct {
    unsigned int style;
    bool light;
    ColorTheme theme;
  } cases[] = {
      {2541, true, ColorTheme::White},     {2542, false, ColorTheme::Black},   {2543, true, ColorTheme::Red},
      {11540, false, ColorTheme::Default}, {4242, false, ColorTheme::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    Run(c.style);
    Command::Params<unsigned int> id(0);
    action->GetValue(id);
    // Starts as the opposite of the expected answer, as the id above starts at 0, so a GetValue()
    // that writes nothing fails the checks.
    Command::Params<bool> light(!c.light);
    action->GetValue(light);
    EXPECT_EQ(id.value, c.style);
    EXPECT_EQ(light.value, c.light);
    EXPECT_EQ(Platform::Ui::GetApplicationColorTheme(), c.theme);
    // The light styles show the application button's caption alone, the others its icon beside.
    EXPECT_EQ(ApplicationButtonWidth() < iconAndCaption, c.light);
  }
}

TEST_F(ChangeStyleTest, TheBlackStyleDarkensTheFrameAndTheDefaultGivesBackTheStart) {
  Frame::MainFrame& frame = ShowFrame();
  Command::ActionRegistry::Refresh(CommandId::kChangeStyle);
  KeloTest::ProcessEvents();
  const KeloTest::PageImage start = KeloTest::Grab(frame.Window());
  const auto darkShare = [](const KeloTest::PageImage& image) {
    const auto dark = std::count_if(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) {
      // Dark means that red, green and blue are each below 0x50; the top byte is ignored. 0x2D2D30
      // counts, while pure red, 0xFF0000, does not.
      return ((p >> 16) & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50;
    });
    // The divisor is at least 1, so an empty image gives a share of 0 and no division by zero.
    return static_cast<double>(dark) / static_cast<double>(std::max<std::size_t>(image.pixels.size(), 1));
  };

  Run(2542);
  const KeloTest::PageImage black = KeloTest::Grab(frame.Window());
  // The black palette's window colour fills the frame's panes and bars.
  EXPECT_NE(std::find_if(black.pixels.begin(), black.pixels.end(),
                         [](std::uint32_t p) { return (p & 0xFFFFFF) == 0x2D2D30; }),
            black.pixels.end());
  // Shares run from 0 to 1, so a start of 0.05 asks for more than 0.25 under the black style.
  EXPECT_GT(darkShare(black), darkShare(start) + 0.2) << darkShare(start) << " -> " << darkShare(black);

  Run(2541);
  EXPECT_LT(darkShare(KeloTest::Grab(frame.Window())), darkShare(black));

  Run(11540);
  // No tolerance: after black and white, a single channel of one pixel left off by one would fail.
  EXPECT_EQ(KeloTest::MaxChannelDifference(KeloTest::Grab(frame.Window()), start), 0);
}

}  // namespace
}  // namespace change_style_test
