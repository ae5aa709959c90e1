// The Sign group of the main frame: the plain Sign button while no signature is stored, the split
// popup with the stored signatures' gallery once one is.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main/command/command_ids.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace signature_gallery_frame_test {
namespace {

using Host = Platform::Ui::RibbonHost;

// Searches direct children only, so reaching a nested control takes one call per level. A result
// of 0 means no child has the id, which callers must check before using the handle.
int Find(const Host& host, int parent, int id) {
  for (int handle : host.Children(parent))
    if (host.GetId(handle) == id) return handle;
  return 0;
}

TEST(SignatureGalleryFrameTest, StoredSignaturesTurnTheSignButtonIntoTheirGallery) {
  // Each pass builds its own home, folder and frame, so nothing carries over from the pass without
  // a signature.
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "one stored" : "none stored");
    KeloTest::TempStoreHome home;
    KeloTest::ScratchFolder scratch;
    // Set before the services and frame exist, so that loading sees the scratch folder as the data
    // home.
    KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
    const auto folder = scratch / "data" / "ZOD Edodurov" / "ImportedSignatures";
    std::filesystem::create_directories(folder);
    // Written in both passes: the first expects a count of 0 despite this image, the second 1 with
    // two files present.
    KeloTest::WriteFile(folder / "Stray.png", "no PDF beside it");
    if (stored) KeloTest::WriteFile(folder / "Mine.pdf", "%PDF-1.4\n");
    Frame::FrameServices services;
    Frame::MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    frame.Window().Show();
    KeloTest::ProcessEvents();
    EXPECT_EQ(frame.StoredSignatureCount(), stored ? 1 : 0);
    auto& ribbon = *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
    const int group = Find(ribbon, Find(ribbon, Host::kTabs, CommandId::kSecureAndSignTab), CommandId::kSignGroup);
    ASSERT_NE(group, 0);
    const int popup = Find(ribbon, group, CommandId::kSignature),
              button = Find(ribbon, group, CommandId::kSignatureButton);
    // Both controls must exist in either state, since only their visibility differs: with none
    // stored the popup is hidden and the button shown, with one stored the reverse.
    ASSERT_TRUE(popup && button);
    EXPECT_EQ(ribbon.IsHidden(popup), !stored);
    EXPECT_EQ(ribbon.IsHidden(button), stored);
    const auto items = frame.Gallery(CommandId::kSignatureGallery);
    // The gallery must be there even when empty. The fatal count check then guards the At(0) call.
    ASSERT_TRUE(items);
    ASSERT_EQ(items->Count(), stored ? 1u : 0u);
    if (stored) {
      EXPECT_EQ(items->At(0)->GetCaption(), L"Mine.pdf");
    }
  }
}

}  // namespace
}  // namespace signature_gallery_frame_test
