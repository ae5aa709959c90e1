// The handler's own rules, with a starter that records what it would start: which selections it
// takes, the menu it fills, the commands it runs and the texts it refuses.

#include "addins/shellpop/pdf_shellpop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace pdf_shellpop_test {
namespace {

namespace fs = std::filesystem;
namespace Keys = Common::Settings::Keys;
using Shellpop::CPDFShellpop;

struct Started {
  fs::path program;
  std::vector<std::string> arguments;
};

class RecordingMenu final : public Shellpop::IMenu {
 public:
  void InsertSeparator(unsigned position, unsigned commandId) override {
    items.push_back({position, commandId, "-", ""});
  }
  void InsertItem(unsigned position, unsigned commandId, std::string_view text) override {
    items.push_back({position, commandId, std::string(text), ""});
  }
  void SetItemIcon(unsigned position, std::string_view iconName) override {
    for (auto& item : items)
      if (item.position == position) item.icon = iconName;
  }
  struct Item {
    unsigned position, commandId;
    std::string text, icon;
  };
  std::vector<Item> items;
};

class PdfShellpopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An installed workspace program: any runnable file will do, the starter only records it.
    fs::create_directory(folder_ / "install");
    KeloTest::WriteFile(folder_ / "install" / "kelo-pdf-5", "#!/bin/sh\n");
    fs::permissions(folder_ / "install" / "kelo-pdf-5", fs::perms::owner_all);
    Settings()->SetString(Keys::InstallFolder, Platform::FromPath(folder_ / "install"));
  }
  static std::shared_ptr<Common::Settings::ISettingsRoot> Settings() {
    return Common::Settings::GetRoot(Keys::SettingsPath);
  }
  // The handler installed in folder_/programs, which holds no workspace program unless a test
  // puts one there.
  CPDFShellpop Handler() {
    return CPDFShellpop(
        [this](const fs::path& program, const std::vector<std::string>& arguments) {
          started_.push_back({program, arguments});
          return true;
        },
        folder_ / "programs");
  }

  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder folder_{"kelo_shellpop_"};
  std::vector<Started> started_;
};

