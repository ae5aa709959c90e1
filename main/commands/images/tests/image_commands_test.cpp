// The image group's commands over a fake workspace: which are enabled and checked for the
// selected object, and what running them asks of the view.

#include <gtest/gtest.h>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"

namespace image_commands_test {
namespace {

using KeloTest::FakeWorkspace;

// What a test reads from a command after a refresh; in the tables below the first value is
// enabled, the second checked.
struct State {
  bool enabled;
  bool checked;
};

// Refreshes before reading, because the tests change the fake view's fields directly and the
// command learns of that only by a refresh. An unregistered id is recorded as a failure and gives
// a state with both values false, so the test goes on without using a null pointer.
State Refreshed(int id) {
  const auto action = Command::ActionRegistry::Get(id);
  EXPECT_TRUE(action) << id;
  if (!action) return {};
  action->Refresh(Command::EmptyParams);
  return {action->IsEnabled(), action->IsChecked()};
}

TEST(ImageCommandsTest, FixedResolutionsAreCheckedAtTheirValueAndOnlyLowerAnImage) {
  FakeWorkspace workspace;
  // 0x2 is the kind the image commands take for an image, ImageCommands::kImageKind.
  workspace.view.transformerKind = 0x2;
  workspace.view.transformerSelected = true;
  struct Case {
    const char* name;
    float resolution;
    State print, office, web;  // 2545 (300), 2546 (150), 2547 (96)
  };
  // A command is enabled only when its value lies below the image's resolution. At 150, print
  // (300) would raise it and is off, office (150) is checked but off, and web (96) is on. 299.8
  // has to count as 300, so the comparison needs some tolerance.
  const Case cases[] = {
      {"300 dpi", 300, {false, true}, {true, false}, {true, false}},
      {"a placement just off 300", 299.8f, {false, true}, {true, false}, {true, false}},
      {"150 dpi", 150, {false, false}, {false, true}, {true, false}},
      {"120 dpi", 120, {false, false}, {false, false}, {true, false}},
      {"96 dpi", 96, {false, false}, {false, false}, {false, true}},
      {"72 dpi", 72, {false, false}, {false, false}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workspace.view.resolution = c.resolution;
    // Pairs each command with its column of the case, so one loop checks all three against the
    // same resolution.
    for (const auto& [id, want] :
         {std::pair{CommandId::kPrintResolution, c.print}, std::pair{CommandId::kOfficeResolution, c.office},
          std::pair{CommandId::kWebResolution, c.web}}) {
      const State got = Refreshed(id);
      EXPECT_EQ(got.enabled, want.enabled) << id;
      EXPECT_EQ(got.checked, want.checked) << id;
    }
  }
  // Running print on a 120 dpi image changes nothing; web lowers it to 96.
  workspace.view.resolution = 120;
  // Emptied so that the next check sees only what the print command asks of the view.
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kPrintResolution);
  EXPECT_TRUE(workspace.view.calls.empty());
  Command::ActionRegistry::Run(CommandId::kWebResolution);
  EXPECT_EQ(workspace.view.calls, std::vector<std::string>{"ChangeImageResolution 96"});
  // A drawing, an image not selected, no image data: all three disabled.
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    // 300 would enable office and web on a selected image, so the variant alone accounts for their
    // being off.
    workspace.view.resolution = 300;
    workspace.view.vectorImage = variant == 0;
    workspace.view.transformerSelected = variant != 1;
    // Comes after the assignment of 300 above, which would otherwise undo it.
    if (variant == 2) workspace.view.resolution.reset();
    for (int id : {CommandId::kPrintResolution, CommandId::kOfficeResolution, CommandId::kWebResolution})
      EXPECT_FALSE(Refreshed(id).enabled) << id;
  }
}

TEST(ImageCommandsTest, CropStartsOnASelectedImageAndEndsOnTheSecondPress) {
  FakeWorkspace workspace;
  // Nothing selected, a drawing selected: disabled.
  EXPECT_FALSE(Refreshed(CommandId::kCrop).enabled);
  // The selection is made complete except that it is a drawing, so the next check fails for that
  // reason alone.
  workspace.view.transformerKind = 0x2;
  workspace.view.transformerSelected = true;
  workspace.view.vectorImage = true;
  EXPECT_FALSE(Refreshed(CommandId::kCrop).enabled);
  workspace.view.vectorImage = false;
  EXPECT_TRUE(Refreshed(CommandId::kCrop).enabled);
  EXPECT_FALSE(Refreshed(CommandId::kCrop).checked);
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kCrop);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kCrop);
  // Has to stay enabled while cropping, or the user could not press it again to finish.
  EXPECT_EQ(Refreshed(CommandId::kCrop).enabled, true);
  EXPECT_TRUE(Refreshed(CommandId::kCrop).checked);
  Command::ActionRegistry::Run(CommandId::kCrop);
  // Repaint requests are removed from the log, so the comparison fixes the order of the two crop
  // calls without depending on how often the view is redrawn.
  std::erase(workspace.view.calls, "Invalidate");
  EXPECT_EQ(workspace.view.calls, (std::vector<std::string>{"StartCrop", "FinishCrop"}));
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
}

