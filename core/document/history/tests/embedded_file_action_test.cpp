// Adding and removing an attachment as undoable steps: each way and back gives the attachments
// they had, the same file specification comes back, and a save after undo and redo writes what
// pdfdetach then lists.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/document/files/embedded_file_manager.h"
#include "core/document/files/tests/attachment_fixture.h"
#include "core/document/history/embedded_file_action.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace embedded_file_action_test {
namespace {

class EmbeddedFileActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(scratch_ / "in.pdf", AttachmentFixture::DocumentBytes());
    KeloTest::WriteFile(scratch_ / "notes.txt", "added notes\n");
    ASSERT_TRUE(document_.Load(scratch_ / "in.pdf"));
    manager_ = document_.GetEmbeddedFileManager();
    ASSERT_NE(manager_, nullptr);
  }

  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names = manager_->GetNames();
    std::sort(names.begin(), names.end());
    return names;
  }

  KeloTest::ScratchFolder scratch_;
  KeloTest::OpenDocument document_;
  EmbeddedFileManager* manager_ = nullptr;
};

TEST_F(EmbeddedFileActionTest, EachWayAndBackGivesTheAttachmentsThatWereThere) {
  const std::vector<std::wstring> original = {L"a.txt", L"zz"};
  const std::vector<std::wstring> added = {L"a.txt", L"notes", L"zz"};
  const std::vector<std::wstring> removed = {L"zz"};
  auto attachment = manager_->CreateAttachment(scratch_ / "notes.txt");
  const auto first = manager_->Find(L"a.txt");
  EmbeddedFileAction add(*manager_, L"notes", attachment);
  EmbeddedFileAction remove(*manager_, L"a.txt");
  EXPECT_EQ(add.GetRevertLocation().page, ActionLocation::kNoPage);
  EXPECT_FALSE(remove.GetApplyLocation().HasPoint());

  for (int round = 0; round < 2; ++round) {
    add.Apply(&document_);
    EXPECT_EQ(Names(), added);
    EXPECT_EQ(manager_->Find(L"notes"), attachment);
    EXPECT_EQ(add.GetHeld(), nullptr);
    add.Revert(&document_);
    EXPECT_EQ(Names(), original);
    EXPECT_EQ(add.GetHeld(), attachment);

    remove.Apply(&document_);
    EXPECT_EQ(Names(), removed);
    EXPECT_EQ(remove.GetHeld(), first);
    remove.Revert(&document_);
    EXPECT_EQ(Names(), original);
    EXPECT_EQ(manager_->Find(L"a.txt"), first);
  }

  // Removing a name that is not there holds nothing, so undo adds nothing.
  EmbeddedFileAction absent(*manager_, L"none");
  absent.Apply(&document_);
  absent.Revert(&document_);
  EXPECT_EQ(Names(), original);
}

class EmbeddedFileActionOracleTest : public EmbeddedFileActionTest {};

TEST_F(EmbeddedFileActionOracleTest, TheSavedFileListsTheAttachmentsAfterUndoAndRedo) {
  KELO_REQUIRE_TOOL("pdfdetach");
  EmbeddedFileAction add(*manager_, L"notes", manager_->CreateAttachment(scratch_ / "notes.txt"));
  EmbeddedFileAction remove(*manager_, L"zz");
  add.Apply(&document_);
  remove.Apply(&document_);
  add.Revert(&document_);
  add.Apply(&document_);
  SaveContext context;
  const auto saved = scratch_ / "saved.pdf";
  ASSERT_EQ(document_.SaveTo(saved, false, context), Document::kSaved) << document_.GetLastSaveError();
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfdetach", {"-list", saved.string()});
  ASSERT_TRUE(list.Succeeded()) << list;
  EXPECT_NE(list.output.find("2 embedded files"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("a.txt"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("notes.txt"), std::string::npos) << list.output;
}

}  // namespace
}  // namespace embedded_file_action_test
}  // namespace Core