TEST_F(PdfShellpopTest, TheFirstFileCountsAndAPdfOrANameWithoutExtensionIsRefused) {
  const struct {
    std::vector<fs::path> files;
    bool taken;
  } cases[] = {
      {{"/docs/report.PDF"}, false},
      {{"/docs/report.pdf"}, false},
      {{"/docs/report.Pdf"}, false},
      {{"/docs/report.pdfx"}, true},
      {{"/docs/README"}, false},
      {{"/docs/notes."}, true},
      // The dot of a folder's name is no extension of the file.
      {{"/docs/v1.2/README"}, false},
      // A name that is all extension has one.
      {{"/docs/.profile"}, true},
      {{"/docs/a.docx", "/docs/b.pdf"}, true},
      {{"/docs/b.pdf", "/docs/a.docx"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.empty() ? std::string("(none)") : c.files.front().string());
    CPDFShellpop handler = Handler();
    EXPECT_EQ(handler.Initialize(c.files), c.taken ? Shellpop::kOk : Shellpop::kInvalidArgument);
    if (!c.files.empty()) {
      EXPECT_EQ(handler.SelectedFile(), c.files.front());
    }
  }
}

TEST_F(PdfShellpopTest, TheExtensionIsLowerCasedForAsciiLettersOnly) {
  EXPECT_EQ(Shellpop::LowerCaseExtension("/a/Report.DocX"), ".docx");
  // "É" is no ASCII letter: it stays as it is, so ".PDÉ" is not ".pdé".
  EXPECT_EQ(Shellpop::LowerCaseExtension("/a/b.PD\xC3\x89"), ".pd\xC3\x89");
  EXPECT_EQ(Shellpop::LowerCaseExtension("/a.b/c"), "");
}

TEST_F(PdfShellpopTest, TheMenuGetsFourItemsUnlessOnlyTheDefaultIsWanted) {
  CPDFShellpop handler = Handler();
  ASSERT_EQ(handler.Initialize({"/docs/a.docx"}), Shellpop::kOk);
  RecordingMenu none;
  const Shellpop::ShellResult empty = handler.QueryContextMenu(none, 3, 100, 200, Shellpop::kMenuDefaultOnly | 0x10);
  EXPECT_TRUE(Shellpop::Succeeded(empty));
  EXPECT_EQ(Shellpop::CodeOf(empty), 0);
  EXPECT_TRUE(none.items.empty());

  RecordingMenu menu;
  // The last command id is not consulted: four ids are used even where the host offers fewer.
  const Shellpop::ShellResult filled = handler.QueryContextMenu(menu, 3, 100, 101, 0x10);
  EXPECT_TRUE(Shellpop::Succeeded(filled));
  EXPECT_EQ(Shellpop::CodeOf(filled), 4);
  ASSERT_EQ(menu.items.size(), 4u);
  const RecordingMenu::Item expected[] = {{3, 100, "-", ""},
                                          {4, 101, "Convert to PDF", "kelo-pdf-5-convert"},
                                          {5, 102, "Convert to PDF and Email", "kelo-pdf-5-convert-mail"},
                                          {6, 103, "-", ""}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(menu.items[i].position, expected[i].position);
    EXPECT_EQ(menu.items[i].commandId, expected[i].commandId);
    EXPECT_EQ(menu.items[i].text, expected[i].text);
    EXPECT_EQ(menu.items[i].icon, expected[i].icon);
  }
}

TEST_F(PdfShellpopTest, SeparatorsStartNothingAndVerbsByNameAreRefused) {
  CPDFShellpop handler = Handler();
  ASSERT_EQ(handler.Initialize({"/docs/a.docx"}), Shellpop::kOk);
  EXPECT_EQ(handler.InvokeCommand({0u}), Shellpop::kOk);
  EXPECT_EQ(handler.InvokeCommand({3u}), Shellpop::kOk);
  EXPECT_EQ(handler.InvokeCommand({std::string("open")}), Shellpop::kInvalidArgument);
  EXPECT_EQ(handler.InvokeCommand({std::string("")}), Shellpop::kInvalidArgument);
  EXPECT_TRUE(started_.empty());
  EXPECT_THROW(Settings()->GetUInt(Keys::SendMail), Common::WinEx);

  EXPECT_EQ(handler.InvokeCommand({1u}), Shellpop::kOk);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].program, folder_ / "install" / "kelo-pdf-5");
  EXPECT_EQ(started_[0].arguments, std::vector<std::string>{"/docs/a.docx"});
}

TEST_F(PdfShellpopTest, NoVerbNorHelpTextIsOffered) {
  const CPDFShellpop handler = Handler();
  for (const auto kind : {Shellpop::CommandStringKind::VerbName, Shellpop::CommandStringKind::HelpText,
                          Shellpop::CommandStringKind::Validate}) {
    std::string text = "untouched";
    EXPECT_EQ(handler.GetCommandString(1, kind, text), Shellpop::kInvalidArgument);
    EXPECT_EQ(handler.GetCommandString(2, kind, text), Shellpop::kInvalidArgument);
    EXPECT_EQ(handler.GetCommandString(3, kind, text), Shellpop::kInvalidArgument);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(handler.GetCommandString(0, kind, text), Shellpop::kOk);
    EXPECT_EQ(text, "");
  }
}

TEST_F(PdfShellpopTest, TheProgramIsTheInstallFolderAndItsNameWithOneSeparator) {
  EXPECT_EQ(Shellpop::WorkspaceProgramIn("/opt/kelo").native(), "/opt/kelo/kelo-pdf-5");
  EXPECT_EQ(Shellpop::WorkspaceProgramIn("/opt/kelo/").native(), "/opt/kelo/kelo-pdf-5");
  EXPECT_EQ(Shellpop::WorkspaceProgramIn("/").native(), "/kelo-pdf-5");
  EXPECT_TRUE(Shellpop::WorkspaceProgramIn("opt/kelo").empty());
  EXPECT_TRUE(Shellpop::WorkspaceProgramIn("").empty());
}

