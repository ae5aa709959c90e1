// The Save As and open dialogs through the test responder, over a scratch folder.

#include <gtest/gtest.h>

#include <fstream>

#include "common/text_conversion.h"
#include "main/command/command_ids.h"
#include "main/dialogs/files/open_file_dialog.h"
#include "main/dialogs/files/save_as_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace file_dialogs_test {
namespace {

namespace fs = std::filesystem;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

const Dialogs::SaveAsDialog::FileTypes Types = {
    {1, L"PDF files"}, {2, L"PDF files, Optimized"}, {4, L"MS Word Document"}};
constexpr int OptimizedPosition = 2;

Platform::Ui::FileDialogResult Cancelled() { return {}; }

TEST(SaveAsDialogTest, SettingsIsUsableForTheOptimisedTypeOnlyAndLeavesTheDialogOpen) {
  Dialogs::SaveAsDialog dialog(OptimizedPosition, L"report.pdf", Types);
  std::vector<std::pair<int, bool>> runs;
  dialog.SetCommandRunner([&](int id, const Command::ActionParams& params) {
    const auto* flag = Command::AsParams<bool>(params);
    ASSERT_NE(flag, nullptr);
    runs.emplace_back(id, flag->value);
  });
  dialog.PreselectSettingsType();
  KeloTest::ScriptedResponder responder;
  responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filterIndex, 1);  // the optimised type, preselected
    EXPECT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.fileName, L"report.pdf");
    EXPECT_EQ(request.buttons.size(), 1u);
    EXPECT_EQ(request.buttons[0].id, Dialogs::SaveAsDialog::SettingsButtonId);
    EXPECT_EQ(request.buttons[0].text, L"Settings");
    EXPECT_FALSE(request.buttonEnabled(Dialogs::SaveAsDialog::SettingsButtonId, 0));
    EXPECT_TRUE(request.buttonEnabled(Dialogs::SaveAsDialog::SettingsButtonId, 1));
    EXPECT_FALSE(request.buttonEnabled(Dialogs::SaveAsDialog::SettingsButtonId, 2));
    request.onButton(Dialogs::SaveAsDialog::SettingsButtonId, 1);
    EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{CommandId::kOptimizedSave, false}}));
    return Cancelled();  // the dialog was still open to be cancelled
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  // A map without the optimised type never enables it.
  const Dialogs::SaveAsDialog::FileTypes plain = {{1, L"PDF files"}, {2048, L"Text Files"}};
  Dialogs::SaveAsDialog other(3, L"", plain);
  for (int position : {0, 1, 2}) EXPECT_FALSE(other.IsSettingsEnabled(position));
}

TEST(SaveAsDialogTest, TheNameGetsTheTypesExtensionAndItsKey) {
  KeloTest::ScratchFolder folder;
  const struct {
    fs::path typed;
    int filter;  // 0-based
    int type;
    fs::path path;
  } cases[] = {
      {folder / "report", 0, 1, folder / "report.pdf"},     {folder / "report.pdf", 1, 2, folder / "report.pdf"},
      {folder / "report.PDF", 0, 1, folder / "report.PDF"}, {folder / "report.", 0, 1, folder / "report.pdf"},
      {folder / "Отчёт", 0, 1, folder / "Отчёт.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.string());
    Dialogs::SaveAsDialog dialog(OptimizedPosition, L"", Types);
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({c.typed}, c.filter);
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.GetSelectedType(), c.type);
    EXPECT_EQ(dialog.GetSelectedPath(), Platform::FromPath(c.path));
  }
  // Word: some extension of the type is added.
  Dialogs::SaveAsDialog word(OptimizedPosition, L"", Types);
  KeloTest::ScriptedResponder responder;
  responder.FileDialog({folder / "letter"}, 2);
  EXPECT_EQ(word.DoModal(), Ok);
  EXPECT_EQ(word.GetSelectedType(), 4);
  const fs::path letter = Common::WideToUtf8(word.GetSelectedPath());
  EXPECT_TRUE(letter.has_extension());
  EXPECT_EQ(letter.stem(), "letter");
  // No type chosen: the name is refused.
  EXPECT_EQ(word.CheckFileName(folder / "x", 0), 1);
}

