// Reduce File Size from the ribbon and from the Save As dialog's settings button: which OK button
// the dialog shows and whether Save As follows with the optimised type chosen.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/pdf_core.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/dialogs/save/optimized_save_dialog.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace optimized_save_action_test {
namespace {

namespace Result = Platform::Ui::DialogResult;

// Runs the command once per row and checks the dialog, the Save As count and the settings file. A
// row with `fromSaveAs` true gets "OK" as its button text and must never lead to Save As, even
// when OK is pressed.
TEST(OptimizedSaveActionTest, OkGoesOnToSaveAsOnlyFromTheRibbon) {
  struct Case {
    const char* what;
    bool fromSaveAs;  // run with Params<bool> false
    int press;
    const wchar_t* okText;
    int savesAs;
  };
  const Case cases[] = {
      {"ribbon, OK: Save As with the optimised type", false, Result::Ok, L"Save As", 1},
      {"ribbon, Cancel", false, Result::Cancel, L"Save As", 0},
      {"settings button, OK: back to the file dialog", true, Result::Ok, L"OK", 0},
  };
  // A copy, not a reference, so the values put back after the loop are those from before the first
  // case.
  const Core::OptimizedSaveSettings saved = Core::OptimizedSaveManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScratchFolder data("kelo-reduce-command-");
    // A fresh data folder per case: the first row's OK leaves a settings file that would otherwise
    // make the Cancel row's check fail.
    KeloTest::ScopedEnv home("XDG_DATA_HOME", data.Path().string());
    KeloTest::FakeWorkspace workspace;
    Command::ActionRegistry::Refresh(CommandId::kOptimizedSave);
    ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kOptimizedSave)->IsEnabled());
    KeloTest::ScriptedResponder responder;
    // Queued before the command runs, since the dialog is answered while the command is still
    // executing.
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Reduce File Size");
      EXPECT_EQ(d.ItemText(Result::Ok), c.okText);
      d.Click(c.press);
    });
    if (c.fromSaveAs) {
      Command::ActionRegistry::RunWith(CommandId::kOptimizedSave, Command::Params<bool>(false));
    } else {
      Command::ActionRegistry::Run(CommandId::kOptimizedSave);
    }
    // Proves the dialog was really shown; without it the expectations inside the lambda could be
    // skipped unnoticed.
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(workspace.document.savesAs, c.savesAs);
    if (c.savesAs) {
      EXPECT_TRUE(workspace.document.lastPreselect) << "the optimised type is chosen";
    }
    // The settings are stored on OK from either entry, so rows one and three expect the file and
    // the Cancel row expects none.
    EXPECT_EQ(std::filesystem::exists(Core::PDFCore::GetOptimizationSettingsFolder() / "DialogSettings.xml"),
              c.press == Result::Ok);
  }
  Core::OptimizedSaveManager::Instance().ImageSettings = saved.ImageSettings;
  Core::OptimizedSaveManager::Instance().MetadataSettings = saved.MetadataSettings;
}

// Checks the two reasons one at a time: `wwf` is cleared before the view closes, so the second
// refusal can come only from the missing view.
TEST(OptimizedSaveActionTest, DisabledWithoutADocumentViewOrForAFormTemplate) {
  KeloTest::FakeWorkspace workspace;
  workspace.document.wwf = true;
  Command::ActionRegistry::Refresh(CommandId::kOptimizedSave);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kOptimizedSave)->IsEnabled());
  workspace.document.wwf = false;
  workspace.CloseView();
  Command::ActionRegistry::Refresh(CommandId::kOptimizedSave);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kOptimizedSave)->IsEnabled());
}

}  // namespace
}  // namespace optimized_save_action_test
