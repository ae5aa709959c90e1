// Off X11 (these tests run offscreen) nothing is embedded and no window has an X11 id, so that a
// program answers 0 to a previewer instead of handing out what another process cannot use.

#include "platform/ui/native_window_id.h"

#include <gtest/gtest.h>

#include "platform/ui/attach_to_foreign_parent.h"
#include "platform/ui/foreign_window_host.h"
#include "platform/ui/frame_window.h"

namespace native_window_id_test {
namespace {

using Platform::Ui::NativeWindowId;

TEST(NativeWindowIdTest, OffX11NoWindowHasAnIdAndNothingIsAttachedOrEmbedded) {
  if (NativeWindowId::OnX11()) GTEST_SKIP() << "runs off X11 only";
  Platform::Ui::FrameWindow frame;
  EXPECT_TRUE(NativeWindowId::Of(frame).IsNull());
  EXPECT_FALSE(NativeWindowId::Exists({0x200006}));
  EXPECT_FALSE(Platform::Ui::AttachToForeignParent(frame, {0x200006}));
  EXPECT_FALSE(Platform::Ui::HasForeignParent(frame));
  Platform::Ui::ForeignWindowHost host(frame, {0x200006});
  EXPECT_FALSE(host.IsEmbedded());
  EXPECT_FALSE(Platform::Ui::ForeignWindowHost::KeepOnExit({0x200006}));
  // Shown as a top level: maximised, and it was hidden before.
  EXPECT_FALSE(Platform::Ui::ShowFillingParent(frame));
  EXPECT_TRUE(frame.IsVisible());
}

}  // namespace
}  // namespace native_window_id_test
