// The comment tool commands over a fake view: the markup commands mark selected text or take their
// tool, the note command keeps its tool, the pencil toggles, and each is disabled where the view
// cannot take comments.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/controls/stamps/stamp_storage.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_encryption.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace comment_tool_commands_test {
namespace {

using Calls = std::vector<std::string>;
using KeloTest::FakeWorkspace;

// One row for each command id: kind is the number the view receives with ApplyTextMarkup and
// SetMarkupColor, tool the one made current when no text is selected.
struct MarkupCase {
  int id;
  int kind;
  int tool;
};
constexpr MarkupCase kMarkups[] = {{CommandId::kHighlight, 1, Command::Tool::kHighlight},
                                   {CommandId::kHighlightSplit, 1, Command::Tool::kHighlight},
                                   {CommandId::kUnderline, 2, Command::Tool::kUnderline},
                                   {CommandId::kStrikeOut, 4, Command::Tool::kStrikeOut},
                                   {CommandId::kStrikeOutSplit, 4, Command::Tool::kStrikeOut}};

// One workspace per row goes through three steps: no selection, a selection, then a picked colour.
// The log is emptied between them, so each expectation covers its own step alone, and the
// selection made in the second step is still there in the third.
TEST(CommentToolCommandsTest, AMarkupCommandMarksTheSelectedTextOrElseTakesItsTool) {
  for (const MarkupCase c : kMarkups) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    workspace.view.calls.clear();
    const auto command = Command::ActionRegistry::Get(c.id);
    ASSERT_TRUE(command);
    // Without a selection the tool becomes current, shown checked.
    Command::ActionRegistry::Run(c.id);
    // Comparing the whole log pins the order as well as the calls: FinishPencil has to come before
    // the tool changes, and nothing else may reach the view.
    EXPECT_EQ(workspace.view.calls, (Calls{"FinishPencil", "SwitchTool on " + std::to_string(c.tool)}));
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_TRUE(command->IsEnabled());
    EXPECT_TRUE(command->IsChecked());
    // With one the text is marked at once and the tool stays as it was.
    workspace.view.calls.clear();
    // Setting the field directly logs nothing, and kEdit is none of the markup tools, so a command
    // that still switched to its own tool would be noticed.
    workspace.view.tool = Command::Tool::kEdit;
    workspace.view.textSelected = true;
    Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(workspace.view.calls, (Calls{"FinishPencil", "ApplyTextMarkup " + std::to_string(c.kind)}));
    EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
    EXPECT_FALSE(command->IsChecked());
    // A colour from the selector is the kind's colour from now on, its top byte dropped.
    workspace.view.calls.clear();
    // The colour travels as an unsigned long parameter, so the command itself is run, not its id.
    // 0xFF123456 must reach the view as 0x123456, logged as 1193046 and followed by the kind.
    command->Run(Command::Params<unsigned long>(0xFF123456ul));
    // An assert, since the next line reads calls[1] and would run past the end of a shorter log.
    ASSERT_GE(workspace.view.calls.size(), 2u);
    EXPECT_EQ(workspace.view.calls[1], "SetMarkupColor " + std::to_string(0x123456) + " " + std::to_string(c.kind));
  }
}

// Each row spoils one condition and leaves the other two as the commands need them, so a command
// that stopped asking for that one would stay enabled and fail its row.
TEST(CommentToolCommandsTest, TheMarkupCommandsAreDisabledWhereNoTextCanBeMarked) {
  struct Case {
    const char* what;
    bool hidden;
    int layout;
    bool loaded;
  };
  const Case cases[] = {
      {"comments hidden", true, PageManager::kContinuous, true},
      {"the flipper", false, PageManager::kFlipper, true},
      {"no document loaded", false, PageManager::kContinuous, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.view.commentsHidden = c.hidden;
    workspace.view.layout = c.layout;
    workspace.document.loaded = c.loaded;
    for (const MarkupCase m : kMarkups) {
      Command::ActionRegistry::Refresh(m.id);
      EXPECT_FALSE(Command::ActionRegistry::Get(m.id)->IsEnabled()) << m.id;
    }
  }
  // Without an active view nothing runs.
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  workspace.CloseView();
  Command::ActionRegistry::Run(CommandId::kHighlight);
  Command::ActionRegistry::Refresh(CommandId::kHighlight);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kHighlight)->IsEnabled());
  EXPECT_TRUE(workspace.view.calls.empty());
}