// Two command ids lead to the same tool: kClipping turns it on here, and kSetClip, which must then
// show as checked, turns it off again.
TEST(ImageCommandsTest, ClippingToolTogglesAndShowsCheckedButDisabledWithoutASelection) {
  FakeWorkspace workspace;
  workspace.view.transformerKind = 0x2;
  workspace.view.transformerSelected = true;
  EXPECT_TRUE(Refreshed(CommandId::kClipping).enabled);
  Command::ActionRegistry::Run(CommandId::kClipping);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kClipping);
  EXPECT_TRUE(Refreshed(CommandId::kSetClip).checked);
  Command::ActionRegistry::Run(CommandId::kSetClip);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
  // No object selected while the clipping tool is on: checked, not enabled.
  workspace.view.tool = Command::Tool::kClipping;
  // transformerSelected stays true, so the kind alone disables the command, while the checked
  // state still follows the current tool.
  workspace.view.transformerKind = 0;
  const State state = Refreshed(CommandId::kClipping);
  EXPECT_TRUE(state.checked);
  EXPECT_FALSE(state.enabled);
}

TEST(ImageCommandsTest, DeleteCopyAndInsertFollowTheirTools) {
  FakeWorkspace workspace;
  // Nothing is selected yet: delete and insert depend on the edit tool and the permissions, not on
  // a selection, while copying needs a selected image.
  EXPECT_TRUE(Refreshed(CommandId::kDeleteVectorImage).enabled);
  EXPECT_TRUE(Refreshed(CommandId::kInsertImage).enabled);
  EXPECT_FALSE(Refreshed(CommandId::kCopyOriginalImage).enabled);
  workspace.view.transformerKind = 0x2;
  workspace.view.transformerSelected = true;
  EXPECT_TRUE(Refreshed(CommandId::kCopyOriginalImage).enabled);
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kCopyOriginalImage);
  Command::ActionRegistry::Run(CommandId::kDeleteVectorImage);
  std::erase(workspace.view.calls, "Invalidate");
  // Both runs reach the view in the order they were made, one call each.
  EXPECT_EQ(workspace.view.calls, (std::vector<std::string>{"CopySelectedImage", "DeleteSelectedElement"}));
  // The image is still selected, so the change of tool is what disables the two commands.
  workspace.view.tool = Command::Tool::kHand;
  EXPECT_FALSE(Refreshed(CommandId::kDeleteVectorImage).enabled);
  EXPECT_FALSE(Refreshed(CommandId::kInsertImage).enabled);
  // The selection set above is left in place: with the view gone, all six commands have to be off
  // regardless of it.
  workspace.CloseView();
  for (int id : {CommandId::kInsertImage, CommandId::kCopyOriginalImage, CommandId::kPrintResolution,
                 CommandId::kClipping, CommandId::kCrop, CommandId::kDeleteVectorImage})
    EXPECT_FALSE(Refreshed(id).enabled) << id;
}

}  // namespace
}  // namespace image_commands_test
