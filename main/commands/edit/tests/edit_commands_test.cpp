// The edit group's commands and the pane and context-menu commands over a fake workspace: which
// are enabled for the selection and the clipboard, and what running them asks of the view.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"

namespace edit_commands_test {
namespace {

using KeloTest::FakeView;
using KeloTest::FakeWorkspace;

bool Enabled(int id) {
  const auto action = Command::ActionRegistry::Get(id);
  EXPECT_TRUE(action) << id;
  if (!action) return false;
  action->Refresh(Command::EmptyParams);
  return action->IsEnabled();
}

// What the commands asked of the view, its repaints left out.
std::vector<std::string> Asked(const FakeView& view) {
  std::vector<std::string> asked;
  for (const auto& call : view.calls)
    if (call != "Invalidate") asked.push_back(call);
  return asked;
}

// Runs the command as a user can: refreshed first, run only when enabled.
void Press(int id) {
  if (Enabled(id)) Command::ActionRegistry::Run(id);
}

struct Enables {
  bool copy, cut, paste, popupPaste;
};

TEST(EditCommandsTest, CopyCutAndPasteFollowTheSelectionAndTheClipboard) {
  constexpr unsigned kImage = 0x2, kMulti = 0x8, kCrop = 0x10, kNote = 0x20, kField = 0x400;
  const struct {
    const char* what;
    std::function<void(FakeView&)> set;
    Enables want;
  } cases[] = {
      {"nothing selected, nothing to paste", [](FakeView&) {}, {false, false, false, false}},
      {"selected text with the select-text tool: copy, no cut",
       [](FakeView& v) {
         v.tool = Command::Tool::kSelectText;
         v.canCopy = true;
       },
       {true, false, false, false}},
      {"an image",
       [](FakeView& v) {
         v.transformerKind = kImage;
         v.canCopy = v.canCut = true;
       },
       {true, true, false, false}},
      {"a drawing: neither copy nor cut",
       [](FakeView& v) {
         v.transformerKind = kImage;
         v.vectorImage = true;
         v.canCopy = v.canCut = true;
       },
       {false, false, false, false}},
      {"the crop frame: copy, no cut",
       [](FakeView& v) {
         v.transformerKind = kCrop;
         v.canCopy = v.canCut = true;
       },
       {true, false, false, false}},
      {"several objects with an image",
       [](FakeView& v) {
         v.transformerKind = kMulti;
         v.canCopy = v.canCut = true;
       },
       {false, false, false, false}},
      {"several objects without images",
       [](FakeView& v) {
         v.transformerKind = kMulti;
         v.multiEmpty = true;
       },
       {true, true, false, false}},
      {"several objects and text on the clipboard: no paste",
       [](FakeView& v) {
         v.transformerKind = kMulti;
         v.clipboardKind = 3;
         v.canPaste = true;
       },
       {false, false, false, false}},
      {"several objects and a bitmap on the clipboard",
       [](FakeView& v) {
         v.transformerKind = kMulti;
         v.clipboardKind = 1;
         v.canPaste = true;
       },
       {false, false, true, true}},
      {"a form field: copy and cut whatever the view says",
       [](FakeView& v) { v.transformerKind = kField; },
       {true, true, false, false}},
      {"a note",
       [](FakeView& v) {
         v.transformerKind = kNote;
         v.canCopy = v.canCut = true;
       },
       {true, true, false, false}},
      {"text at the caret and text on the clipboard",
       [](FakeView& v) {
         v.clipboardKind = 3;
         v.canPaste = true;
       },
       {false, false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    c.set(workspace.view);
    EXPECT_EQ(Enabled(CommandId::kCopy), c.want.copy);
    EXPECT_EQ(Enabled(CommandId::kCut), c.want.cut);
    EXPECT_EQ(Enabled(CommandId::kPaste), c.want.paste);
    EXPECT_EQ(Enabled(CommandId::kPopupPaste), c.want.popupPaste);
  }
  // Without a view all of them are disabled.
  FakeWorkspace workspace;
  workspace.view.canCopy = workspace.view.canCut = workspace.view.canPaste = true;
  workspace.CloseView();
  for (const int id : {CommandId::kCopy, CommandId::kCut, CommandId::kPaste, CommandId::kPopupPaste, CommandId::kUndo,
                       CommandId::kRedo, CommandId::kMoveFront, CommandId::kMoveBack})
    EXPECT_FALSE(Enabled(id)) << id;
}

TEST(EditCommandsTest, RunningTheEditCommandsAsksTheView) {
  FakeWorkspace workspace;
  FakeView& view = workspace.view;
  // Refused by the view: nothing is asked of it, also when run while it shows enabled.
  view.canCopy = view.canCut = view.canPaste = true;
  for (const int id : {CommandId::kCopy, CommandId::kCut, CommandId::kPaste, CommandId::kPopupPaste})
    EXPECT_TRUE(Enabled(id));
  view.canCopy = view.canCut = view.canPaste = false;
  for (const int id : {CommandId::kCopy, CommandId::kCut, CommandId::kPaste, CommandId::kPopupPaste})
    Command::ActionRegistry::Run(id);
  EXPECT_TRUE(Asked(view).empty());
  view.canCopy = view.canCut = view.canPaste = true;
  for (const int id : {CommandId::kCopy, CommandId::kCut, CommandId::kPaste, CommandId::kPopupPaste}) Press(id);
  EXPECT_EQ(Asked(view), (std::vector<std::string>{"Copy", "Cut", "UpdateCaret", "Paste", "Paste at menu"}));

  // Undo and redo are run as asked and enabled by what the view can do.
  view.calls.clear();
  EXPECT_FALSE(Enabled(CommandId::kUndo));
  EXPECT_FALSE(Enabled(CommandId::kRedo));
  view.canUndo = true;
  EXPECT_TRUE(Enabled(CommandId::kUndo));
  EXPECT_FALSE(Enabled(CommandId::kRedo));
  Press(CommandId::kUndo);
  Press(CommandId::kRedo);
  view.canRedo = true;
  Press(CommandId::kRedo);
  EXPECT_EQ(Asked(view), (std::vector<std::string>{"Undo", "Redo"}));
}

TEST(EditCommandsTest, FrontAndBackNeedASelectedImageThatCanMove) {
  const struct {
    const char* what;
    unsigned kind;
    bool selected, canFront, canBack;
    bool front, back;
  } cases[] = {
      {"an image in the middle", 0x2, true, true, true, true, true},
      {"the last element: no front", 0x2, true, false, true, false, true},
      {"at the first movable place: no back", 0x2, true, true, false, true, false},
      {"not selected", 0x2, false, true, true, false, false},
      {"a note", 0x20, true, true, true, false, false},
      {"nothing", 0, false, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.view.transformerKind = c.kind;
    workspace.view.transformerSelected = c.selected;
    workspace.view.canFront = c.canFront;
    workspace.view.canBack = c.canBack;
    EXPECT_EQ(Enabled(CommandId::kMoveFront), c.front);
    EXPECT_EQ(Enabled(CommandId::kMoveBack), c.back);
  }
  FakeWorkspace workspace;
  workspace.view.transformerKind = 0x2;
  workspace.view.transformerSelected = workspace.view.canFront = workspace.view.canBack = true;
  Press(CommandId::kMoveFront);
  Press(CommandId::kMoveBack);
  EXPECT_EQ(Asked(workspace.view), (std::vector<std::string>{"BringToFront", "SendToBack"}));
}

TEST(EditCommandsTest, CopyAsTableNeedsSelectedTextWithoutImages) {
  const struct {
    const char* what;
    unsigned kind;
    bool multiEmpty, text, enabled;
  } cases[] = {
      {"nothing selected", 0, false, false, false},
      {"selected text", 0, false, true, true},
      {"several objects with an image", 0x8, false, true, false},
      {"several text blocks", 0x8, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.view.transformerKind = c.kind;
    workspace.view.multiEmpty = c.multiEmpty;
    workspace.view.textSelected = c.text;
    EXPECT_EQ(Enabled(CommandId::kCopyTextAsTable), c.enabled);
  }
  FakeWorkspace workspace;
  workspace.view.textSelected = true;
  Press(CommandId::kCopyTextAsTable);
  EXPECT_EQ(Asked(workspace.view), std::vector<std::string>{"CopyTextAsTable"});
}

TEST(EditCommandsTest, PaneAndContextMenuCommands) {
  FakeWorkspace workspace;
  for (const int id : {CommandId::kFind, CommandId::kPagePreview, CommandId::kPopupMenuAddBookmark,
                       CommandId::kPopupMenuAddNote, CommandId::kPopupMenuAddText})
    EXPECT_TRUE(Enabled(id)) << id;
  // Each pane command pressed twice toggles its pane twice.
  for (int i = 0; i < 2; ++i) {
    Press(CommandId::kFind);
    Press(CommandId::kPagePreview);
  }
  EXPECT_EQ(workspace.frame.toggledPanes, (std::vector<int>{5, 7, 5, 7}));
  workspace.view.calls.clear();
  Press(CommandId::kPopupMenuAddNote);
  Press(CommandId::kPopupMenuAddText);
  Press(CommandId::kPopupMenuAddBookmark);
  EXPECT_EQ(Asked(workspace.view), (std::vector<std::string>{"AddNote", "AddText", "AddBookmark"}));
  // The bookmark shows in its pane.
  EXPECT_EQ(workspace.frame.shownPanes, std::vector<int>{6});
  // A document that refuses comments adds no note; one that refuses changes, no bookmark.
  workspace.view.calls.clear();
  workspace.controller.permissions.Assign(KeloTest::ProtectedHandler(-4096));
  Press(CommandId::kPopupMenuAddNote);
  Press(CommandId::kPopupMenuAddBookmark);
  EXPECT_TRUE(Asked(workspace.view).empty());
  EXPECT_EQ(workspace.frame.shownPanes, std::vector<int>{6});
  workspace.CloseView();
  for (const int id : {CommandId::kFind, CommandId::kPagePreview, CommandId::kPopupMenuAddBookmark,
                       CommandId::kPopupMenuAddNote, CommandId::kPopupMenuAddText})
    EXPECT_FALSE(Enabled(id)) << id;
}

}  // namespace
}  // namespace edit_commands_test