// The two tools differ on a second press: the note command logs "SwitchTool on 4" again, while the
// pencil logs "SwitchTool off 11" and leaves the edit tool current.
TEST(CommentToolCommandsTest, TheNoteCommandKeepsItsToolAndThePencilToggles) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kSticker);
  Command::ActionRegistry::Run(CommandId::kSticker);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 4", "SwitchTool on 4"}));
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kSticker)->IsChecked());

  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kPencil);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kPencil);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kPencil)->IsChecked());
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kSticker)->IsChecked())
      << "each tool command refreshes the others";
  Command::ActionRegistry::Run(CommandId::kPencil);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
  EXPECT_EQ(workspace.view.calls,
            (Calls{"SwitchTool on 11", "Invalidate", "SwitchTool off 11", "FinishPencil", "Invalidate"}));
  // A picked colour starts drawing and never stops it.
  workspace.view.calls.clear();
  // The pencil keeps the colour's top byte, unlike the markup commands: 0xFF00FF00 arrives whole,
  // as 4278255360. The first run also switches the tool on; the second finds it current and only
  // sets the colour and invalidates the view.
  Command::ActionRegistry::Get(CommandId::kPencilColorButton)->Run(Command::Params<unsigned long>(0xFF00FF00ul));
  Command::ActionRegistry::Get(CommandId::kPencilColorButton)->Run(Command::Params<unsigned long>(0xFF00FF00ul));
  EXPECT_EQ(workspace.view.tool, Command::Tool::kPencil);
  EXPECT_EQ(workspace.view.calls, (Calls{"SetPencilColor " + std::to_string(0xFF00FF00u), "SwitchTool on 11",
                                         "Invalidate", "SetPencilColor " + std::to_string(0xFF00FF00u), "Invalidate"}));
}

// The link tool goes on and off like the pencil, but with no FinishPencil on the way out. The
// stamp command depends on what the frame holds, so it runs once without and once with a chosen
// stamp in the same workspace.
TEST(CommentToolCommandsTest, TheLinkCommandTogglesAndTheStampCommandNeedsAChosenStamp) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kLink);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kLink);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kLink)->IsChecked());
  Command::ActionRegistry::Run(CommandId::kLink);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 8", "Invalidate", "SwitchTool off 8", "Invalidate"}));
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kLink)->IsChecked());

  // The context menu's link goes where the menu opened, twice if asked twice.
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kPopupMenuAddLink);
  Command::ActionRegistry::Run(CommandId::kPopupMenuAddLink);
  EXPECT_EQ(workspace.view.calls, (Calls{"AddLinkAtLastRightClick", "InvalidateAnnotations", "AddLinkAtLastRightClick",
                                         "InvalidateAnnotations"}));

  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kStamp);
  EXPECT_TRUE(workspace.view.calls.empty()) << "nothing chosen in the gallery";
  // The chosen stamp sits in the frame, not in the view, and the command looks it up when run, so
  // setting it between two runs is enough to change the outcome.
  workspace.frame.chosenStamp = std::make_shared<Controls::StampInfoBusiness>(3, L"Draft");
  Command::ActionRegistry::Run(CommandId::kStamp);
  EXPECT_EQ(workspace.view.calls, (Calls{"SwitchTool on 9"}));
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kStamp)->IsChecked());
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kLink)->IsChecked());
}

