// What the create and convert commands hand to the file-open manager, the document and the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "main/commands/tests/fake_workspace.h"

namespace create_convert_commands_test {
namespace {

using KeloTest::FakeWorkspace;
using testing::_;

// The state is read after a refresh, so it reflects what the test has just set in the workspace.
bool EnabledAfterRefresh(int id) {
  Command::ActionRegistry::Refresh(id);
  return Command::ActionRegistry::Get(id)->IsEnabled();
}

// Runs the command and returns the filters it gave to the open dialog. The mocked dialog answers
// false, as if nothing was opened, and WillOnce fails the test unless the dialog is asked for
// exactly once.
Command::FileFilterMap Offered(FakeWorkspace& workspace, int id) {
  Command::FileFilterMap offered;
  EXPECT_CALL(workspace.fileOpen, OpenWithDialog(_)).WillOnce([&](const Command::FileFilterMap& filters) {
    offered = filters;
    return false;
  });
  Command::ActionRegistry::Refresh(id);
  EXPECT_TRUE(Command::ActionRegistry::Get(id)->IsEnabled()) << id;
  Command::ActionRegistry::Run(id);
  return offered;
}

TEST(CreateCommandsTest, TheOfficeKindsAreOfferedAndShownOnlyWhileTheSuiteConvertsThem) {
  // The nine filters expected whatever the suite can convert. Keys 4, 8 and 16 are left out here
  // and added per case.
  const Command::FileFilterMap common{
      {0, L"[IDF_ALL_SUPPORTED]"}, {64, L"[IDF_PNG]"},         {128, L"[IDF_JPEG]"},
      {256, L"[IDF_GIF]"},         {512, L"[IDF_BITMAP]"},     {1024, L"[IDF_TIFF]"},
      {2048, L"[IDF_TEXT]"},       {8192, L"[IDF_COMICBOOK]"}, {16384, L"[IDF_ALL_FILES]"}};
  struct Case {
    bool word, excel, powerPoint;
  };
  // Word alone, and then the other two without it, show that the Word filter depends on its own
  // flag. The cases expect 9, 10, 11 and 12 filters in turn.
  for (const Case c :
       {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.word << c.excel << c.powerPoint);
    FakeWorkspace workspace;
    workspace.application.word = c.word;
    workspace.application.excel = c.excel;
    workspace.application.powerPoint = c.powerPoint;
    Command::FileFilterMap expected = common;
    if (c.word) expected[4] = L"[IDF_MSW]";
    if (c.excel) expected[8] = L"[IDF_MSE]";
    if (c.powerPoint) expected[16] = L"[IDF_MSPP]";
    EXPECT_EQ(Offered(workspace, CommandId::kImport), expected);

    const struct {
      int id;
      bool available;
      int kind;
      const wchar_t* label;
    } office[] = {{CommandId::kImportWord, c.word, 4, L"[IDF_MSW]"},
                  {CommandId::kImportExcel, c.excel, 8, L"[IDF_MSE]"},
                  {CommandId::kImportPowerpoint, c.powerPoint, 16, L"[IDF_MSPP]"}};
    // Each office kind also has its own command, which must be hidden as well as disabled when its
    // converter is absent, and must offer a single filter when it is present.
    for (const auto& command : office) {
      Command::ActionRegistry::Refresh(command.id);
      EXPECT_EQ(Command::ActionRegistry::Get(command.id)->IsEnabled(), command.available) << command.id;
      EXPECT_EQ(Command::ActionRegistry::Get(command.id)->IsVisible(), command.available) << command.id;
      if (command.available) {
        // This adds another expectation to the same mock. gMock tries the newest first, so those
        // already used up by earlier calls do not get in the way.
        EXPECT_EQ(Offered(workspace, command.id), (Command::FileFilterMap{{command.kind, command.label}}));
      }
    }
  }
}

TEST(CreateCommandsTest, WithoutAMainFrameNothingIsCreated) {
  FakeWorkspace workspace;
  // Word and the clipboard are made available so that the missing frame is the one reason left for
  // the commands to be disabled.
  workspace.application.word = workspace.application.pastable = true;
  workspace.application.frame = nullptr;
  for (const int id : {CommandId::kImport, CommandId::kImportWord, CommandId::kImportClipboardToPdf})
    EXPECT_FALSE(EnabledAfterRefresh(id)) << id;
  // The command is run although it was just found disabled, so the mock catches a dialog opened
  // regardless of that state.
  EXPECT_CALL(workspace.fileOpen, OpenWithDialog(_)).Times(0);
  Command::ActionRegistry::RunWith(CommandId::kImportWord, Command::EmptyParams);
}

TEST(CreateCommandsTest, TheClipboardMakesANewDocumentAndPastesIntoItsView) {
  FakeWorkspace workspace;
  // With nothing to paste the command is disabled; the same workspace then enables it by changing
  // that one flag.
  EXPECT_FALSE(EnabledAfterRefresh(CommandId::kImportClipboardToPdf));
  workspace.application.pastable = true;
  ASSERT_TRUE(EnabledAfterRefresh(CommandId::kImportClipboardToPdf));
  Command::ActionRegistry::Run(CommandId::kImportClipboardToPdf);
  EXPECT_EQ(workspace.application.newDocuments, 1);
  // Counts this call alone, so other calls recorded by the view do not matter.
  EXPECT_EQ(std::count(workspace.view.calls.begin(), workspace.view.calls.end(), "PasteFromClipboard"), 1);
  // Save follows it.
  const auto& dependents = Command::ActionRegistry::Get(CommandId::kImportClipboardToPdf)->GetDependents();
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(dependents.size(), 1u);
  EXPECT_EQ(dependents[0]->second, Command::ActionRegistry::Get(CommandId::kSaveFile));
}

constexpr struct {
  int id;
  unsigned kind;
  // The word the fake document puts at the start of its record for this command. Both conversion
  // tests walk this table.
  const char* conversion;
} kConversions[] = {{CommandId::kConvertToMSWord, Command::Permission::kConvertToWord, "Word"},
                    {CommandId::kConvertToMSExcel, Command::Permission::kConvertToExcel, "Excel"},
                    {CommandId::kConvertToHtml, Command::Permission::kConvertToHtml, "Html"},
                    {CommandId::kConvertToTxt, Command::Permission::kConvertToTxt, "Txt"},
                    {CommandId::kExportImage, Command::Permission::kConvertToImage, "Images"}};

TEST(ConvertCommandsTest, TheViewsPageIsHandedOverCountedFromZero) {
  for (const auto& command : kConversions) {
    SCOPED_TRACE(command.id);
    FakeWorkspace workspace;
    // The view counts pages from one: page 4 must reach the document as 3.
    workspace.view.page = 4;
    ASSERT_TRUE(EnabledAfterRefresh(command.id));
    Command::ActionRegistry::Run(command.id);
    // Whether the dialog ended with OK or Cancel, nothing else happens.
    workspace.document.convertOk = false;
    Command::ActionRegistry::Run(command.id);
    // An empty target: the dialog proposes one.
    const std::string expected = std::string(command.conversion) + "  3";
    // Two equal records: the cancelled run is handed over just like the accepted one. Each has two
    // spaces before the 3, as the target between them is empty.
    EXPECT_EQ(workspace.document.conversions, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(workspace.document.saves + workspace.document.savesAs, 0);
  }
}

// Three separate workspaces per command: one where the command is disabled, one where it runs
// without effect, and one where the permission stops it.
TEST(ConvertCommandsTest, NoConversionForAWwfDocumentAnUnloadedOneOrARefusedKind) {
  for (const auto& command : kConversions) {
    SCOPED_TRACE(command.id);
    {
      FakeWorkspace workspace;
      workspace.document.wwf = true;
      EXPECT_FALSE(EnabledAfterRefresh(command.id));
      workspace.CloseView();
      // The document is no longer a wwf one, so this second check rests on the closed view alone.
      workspace.document.wwf = false;
      EXPECT_FALSE(EnabledAfterRefresh(command.id));
    }
    {
      FakeWorkspace workspace;
      workspace.document.loaded = false;
      // Run without asking whether the command is enabled: what matters here is that no conversion
      // reaches the unloaded document.
      Command::ActionRegistry::Run(command.id);
      EXPECT_TRUE(workspace.document.conversions.empty());
    }
    {
      FakeWorkspace workspace;
      struct Presenter : Command::PermissionNoticePresenter {
        int shown = 0;
        void RunModal(Command::PermissionDialog& dialog) override {
          ++shown;
          // The first notice is silenced at once, which the last check of this block relies on.
          dialog.OnDoNotShowClicked(true);
        }
      } presenter;
      // Puts the counting presenter in place of the workspace's own. The previous ports are
      // restored at the end of the block, because the presenter is a local and must not stay
      // installed after it is gone.
      const Command::WorkspacePorts previous = Command::InstallWorkspacePorts(
          {&workspace.application, &workspace.fileOpen, &workspace.localization, &presenter});
      // No permission bit at all: every conversion is refused.
      workspace.controller.permissions.Assign(KeloTest::ProtectedHandler(-4096));
      // Missing permission does not disable the command beforehand; the refusal comes when it is
      // run.
      ASSERT_TRUE(EnabledAfterRefresh(command.id));
      Command::ActionRegistry::Run(command.id);
      EXPECT_TRUE(workspace.document.conversions.empty());
      EXPECT_EQ(presenter.shown, 1);
      // The notice silenced for the kind, the command is no longer offered.
      EXPECT_FALSE(EnabledAfterRefresh(command.id));
      Command::InstallWorkspacePorts(previous);
    }
  }
}

}  // namespace
}  // namespace create_convert_commands_test
