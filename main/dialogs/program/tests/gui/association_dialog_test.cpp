// The default-application prompt over a user and a system of their own: what it asks, what xdg-mime
// reads as the PDF handler after Yes, what the helper is asked, and what the box stores.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/dialogs/program/association_dialog.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace association_dialog_test {
namespace {

namespace fs = std::filesystem;
using Dialogs::AssociationDialog;
namespace Result = Platform::Ui::DialogResult;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Private XDG folders with this program's and another viewer's desktop entries, the other viewer
// the user's choice for PDF files, and no desktop environment: xdg-mime answers from these alone.
class AssociationDialogOracleTest : public testing::Test {
 protected:
  AssociationDialogOracleTest()
      : config_("XDG_CONFIG_HOME", (root_.Path() / "config").string()),
        data_("XDG_DATA_HOME", (root_.Path() / "data").string()),
        configDirs_("XDG_CONFIG_DIRS", (root_.Path() / "etc").string()),
        dataDirs_("XDG_DATA_DIRS", (root_.Path() / "share").string()),
        desktop_("XDG_CURRENT_DESKTOP", ""),
        session_("DESKTOP_SESSION", "") {
    WriteFile(root_.Path() / "share/mime/globs2", "50:application/pdf:*.pdf\n50:application/x-wwf:*.wwf\n");
    for (const char* entry : {"Kelo-PDF-5.desktop", "Kelo-PDF-5.WWF.desktop", "viewer.desktop"}) {
      WriteFile(root_.Path() / "data/applications" / entry,
                std::string("[Desktop Entry]\nType=Application\nName=") + entry + "\nExec=true %f\n");
    }
    WriteFile(root_.Path() / "config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n");
  }

  static std::string XdgDefault() {
    const KeloTest::ToolResult result = KeloTest::RunTool("xdg-mime", {"query", "default", "application/pdf"});
    std::string out = result.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  struct Run {
    int result;
    std::vector<Common::Aidwarden::PreviewerSwitcherContext> requests;
  };
  // The prompt with `act` as the user.
  Run Prompt(const std::function<void(Platform::Ui::Dialog&)>& act) {
    Run run;
    KeloTest::ScriptedResponder responder;
    responder.Dialog(act);
    AssociationDialog dialog(
        [&](const Common::Aidwarden::PreviewerSwitcherContext& request) { run.requests.push_back(request); });
    run.result = dialog.DoModal();
    EXPECT_EQ(responder.Remaining(), 0u);
    return run;
  }

  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder root_{"kelo-default-app-"};
  KeloTest::ScopedEnv config_, data_, configDirs_, dataDirs_, desktop_, session_;
};

TEST_F(AssociationDialogOracleTest, YesMakesTheProgramTheHandlerAndThenGivesItBack) {
  if (KeloTest::RunTool("xdg-mime", {"--version"}).missing) GTEST_SKIP() << "xdg-mime is not installed";
  ASSERT_EQ(XdgDefault(), "viewer.desktop");
  Run first = Prompt([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Make Default");
    EXPECT_EQ(d.ItemText(AssociationDialog::kMessage),
              L"Would you like to set Kelo PDF 5 as your default application for viewing PDF files?");
    EXPECT_EQ(d.ItemText(AssociationDialog::kYes), L"Yes");
    EXPECT_EQ(d.ItemText(AssociationDialog::kNo), L"No");
    EXPECT_EQ(d.DefaultItem(), AssociationDialog::kNo) << "Enter changes nothing";
    EXPECT_TRUE(d.IsChecked(AssociationDialog::kDontShow)) << "nothing stored: the box starts ticked";
    d.Click(AssociationDialog::kYes);
  });
  EXPECT_EQ(first.result, Result::Ok);
  EXPECT_EQ(XdgDefault(), "Kelo-PDF-5.desktop");
  ASSERT_EQ(first.requests.size(), 1u);
  EXPECT_TRUE(first.requests[0].mozillaPreviewer && first.requests[0].internetExplorerPreviewer &&
              first.requests[0].outlookPreviewer);
  EXPECT_FALSE(Common::Settings::ReadShowAssociationDialog());

  Run second = Prompt([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(AssociationDialog::kMessage),
              L"Kelo PDF 5 is your default application for viewing PDF files. Would you like to remove this "
              L"association and restore the previous one?");
    EXPECT_TRUE(d.IsChecked(AssociationDialog::kDontShow)) << "a stored false ticks the box";
    d.Click(AssociationDialog::kDontShow);
    d.Click(AssociationDialog::kYes);
  });
  EXPECT_EQ(second.result, Result::Ok);
  EXPECT_EQ(XdgDefault(), "viewer.desktop") << "the previous handler is back";
  ASSERT_EQ(second.requests.size(), 1u);
  EXPECT_FALSE(second.requests[0].mozillaPreviewer || second.requests[0].internetExplorerPreviewer ||
               second.requests[0].outlookPreviewer);
  EXPECT_TRUE(Common::Settings::ReadShowAssociationDialog()) << "the box cleared, then Yes";
}

TEST_F(AssociationDialogOracleTest, TheMakeDefaultCommandAsksAndThenShowsTheNewHandler) {
  if (KeloTest::RunTool("xdg-mime", {"--version"}).missing) GTEST_SKIP() << "xdg-mime is not installed";
  KeloTest::FakeWorkspace workspace;
  const auto action = Command::ActionRegistry::Get(CommandId::kDefault);
  ASSERT_NE(action, nullptr);
  Command::ActionRegistry::Refresh(CommandId::kDefault);
  EXPECT_TRUE(action->IsEnabled());
  EXPECT_FALSE(action->IsChecked());
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    KeloTest::ScriptedResponder responder;
    bool prompt = false;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      prompt = dynamic_cast<AssociationDialog*>(&d) != nullptr;
      d.Click(yes ? AssociationDialog::kYes : AssociationDialog::kNo);
    });
    Command::ActionRegistry::Run(CommandId::kDefault);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_TRUE(prompt);
    EXPECT_EQ(XdgDefault(), yes ? "Kelo-PDF-5.desktop" : "viewer.desktop");
    EXPECT_EQ(action->IsChecked(), yes);
  }
}