// The number in each logged call is the comment family, shared by that family's popup and delete
// commands: 1 for highlight, 3 for stamps. Rectangle and ellipse both use 5, so the two shapes
// count as one family.
TEST(CommentToolCommandsTest, PopupAndDeleteCommandsActOnTheirFamilysSelectedComment) {
  struct Case {
    int id;
    const char* call;
    // False for kLinkDelete alone, whose deletion must not be followed by InvalidateAnnotations.
    bool relayout;
  };
  const Case cases[] = {
      {CommandId::kHighlightPopup, "TogglePopup 1", true}, {CommandId::kHighlightDelete, "Delete 1", true},
      {CommandId::kCaretPopup, "TogglePopup 6", true},     {CommandId::kCaretDelete, "Delete 6", true},
      {CommandId::kStickerPopup, "TogglePopup 0", true},   {CommandId::kStickerDelete, "Delete 0", true},
      {CommandId::kLinkDelete, "Delete 2", false},         {CommandId::kStampShowPopup, "TogglePopup 3", true},
      {CommandId::kStampDelete, "Delete 3", true},         {CommandId::kPencilPopup, "TogglePopup 4", true},
      {CommandId::kPencilDelete, "Delete 4", true},        {CommandId::kRectanglePopup, "TogglePopup 5", true},
      {CommandId::kEllipseDelete, "Delete 5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    workspace.view.calls.clear();
    Command::ActionRegistry::Run(c.id);
    Calls expected{c.call};
    if (c.relayout) expected.push_back("InvalidateAnnotations");
    EXPECT_EQ(workspace.view.calls, expected);
    Command::ActionRegistry::Refresh(c.id);
    EXPECT_TRUE(Command::ActionRegistry::Get(c.id)->IsEnabled());
    workspace.view.commentsHidden = true;
    Command::ActionRegistry::Refresh(c.id);
    EXPECT_FALSE(Command::ActionRegistry::Get(c.id)->IsEnabled());
  }
}

TEST(CommentToolCommandsTest, HideCommentsTogglesAndClearsThePropertiesPane) {
  FakeWorkspace workspace;
  workspace.view.calls.clear();
  const auto hide = Command::ActionRegistry::Get(CommandId::kHideComments);
  ASSERT_TRUE(hide);
  Command::ActionRegistry::Run(CommandId::kHideComments);
  EXPECT_TRUE(workspace.view.commentsHidden);
  EXPECT_EQ(workspace.controller.propertiesCleared, 1);
  EXPECT_TRUE(hide->IsChecked());
  // The markup tools it refreshes are disabled while comments are hidden.
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kHighlight)->IsEnabled());
  Command::ActionRegistry::Run(CommandId::kHideComments);
  EXPECT_FALSE(workspace.view.commentsHidden);
  EXPECT_FALSE(hide->IsChecked());
  EXPECT_EQ(workspace.controller.propertiesCleared, 1) << "showing them leaves the pane";
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kHighlight)->IsEnabled());
  // The tab-order tool disables the command itself.
  workspace.view.tool = Command::Tool::kTabOrder;
  // The tool was set on the fake directly, with no command run to announce it, so the refresh is
  // needed before the enabled state can change.
  Command::ActionRegistry::Refresh(CommandId::kHideComments);
  EXPECT_FALSE(hide->IsEnabled());
}