TEST_F(PdfShellpopTest, AFolderThatIsRelativeOrHoldsNoRunnableProgramStartsNothing) {
  fs::create_directory(folder_ / "plain");
  KeloTest::WriteFile(folder_ / "plain" / "kelo-pdf-5", "#!/bin/sh\n");
  fs::permissions(folder_ / "plain" / "kelo-pdf-5", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(folder_ / "folder" / "kelo-pdf-5");
  const std::wstring folders[] = {L"install", L"", Platform::FromPath(folder_ / "plain"),
                                  Platform::FromPath(folder_ / "folder"), Platform::FromPath(folder_ / "missing")};
  for (const std::wstring& folder : folders) {
    SCOPED_TRACE(Platform::ToPath(folder).string());
    Settings()->SetString(Keys::InstallFolder, folder);
    CPDFShellpop handler = Handler();
    ASSERT_EQ(handler.Initialize({"/docs/a.docx"}), Shellpop::kOk);
    EXPECT_EQ(handler.InvokeCommand({1u}), Shellpop::kFail);
  }
  EXPECT_TRUE(started_.empty());
}

TEST_F(PdfShellpopTest, AnInstallFolderOfAnotherTypeFailsBothCommands) {
  Settings()->DeleteValue(Keys::InstallFolder);
  Settings()->SetUInt(Keys::InstallFolder, 1);
  CPDFShellpop handler = Handler();
  ASSERT_EQ(handler.Initialize({"/docs/a.docx"}), Shellpop::kOk);
  EXPECT_EQ(handler.InvokeCommand({1u}), Shellpop::kFail);
  EXPECT_EQ(handler.InvokeCommand({2u}), Shellpop::kFail);
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(Settings()->GetUInt(Keys::SendMail), 1u);
}

// The installed layout holds the program beside the handler: a recorded install folder may name
// another one, and one that holds no runnable program gives way to it.
TEST_F(PdfShellpopTest, TheRecordedFolderMayNameTheProgramButIsNeverNeeded) {
  fs::create_directory(folder_ / "programs");
  KeloTest::WriteFile(folder_ / "programs" / "kelo-pdf-5", "#!/bin/sh\n");
  fs::permissions(folder_ / "programs" / "kelo-pdf-5", fs::perms::owner_all);
  fs::create_directory(folder_ / "plain");
  KeloTest::WriteFile(folder_ / "plain" / "kelo-pdf-5", "#!/bin/sh\n");
  fs::permissions(folder_ / "plain" / "kelo-pdf-5", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path recorded = folder_ / "install" / "kelo-pdf-5";
  const fs::path installed = folder_ / "programs" / "kelo-pdf-5";
  const struct {
    const char* name;
    std::optional<std::wstring> folder;  // the recorded value, none for a missing one
    bool ofAnotherType;
    fs::path expected;
  } cases[] = {
      {"a recorded folder with the program", Platform::FromPath(folder_ / "install"), false, recorded},
      {"nothing recorded", std::nullopt, false, installed},
      {"a relative folder", L"install", false, installed},
      {"a folder without a runnable program", Platform::FromPath(folder_ / "plain"), false, installed},
      {"a value of another type", std::nullopt, true, installed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written first, so that there is a value to delete.
    Settings()->SetString(Keys::InstallFolder, L"");
    Settings()->DeleteValue(Keys::InstallFolder);
    if (c.folder) Settings()->SetString(Keys::InstallFolder, *c.folder);
    if (c.ofAnotherType) Settings()->SetUInt(Keys::InstallFolder, 1);
    started_.clear();
    CPDFShellpop handler = Handler();
    ASSERT_EQ(handler.Initialize({"/docs/a.docx"}), Shellpop::kOk);
    EXPECT_EQ(handler.InvokeCommand({1u}), Shellpop::kOk);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].program, c.expected);
    EXPECT_EQ(started_[0].arguments, std::vector<std::string>{"/docs/a.docx"});
  }
}

}  // namespace
}  // namespace pdf_shellpop_test
