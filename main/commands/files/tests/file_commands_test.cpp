// What the file commands hand to the document, the view and the file-open manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission_dialog.h"
#include "main/command/permissions/permission_notice_presenter.h"
#include "main/command/settings/save_route.h"
#include "main/commands/tests/fake_workspace.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace file_commands_test {
namespace {

using KeloTest::FakeWorkspace;
using KeloTest::ProtectedHandler;
using testing::_;
using testing::Return;

// Runs a command the way a user could, after checking that it is enabled. A failed ASSERT leaves
// this helper without running the command, but does not end the calling test.
void RunEnabled(int id, const Command::ActionParams& params = Command::EmptyParams) {
  Command::ActionRegistry::Refresh(id);
  ASSERT_TRUE(Command::ActionRegistry::Get(id)->IsEnabled()) << id;
  Command::ActionRegistry::RunWith(id, params);
}

TEST(FileCommandsTest, DocumentPropertiesOpenOverALoadedDocumentOnly) {
  FakeWorkspace workspace;
  RunEnabled(CommandId::kDocumentProperties);
  EXPECT_EQ(workspace.document.propertiesShown, 1);
  workspace.document.loaded = false;
  Command::ActionRegistry::Refresh(CommandId::kDocumentProperties);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kDocumentProperties)->IsEnabled());
  // Run even though it is disabled: the count below stays at 1, so the command itself also checks
  // for a loaded document.
  Command::ActionRegistry::Run(CommandId::kDocumentProperties);
  EXPECT_EQ(workspace.document.propertiesShown, 1);
}

TEST(FileCommandsTest, SaveWritesAModifiedDocumentAndRefreshesThePanes) {
  FakeWorkspace workspace;
  // Save is enabled for a modified document only, so RunEnabled would fail without this.
  workspace.document.modified = true;
  RunEnabled(CommandId::kSaveFile);
  EXPECT_EQ(workspace.document.saves, 1);
  EXPECT_EQ(workspace.view.fieldEditingEnded, 1);
  EXPECT_EQ(workspace.view.tabOrderCommits, 1);
  EXPECT_EQ(workspace.frame.searchesStopped, 1);
  EXPECT_EQ(workspace.controller.propertiesCleared, 1);
  EXPECT_EQ(workspace.frame.signaturesAttached, 1);
  EXPECT_EQ(workspace.controller.signaturesRefreshed, 1);
}

TEST(FileCommandsTest, SaveOfADocumentThatForbidsSavingShowsTheNoticeAndDoesNotSave) {
  struct Presenter : Command::PermissionNoticePresenter {
    // Keeps the message of each notice, so the test can check both how many were shown and what
    // they said.
    std::vector<std::wstring> shown;
    bool silence = false;
    void RunModal(Command::PermissionDialog& dialog) override {
      shown.push_back(dialog.GetMessage());
      if (silence) dialog.OnDoNotShowClicked(true);
    }
  } presenter;
  FakeWorkspace workspace;
  // The presenter is a local of this test, so the ports saved here are put back before it ends.
  const Command::WorkspacePorts previous = Command::InstallWorkspacePorts(
      {&workspace.application, &workspace.fileOpen, &workspace.localization, &presenter});
  // None of the bits that allow saving (0x010, 0x040, 0x200, 0x800).
  workspace.controller.permissions.Assign(ProtectedHandler(-4096));
  // Keeps the command enabled, which leaves the permission as the reason that nothing is saved.
  workspace.document.modified = true;
  RunEnabled(CommandId::kSaveFile);
  // The first notice was closed without silencing it, so the second run shows another one, and
  // that one is silenced.
  presenter.silence = true;
  RunEnabled(CommandId::kSaveFile);
  // Silenced: the command stays enabled, refuses without a notice.
  RunEnabled(CommandId::kSaveFile);
  // Three refused runs but two messages: the third run was refused silently.
  EXPECT_EQ(presenter.shown, (std::vector<std::wstring>{L"[IDS_ALLOW_SAVE]", L"[IDS_ALLOW_SAVE]"}));
  EXPECT_EQ(workspace.document.saves, 0);
  // The permission is asked before field editing is ended, so a refused save leaves the view as it
  // was.
  EXPECT_EQ(workspace.view.fieldEditingEnded, 0);
  // The flags of a standard file (0x040 set) allow it.
  workspace.controller.permissions.Assign(ProtectedHandler(-3904));
  RunEnabled(CommandId::kSaveFile);
  EXPECT_EQ(workspace.document.saves, 1);
  Command::InstallWorkspacePorts(previous);
}