TEST(SaveAsDialogTest, AnExistingTargetIsReplacedOnlyAfterYes) {
  KeloTest::ScratchFolder folder;
  std::ofstream(folder / "exists.pdf") << "old";
  Dialogs::SaveAsDialog dialog(OptimizedPosition, L"", Types);
  KeloTest::ScriptedResponder responder;
  // Typed without its extension: the fixed name exists. Cancel keeps the file dialog open, the
  // user confirms the name again and answers Yes.
  responder.FileDialog({folder / "exists"}, 0)
      .Dialog([&](Platform::Ui::Dialog& box) {
        EXPECT_EQ(box.Title(), L"Kelo PDF 5");
        EXPECT_TRUE(box.HasItem(Message::Id::Yes));
        box.Click(Message::Id::Cancel);
      })
      .FileDialog({folder / "exists.pdf"}, 0)
      .Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });
  EXPECT_EQ(dialog.DoModal(), Ok);
  EXPECT_EQ(dialog.GetSelectedPath(), Platform::FromPath(folder / "exists.pdf"));
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(responder.Seen()[1], "dialog: Kelo PDF 5");
}

TEST(SaveAsDialogTest, ALongPathIsKeptWhole) {
  KeloTest::ScratchFolder folder;
  const fs::path deep = folder / std::string(120, 'a') / std::string(120, 'b') / std::string(60, 'c');
  ASSERT_GT(Platform::FromPath(deep).size(), 263u);
  Dialogs::SaveAsDialog dialog(OptimizedPosition, L"", Types);
  KeloTest::ScriptedResponder responder;
  responder.FileDialog({deep}, 0);
  EXPECT_EQ(dialog.DoModal(), Ok);
  EXPECT_EQ(dialog.GetSelectedPath(), Platform::FromPath(deep) + L".pdf");
}

TEST(OpenFileDialogTest, ATypedWebAddressComesBackAsALinkUnchecked) {
  Dialogs::OpenFileDialog::SharedState state;
  const std::wstring address = L"https://kelo.example/files/manual.pdf";
  const struct {
    fs::path answer;
    bool link;
  } cases[] = {
      {Platform::ToPath(address), true},
      {"http://kelo.example/a.pdf", true},
      {"/nowhere/a.pdf", false},
      {"/nowhere/Отчёт.pdf", false},
      {"https://kelo.example/Отчёт.pdf", true},
      {"https://kelo.example/" + std::string(3000, 'a'), false},  // too long for an address
  };
  for (const auto& c : cases) {
    Dialogs::OpenFileDialog dialog({{1, L"PDF files"}}, nullptr, state);
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({c.answer});
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.IsLink(), c.link);
    EXPECT_EQ(dialog.GetPathName(), Platform::FromPath(c.answer));
  }
  Dialogs::OpenFileDialog cancelled({{1, L"PDF files"}}, nullptr, state);
  KeloTest::ScriptedResponder responder;
  responder.FileDialog({});
  EXPECT_EQ(cancelled.DoModal(), Cancel);
  EXPECT_FALSE(cancelled.IsLink());
}

TEST(OpenFileDialogTest, OnlyTheFirstDialogStartsInTheDocumentsFolder) {
  KeloTest::ScratchFolder home;
  KeloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (home / ".config").string());
  Dialogs::OpenFileDialog::SharedState state;
  Dialogs::OpenFileDialog first({{1, L"PDF files"}}, nullptr, state);
  Dialogs::OpenFileDialog second({{1, L"PDF files"}}, nullptr, state);
  ASSERT_TRUE(first.InitialFolder());
  EXPECT_EQ(*first.InitialFolder(), home / "Documents" / "Kelo PDF 5 Files");
  EXPECT_FALSE(fs::exists(*first.InitialFolder()));
  EXPECT_FALSE(second.InitialFolder());
  EXPECT_EQ(first.Title(), L"Kelo PDF 5 - Open");
  EXPECT_EQ(second.Title(), first.Title());

  KeloTest::ScriptedResponder responder;
  responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
    EXPECT_EQ(request.folder, *first.InitialFolder());
    EXPECT_EQ(request.title, L"Kelo PDF 5 - Open");
    EXPECT_EQ(request.filters.size(), 1u);
    return Cancelled();
  });
  EXPECT_EQ(first.DoModal(), Cancel);
}

}  // namespace
}  // namespace file_dialogs_test