// Shapes that share a tool are told apart by a call made before it: star and braces both take tool
// 30 after different SetShapeKind calls, the arrow and the plain line both take 29 after different
// line endings. Rectangle and ellipse have a tool each and need no such call. All of them log
// SetTool, where the note, pencil, link and stamp commands log SwitchTool.
TEST(CommentToolCommandsTest, AShapeFromThePopupSetsUpItsToolAndAnUnknownIdDrawsAPlainLine) {
  struct Case {
    unsigned id;
    Calls calls;
    int tool;
    int shown;  // what the popup shows afterwards (it starts with the plain line)
    int entry;  // the menu entry checked afterwards
  };
  const Case cases[] = {
      {CommandId::kStar,
       {"SetShapeKind STAR", "SetTool 30"},
       Command::Tool::kShape,
       CommandId::kStar,
       CommandId::kStar},
      {CommandId::kBraces,
       {"SetShapeKind BRACES", "SetTool 30"},
       Command::Tool::kShape,
       CommandId::kBraces,
       CommandId::kBraces},
      {CommandId::kArrow,
       {"SetLineEndings None OpenArrow", "SetTool 29"},
       Command::Tool::kLine,
       CommandId::kArrow,
       CommandId::kArrow},
      {CommandId::kRectangle, {"SetTool 26"}, Command::Tool::kRectangle, CommandId::kRectangle, CommandId::kRectangle},
      {CommandId::kEllipse, {"SetTool 27"}, Command::Tool::kCircle, CommandId::kEllipse, CommandId::kEllipse},
      // No shape of the menu: a plain line, the popup showing what it showed with no entry checked.
      {12345, {"SetLineEndings None None", "SetTool 29"}, Command::Tool::kLine, CommandId::kLine, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    // The entry starts on kLine so that the 0 expected for id 12345 proves the check was cleared;
    // starting from 0, that row would pass without any clearing.
    workspace.frame.shapePopup.checkedEntry = CommandId::kLine;
    workspace.view.calls.clear();
    // A picked shape reaches the one kShapes command as an unsigned int parameter; a run without a
    // parameter is the popup's own button, tried after the loop.
    Command::ActionRegistry::Get(CommandId::kShapes)->Run(Command::Params<unsigned int>(c.id));
    EXPECT_EQ(workspace.view.calls, c.calls);
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_EQ(workspace.frame.shapePopup.shape, c.shown);
    EXPECT_EQ(workspace.frame.shapePopup.checkedEntry, c.entry);
    EXPECT_TRUE(workspace.frame.shapePopup.checked);
    Command::ActionRegistry::Refresh(CommandId::kShapes);
    EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kShapes)->IsChecked());
    // Another tool unchecks the popup.
    Command::ActionRegistry::Run(CommandId::kSticker);
    Command::ActionRegistry::Refresh(CommandId::kShapes);
    EXPECT_FALSE(workspace.frame.shapePopup.checked);
  }
  // The popup's own button: a running shape tool goes off, else the shape it shows comes back.
  FakeWorkspace workspace;
  // The star differs from the plain line the popup starts with, so the restart can be told from a
  // default: star on, button off, button on again with both of the star's calls.
  Command::ActionRegistry::Get(CommandId::kShapes)->Run(Command::Params<unsigned int>(CommandId::kStar));
  Command::ActionRegistry::Run(CommandId::kShapes);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kShapes);
  EXPECT_EQ(workspace.view.calls, (Calls{"SetShapeKind STAR", "SetTool 30"}));
  // Without the popup (hidden mode) nothing changes.
  workspace.frame.hasShapePopup = false;
  workspace.view.tool = Command::Tool::kEdit;
  workspace.view.calls.clear();
  Command::ActionRegistry::Get(CommandId::kShapes)->Run(Command::Params<unsigned int>(CommandId::kRectangle));
  EXPECT_TRUE(workspace.view.calls.empty());
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
}

TEST(CommentToolCommandsTest, TheNewCustomStampEntryRunsTheDialogAndStoresTheStampOnOk) {
  // Declared before the gallery because the storage's two callbacks hold the folder by reference;
  // locals are destroyed in reverse order, so the gallery goes first.
  KeloTest::ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "custom");
  std::filesystem::create_directories(folder.Path() / "dynamic");
  // The last argument takes a task and drops it, so nothing the gallery hands to it ever runs in
  // this test.
  Controls::StampsGalleryManager gallery(
      std::make_unique<Controls::StampStorage>([&] { return folder.Path() / "custom"; },
                                               [&] { return folder.Path() / "dynamic"; }),
      nullptr, [](std::function<void()>) {});
  gallery.SetSelectedStamp(Controls::StampsGalleryManager::kCreateCustom);
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 150 50] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto page = folder.Path() / "page.pdf";
  KeloTest::WriteFile(page, pdf.Bytes());
  // Cancel comes first because both passes share the gallery: it must leave no stamp, so the
  // single one found after OK can only come from the OK pass.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    FakeWorkspace workspace;
    workspace.frame.gallery = &gallery;
    int runs = 0;
    // The fake dialog gets the pointer by reference and fills the stamp in place; its return value
    // says OK or Cancel. On Cancel it returns before the name and document are set.
    workspace.frame.customStampDialog = [&](std::shared_ptr<Controls::StampInfoCustom>& stamp) {
      ++runs;
      EXPECT_EQ(stamp->kind, Controls::StampInfo::kCustom);
      EXPECT_TRUE(stamp->name.empty());
      if (!ok) return false;
      stamp->name = L"Seal";
      auto document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
      EXPECT_TRUE(document->Load(page));
      stamp->document = document;
      return true;
    };
    workspace.view.calls.clear();
    Command::ActionRegistry::Run(CommandId::kStamp);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(workspace.view.calls.empty()) << "the tool stays";
    // A failed assert leaves the whole test, so the line after the loop, which dereferences
    // begin(), is never reached with an empty gallery.
    ASSERT_EQ(gallery.GetCustomStamps().size(), ok ? 1u : 0u);
  }
  EXPECT_EQ(gallery.GetCustomStamps().begin()->second->name, L"Seal");
}