TEST_F(AssociationDialogOracleTest, NoAndClosingChangeNothingButTheBoxesValue) {
  if (KeloTest::RunTool("xdg-mime", {"--version"}).missing) GTEST_SKIP() << "xdg-mime is not installed";
  const struct {
    const char* what;
    std::optional<bool> stored;  // ShowAssociationDialog before; none: nothing stored
    bool tick;  // click the box once
    int close;  // No, or Cancel as Esc and the close box give
    bool storedAfter;
  } cases[] = {
      {"nothing stored: the box starts ticked, No remembers", std::nullopt, false, AssociationDialog::kNo, false},
      {"box cleared, No", std::nullopt, true, AssociationDialog::kNo, true},
      {"a stored false ticks the box; cleared, then closed", false, true, Result::Cancel, true},
      {"a stored true clears the box; No", true, false, AssociationDialog::kNo, true},
      {"closed without a click writes nothing", false, false, Result::Cancel, false},
      {"nothing stored, closed: the prompt comes again", std::nullopt, false, Result::Cancel, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::TempStoreHome home;
    if (c.stored) Common::Settings::WriteShowAssociationDialog(*c.stored);
    Run run = Prompt([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.IsChecked(AssociationDialog::kDontShow), c.stored != true);
      if (c.tick) d.Click(AssociationDialog::kDontShow);
      if (c.close == Result::Cancel) {
        d.PostClose(Result::Cancel);
      } else {
        d.Click(c.close);
      }
    });
    EXPECT_EQ(run.result, Result::Cancel);
    EXPECT_TRUE(run.requests.empty());
    EXPECT_EQ(XdgDefault(), "viewer.desktop");
    EXPECT_EQ(Common::Settings::ReadShowAssociationDialog(), c.storedAfter);
  }
}

}  // namespace
}  // namespace association_dialog_test