TEST(FileCommandsTest, SaveAsPassesThePreselection) {
  struct Case {
    const char* name;
    std::function<void()> run;
    bool preselect;
  };
  // The last case passes an int of 1, which must not be taken for true: the command accepts a bool
  // parameter and nothing else.
  const Case cases[] = {
      {"without parameters", [] { RunEnabled(CommandId::kSaveFileAs); }, false},
      {"with true", [] { RunEnabled(CommandId::kSaveFileAs, Command::Params<bool>(true)); }, true},
      {"with another type", [] { RunEnabled(CommandId::kSaveFileAs, Command::Params<int>(1)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new workspace for each case, so the counts start from zero.
    FakeWorkspace workspace;
    c.run();
    EXPECT_EQ(workspace.document.savesAs, 1);
    EXPECT_EQ(workspace.document.lastPreselect, c.preselect);
    EXPECT_EQ(workspace.document.saves, 0);
  }
}

TEST(FileCommandsTest, CloseEndsFieldEditingAndClosesALoadedDocument) {
  FakeWorkspace workspace;
  RunEnabled(CommandId::kCloseFile);
  EXPECT_EQ(workspace.view.fieldEditingEnded, 1);
  EXPECT_EQ(workspace.document.closes, 1);
  workspace.document.loaded = false;
  // Close stays enabled without a loaded document, but the count remains 1 because there is
  // nothing to close.
  RunEnabled(CommandId::kCloseFile);
  EXPECT_EQ(workspace.document.closes, 1);
}

TEST(FileCommandsTest, OpenOffersPdfWwfComicBooksAndAnyFile) {
  FakeWorkspace workspace;
  Command::FileFilterMap offered;
  // The filters are copied out for the comparison below, and the false answer stands for a dialog
  // that opened nothing.
  EXPECT_CALL(workspace.fileOpen, OpenWithDialog(_)).WillOnce([&](const Command::FileFilterMap& filters) {
    offered = filters;
    return false;
  });
  RunEnabled(CommandId::kOpenFileAlternate);
  EXPECT_EQ(offered,
            (Command::FileFilterMap{
                {1, L"[IDF_PDF]"}, {4096, L"[IDF_WWF]"}, {8192, L"[IDF_COMICBOOK]"}, {16384, L"[IDF_ALL_FILES]"}}));
}

TEST(FileCommandsTest, OpenFromTheWebAsksAgainUntilADocumentOpensOrTheUserCancels) {
  {
    FakeWorkspace workspace;
    // Two addresses fail to open and the third question is cancelled, so there are three questions
    // but two attempts.
    EXPECT_CALL(workspace.fileOpen, AskWebAddress())
        .WillOnce(Return(std::wstring(L"http://a")))
        .WillOnce(Return(std::wstring(L"http://b")))
        .WillOnce(Return(std::nullopt));
    EXPECT_CALL(workspace.fileOpen, OpenFileFromWeb(_)).Times(2).WillRepeatedly(Return(false));
    RunEnabled(CommandId::kOpenFileFromWeb);
  }
  {
    FakeWorkspace workspace;
    // The second attempt succeeds and must end the loop: a third question would break Times(2).
    EXPECT_CALL(workspace.fileOpen, AskWebAddress()).Times(2).WillRepeatedly(Return(std::wstring(L"x")));
    EXPECT_CALL(workspace.fileOpen, OpenFileFromWeb(_)).WillOnce(Return(false)).WillOnce(Return(true));
    RunEnabled(CommandId::kOpenFileFromWeb);
  }
  {
    // Many failed attempts in a row do not grow the stack.
    FakeWorkspace workspace;
    int asked = 0;
    EXPECT_CALL(workspace.fileOpen, AskWebAddress()).WillRepeatedly([&]() -> std::optional<std::wstring> {
      // The first 100000 questions get an address and the next one is cancelled, hence the 100001
      // expected below. Asking again by recursion would nest one call per failed attempt.
      return ++asked <= 100000 ? std::optional<std::wstring>(L"x") : std::nullopt;
    });
    EXPECT_CALL(workspace.fileOpen, OpenFileFromWeb(_)).WillRepeatedly(Return(false));
    RunEnabled(CommandId::kOpenFileFromWeb);
    EXPECT_EQ(asked, 100001);
  }
}

TEST(FileCommandsTest, NewAndItsTwoIdsCreateADocument) {
  FakeWorkspace workspace;
  RunEnabled(CommandId::kNewFile);
  // Both ids lead to the same counter, which therefore reaches 2.
  RunEnabled(CommandId::kNewFileMenu);
  EXPECT_EQ(workspace.application.newDocuments, 2);
  RunEnabled(CommandId::kNewFileFromTemplate);
  EXPECT_EQ(workspace.application.templates, 1);
  RunEnabled(CommandId::kPrintOptions);
  EXPECT_EQ(workspace.application.printSetups, 1);
}

TEST(SaveRouteTest, NewAndReadOnlyFilesSaveThroughSaveAs) {
  KeloTest::ScratchFolder folder;
  const auto writable = folder / "writable.pdf";
  const auto readOnly = folder / "read-only.pdf";
  KeloTest::WriteFile(writable, "x");
  KeloTest::WriteFile(readOnly, "x");
  using std::filesystem::perms;
  // Replaces the permissions with read ones alone, after the file has been written, since it could
  // not be written normally afterwards.
  std::filesystem::permissions(readOnly, perms::owner_read | perms::group_read | perms::others_read);
  struct Case {
    const char* name;
    std::filesystem::path file;
    Command::SaveRoute route;
  };
  // Saving in place needs an existing, writable file. An empty path, a missing file and a folder
  // each fail that in their own way, and the two real files differ in their permissions alone.
  const Case cases[] = {
      {"a new document", {}, Command::SaveRoute::kSaveAs},
      {"a file that is gone", folder / "gone.pdf", Command::SaveRoute::kSaveAs},
      {"a folder", folder.Path(), Command::SaveRoute::kSaveAs},
      {"a read-only file", readOnly, Command::SaveRoute::kSaveAs},
      {"a writable file", writable, Command::SaveRoute::kInPlace},
  };
  for (const Case& c : cases) EXPECT_EQ(Command::ChooseSaveRoute(c.file), c.route) << c.name;
}

}  // namespace
}  // namespace file_commands_test
