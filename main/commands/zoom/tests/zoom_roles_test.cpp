// The zoom, fitting, layout and rotation commands over a view that has only the zoom and page
// roles: what they ask of the view comes through those two ports alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/settings/zoom_steps.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/tests/fake_workspace.h"

namespace zoom_roles_test {
namespace {

// Holds the zoom state in plain fields, starting at 100 percent, continuous, without fitting or
// rotation. The setters store what they are given without a range check, so a test sees exactly
// what the command asked for.
struct FakeZoom : Command::ViewZoomPort {
  float zoom = 100;
  int fitting = PageManager::kNone;
  int layout = PageManager::kContinuous;
  int rotation = 0;
  float GetZoom() const override { return zoom; }
  float GetMinZoom() const override { return PageManager::kMinZoom; }
  float GetMaxZoom() const override { return PageManager::kMaxZoom; }
  void SetZoomFactor(float z) override { zoom = z; }
  // Uses the shared zoom steps instead of a made-up increment, which is why the cases below expect
  // 130 and 88 from a start of 100.
  void ZoomIn() override { zoom = Command::ZoomSteps::In(zoom); }
  void ZoomOut() override { zoom = Command::ZoomSteps::Out(zoom); }
  int GetFitting() const override { return fitting; }
  void SetFitting(int f) override { fitting = f; }
  int GetLayout() const override { return layout; }
  void SetLayout(int l) override { layout = l; }
  bool IsFullScreen() const override { return false; }
  void SetFullScreen(bool) override {}
  // A left turn adds 90 degrees. A right turn adds 270, the same as taking 90 away, but the
  // remainder never becomes negative: from 0 it gives 270.
  void RotateLeft() override { rotation = (rotation + 90) % 360; }
  void RotateRight() override { rotation = (rotation + 270) % 360; }
};

// A document of one page that is both first and last. The four update calls are logged by name in
// the order they arrive; the page moves do nothing.
struct FakePages : Command::ViewNavigationPort {
  std::vector<std::string> calls;
  bool IsAtFirstPage() const override { return true; }
  bool IsAtLastPage() const override { return true; }
  int GetCentralPage() const override { return 1; }
  int GetPageCount() const override { return 1; }
  std::vector<int> GetShownPages() const override { return {}; }
  void PrevPage() override {}
  void NextPage() override {}
  void GoToPage(int) override {}
  void UpdateCaret() override { calls.push_back("UpdateCaret"); }
  void UpdateTransformer() override { calls.push_back("UpdateTransformer"); }
  void InvalidateAnnotations() override { calls.push_back("InvalidateAnnotations"); }
  void Invalidate() override { calls.push_back("Invalidate"); }
};

// Refreshes the command, runs it when enabled and answers whether it was.
bool RunIfEnabled(int id) {
  const auto action = Command::ActionRegistry::Get(id);
  EXPECT_TRUE(action) << id;
  action->Refresh(Command::EmptyParams);
  const bool enabled = action->IsEnabled();
  // A disabled command is not run, so the callers can tell from the view's state and calls what a
  // refresh alone did.
  if (enabled) action->Run(Command::EmptyParams);
  return enabled;
}

TEST(ZoomRolesTest, CommandsWorkOnTheZoomAndPageRolesAlone) {
  // The complete state expected after one command, not just the part it changes, so that a side
  // effect on another field fails as well.
  struct Case {
    int command;
    float zoom;
    int layout, fitting, rotation;
    std::vector<std::string> pageCalls;
  };
  const Case cases[] = {
      {CommandId::kZoomIn,
       130,
       PageManager::kContinuous,
       PageManager::kNone,
       0,
       {"InvalidateAnnotations", "UpdateCaret", "UpdateTransformer"}},
      {CommandId::kZoomOut,
       88,
       PageManager::kContinuous,
       PageManager::kNone,
       0,
       {"InvalidateAnnotations", "UpdateCaret", "UpdateTransformer"}},
      {CommandId::kFitWidth, 100, PageManager::kContinuous, PageManager::kFitWidth, 0, {}},
      {CommandId::kSingle, 100, PageManager::kSingle, PageManager::kNone, 0, {"InvalidateAnnotations", "UpdateCaret"}},
      {CommandId::kLeftRotate,
       100,
       PageManager::kContinuous,
       PageManager::kNone,
       90,
       {"InvalidateAnnotations", "UpdateCaret"}},
  };
  for (const Case& c : cases) {
    // Workspace and fakes are built anew for each case, so every row starts from 100 percent and
    // an empty call list.
    KeloTest::FakeWorkspace workspace;
    FakeZoom zoom;
    FakePages pages;
    // Only these two roles are named; the others keep their default.
    workspace.frame.roles = Command::ActiveViewPorts{.navigation = &pages, .zoom = &zoom};
    EXPECT_TRUE(RunIfEnabled(c.command)) << c.command;
    EXPECT_FLOAT_EQ(zoom.zoom, c.zoom) << c.command;
    EXPECT_EQ(zoom.layout, c.layout) << c.command;
    EXPECT_EQ(zoom.fitting, c.fitting) << c.command;
    EXPECT_EQ(zoom.rotation, c.rotation) << c.command;
    // Compares order as well as content: the annotations must be invalidated before the caret is
    // updated, and the transformer comes last. Only the zoom steps expect the transformer call,
    // and fitting to the width expects no page call.
    EXPECT_EQ(pages.calls, c.pageCalls) << c.command;
  }
}

// The navigation role is still there, so a command that checked for that role alone would wrongly
// count as enabled.
TEST(ZoomRolesTest, WithoutTheZoomRoleTheCommandsAreDisabled) {
  KeloTest::FakeWorkspace workspace;
  FakePages pages;
  workspace.frame.roles = Command::ActiveViewPorts{.navigation = &pages};
  for (const int id :
       {CommandId::kZoomIn, CommandId::kZoomOut, CommandId::kFitWidth, CommandId::kSingle, CommandId::kLeftRotate}) {
    EXPECT_FALSE(RunIfEnabled(id)) << id;
  }
  // As disabled commands are not run, this shows that refreshing them makes no call on the pages
  // either.
  EXPECT_TRUE(pages.calls.empty());
}

}  // namespace
}  // namespace zoom_roles_test