// A file qpdf encrypted, opened with its user password.
class UserDocument : public Core::Document {
 protected:
  // A file that is not encrypted is accepted; for an encrypted one the handler must exist and take
  // "U", the user password given to QpdfEncrypt below. Opening with the owner password instead
  // would lift the restrictions the test depends on.
  bool RequestPassword() override {
    const auto handler = GetPDFFile().GetSecurityHandler();
    return !IsEncrypted() || (handler && handler->AuthenticateUser(L"U"));
  }
};

// Counts the notices and returns at once, so no run waits for somebody to close a dialog.
class CountingPresenter : public Command::PermissionNoticePresenter {
 public:
  int shown = 0;
  void RunModal(Command::PermissionDialog&) override { ++shown; }
};

TEST(CommentToolCommandsOracleTest, AFileThatRefusesCommentsShowsTheNoticeAndKeepsTheTool) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto plain = folder.Path() / "plain.pdf";
  KeloTest::WriteFile(plain, pdf.Bytes());
  // Comments may not be added or changed; the rest of the content may.
  const auto refused = folder.Path() / "refused.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(plain, {"U", "O", "128", "--annotate=n"}, refused));
  UserDocument document;
  ASSERT_TRUE(document.Load(refused));

  struct Case {
    int id;
    bool allowed;
  };
  // Notes, stamps, shapes and ink need the comment right; text markups and links only the right
  // to change the content.
  const Case cases[] = {{CommandId::kSticker, false},     {CommandId::kPencil, false},
                        {CommandId::kArrow, false},       {CommandId::kStickerDelete, false},
                        {CommandId::kStampDelete, false}, {CommandId::kHighlight, true},
                        {CommandId::kLink, true},         {CommandId::kHighlightPopup, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FakeWorkspace workspace;
    CountingPresenter presenter;
    const Command::WorkspacePorts ports{&workspace.application, &workspace.fileOpen, &workspace.localization,
                                        &presenter};
    // The ports point at locals of this pass, so the previous ones must be back before it ends.
    // Keep the checks in between as EXPECT: a failed ASSERT would leave the test with these
    // pointers still installed.
    const Command::WorkspacePorts previous = Command::InstallWorkspacePorts(ports);
    // Only the controller gets the rights of the encrypted file; the workspace keeps its fake
    // document, so this is where the refusals below come from.
    workspace.controller.permissions.Assign(document.GetPDFFile().GetCryptSystem());
    workspace.view.calls.clear();
    if (c.id == CommandId::kArrow)
      Command::ActionRegistry::Get(CommandId::kShapes)->Run(Command::Params<unsigned int>(CommandId::kArrow));
    else
      Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(presenter.shown, c.allowed ? 0 : 1);
    if (c.allowed) {
      EXPECT_FALSE(workspace.view.calls.empty());
    } else {
      EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit) << "the tool stays";
      // The message reads calls[0] only when the check fails, and then the log has at least one
      // entry, so the index is in range.
      EXPECT_TRUE(workspace.view.calls.empty()) << workspace.view.calls[0];
    }
    Command::InstallWorkspacePorts(previous);
  }
}

