// The attachments pane of an opened document in the program: the Attachments command (2400)
// brings pane 4 up with the document's attachments and takes it away again.

#include <gtest/gtest.h>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/attachments/attachment_pane_view.h"
#include "main/panes/lists/pane_manager.h"
#include "platform/ui/window.h"
#include "testing/samples.h"

namespace program_attachments_pane_test {
namespace {

TEST(ProgramAttachmentsPaneOracleTest, TheAttachmentsCommandTogglesPaneFourWithTheDocumentsRows) {
  const auto sample = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  // Refreshed first, so that the check below reads the command's state with the document open.
  Command::ActionRegistry::Refresh(CommandId::kAttachment);
  ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kAttachment)->IsEnabled());
  Command::ActionRegistry::Run(CommandId::kAttachment);
  // The cast gives null for a missing view as well as for one of another type, so the one
  // assertion covers both.
  auto pane = std::dynamic_pointer_cast<Panes::AttachmentPaneView>(program.controller->GetAttachmentView());
  ASSERT_NE(pane, nullptr);
  // Fatal on a timeout, because the row and button checks below are about a pane that is showing.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane->IsVisible(); }));
  // One row for each of the sample's two attachments.
  EXPECT_EQ(pane->Report().RowCount(), 2);
  EXPECT_TRUE(pane->IsItemEnabled(Panes::AttachmentPaneView::kSave));
  // The same command again, now with the pane up, must hide it; the shared pointer held here keeps
  // the view alive to be asked.
  Command::ActionRegistry::Run(CommandId::kAttachment);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !pane->IsVisible(); }));
}

}  // namespace
}  // namespace program_attachments_pane_test