// Follows a stamp from the selected appearance to the file on disk: the gallery's count and entry
// first, then the file as qpdf reads it, then its pixels as pdftoppm draws them, where that tool
// is present.
TEST(CommentToolCommandsOracleTest, SavingADynamicStampStoresItsAppearanceUnderItsNameAndNothingElse) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "custom");
  std::filesystem::create_directories(folder.Path() / "dynamic");
  Controls::StampsGalleryManager gallery(
      std::make_unique<Controls::StampStorage>([&] { return folder.Path() / "custom"; },
                                               [&] { return folder.Path() / "dynamic"; }),
      nullptr, [](std::function<void()>) {});
  // The view's document, with a form drawing a red 150 x 50 page: the stamp's appearance.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 150 50] /Contents 4 0 R /Resources << >> >>");
  pdf.AddStream(4, "", "1 0 0 rg 0 0 150 50 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  const auto source = folder.Path() / "view.pdf";
  KeloTest::WriteFile(source, pdf.Bytes());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(source));
  // The form is made from the document's own first page, index 0, which gives an appearance of
  // known size and colour. Each row's stamp carries a pointer to the document, so it has to
  // outlive the loop.
  const std::shared_ptr<Core::XObjectForm> appearance = document.CreateFormXObjectFromPage(document, 0);
  ASSERT_TRUE(appearance);

  struct Case {
    const char* what;
    std::wstring name;
    bool dynamic;
    bool enabled;
    bool stored;
  };
  const Case cases[] = {
      {"a named dynamic stamp", L"Paid", true, true, true},
      // Enabled, as any named stamp, but only a dynamic one is saved.
      {"a named custom stamp", L"Seal", false, true, false},
      {"a dynamic stamp without a name", L"", true, false, false},
  };
  // A running total, since the rows share one gallery: 1 after the first row and still 1 after the
  // other two, so a stamp stored wrongly would make it 2.
  std::size_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.frame.gallery = &gallery;
    workspace.view.selectedStamp = Command::ViewCommentsPort::SelectedStamp{c.name, c.dynamic, appearance, &document};
    Command::ActionRegistry::Refresh(CommandId::kStampSaveDynamic);
    EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kStampSaveDynamic)->IsEnabled(), c.enabled);
    // Run even where the command was just found disabled: the dynamic stamp without a name must
    // add nothing to the gallery this way either.
    Command::ActionRegistry::Run(CommandId::kStampSaveDynamic);
    stored += c.stored;
    ASSERT_EQ(gallery.GetDynamicStamps().size(), stored);
    EXPECT_TRUE(gallery.GetCustomStamps().empty());
    if (!c.stored) continue;
    const std::shared_ptr<Controls::StampInfoCustom> saved = gallery.GetDynamicStamps().rbegin()->second;
    EXPECT_EQ(saved->name, c.name);
    EXPECT_EQ(saved->kind, Controls::StampInfo::kDynamic);
    // The stored file is one page of the appearance's size that qpdf reads clean.
    const std::filesystem::path file = Platform::ToPath(saved->filePath);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(KeloTest::QpdfCheck(file));
    const auto box = KeloTest::RunTool("qpdf", {"--show-pages", file.string()});
    EXPECT_NE(box.output.find("page 1"), std::string::npos) << box;
    EXPECT_EQ(box.output.find("page 2"), std::string::npos) << box;
    // pdftoppm draws the stamp's appearance as that page.
    if (!KeloTest::HaveTool("pdftoppm")) continue;
    const auto png = folder.Path() / "stored";
    // At 72 dots per inch one PDF unit is one pixel, so the 150 by 50 page must come out as 150 by
    // 50 pixels. With -singlefile the output is stored.png, with no page number in its name.
    const auto drawn = KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", file.string(), png.string()});
    ASSERT_TRUE(drawn.Succeeded()) << drawn;
    const KeloTest::PageImage page = KeloTest::LoadPageImage(png.string() + ".png");
    ASSERT_EQ(page.width, 150);
    ASSERT_EQ(page.height, 50);
    // The centre pixel: row 25 times 150 plus column 75 is index 3825. The mask drops the top
    // byte, leaving 0xFF0000 for the red fill.
    EXPECT_EQ(page.pixels[25 * 150 + 75] & 0xFFFFFF, 0xFF0000u);
  }
  // Comments hidden: disabled.
  FakeWorkspace workspace;
  workspace.frame.gallery = &gallery;
  // The same stamp as the first row, which was enabled, so the hidden flag alone accounts for the
  // difference.
  workspace.view.selectedStamp = Command::ViewCommentsPort::SelectedStamp{L"Paid", true, appearance, &document};
  workspace.view.commentsHidden = true;
  Command::ActionRegistry::Refresh(CommandId::kStampSaveDynamic);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kStampSaveDynamic)->IsEnabled());
}

}  // namespace
}  // namespace comment_tool_commands_test
