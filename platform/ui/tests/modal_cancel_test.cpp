/*
 * Opens real modals and ends them from inside their own event loops, with no scripted answers. One
 * test cancels each kind of modal from outside and compares its answer with the one a dismissing
 * user gets. The other looks into the running file dialog to see which folder and name it opened
 * with, then rejects it. Both rely on a task queued before the modal starts, since the call that
 * opens a modal blocks until it ends.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"
#include "testing/scratch_folder.h"

namespace UiTest {
namespace modal_cancel_test {
namespace {

using namespace Platform::Ui;

// Runs `act` once the modal that `run` starts is up.
template <class Run>
auto WhileUp(const std::function<void()>& act, Run run) {
  // A zero timer fires once an event loop runs, and the next loop to run is the modal's own. It
  // has to be queued first because run() does not return while the modal is up.
  QTimer::singleShot(0, qApp, act);
  return run();
}

TEST(ModalCancelTest, CancellingTheInnermostModalEndsItAsItsUserWould) {
  EXPECT_FALSE(Modal::CancelInnermost());
  const auto cancel = [] { EXPECT_TRUE(Modal::CancelInnermost()); };
  struct Case {
    const char* modal;
    std::function<int()> run;
    int answer;
  };
  // An OK-only box has no Cancel, so it answers Ok. For the file dialog 0 stands for not accepted,
  // and for the menu it means nothing chosen, as its one entry is 7.
  const Case cases[] = {
      {"box with OK",
       [] {
         return Modal::MessageBox({L"Done.", L"Kelo PDF 5", MessageBoxType::Ok});
       },
       DialogResult::Ok},
      {"box with OK and Cancel",
       [] {
         return Modal::MessageBox({L"Go on?", L"Kelo PDF 5", MessageBoxType::OkCancel});
       },
       DialogResult::Cancel},
      {"box with Yes, No and Cancel",
       [] {
         return Modal::MessageBox({L"Save?", L"Kelo PDF 5", MessageBoxType::YesNoCancel});
       },
       DialogResult::Cancel},
      {"dialog",
       [] {
         Dialog dialog({L"Name",
                        120,
                        40,
                        {{DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 10, 20, 50, 14},
                         {DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 64, 20, 50, 14}}});
         return Modal::RunDialog(dialog);
       },
       DialogResult::Cancel},
      {"file dialog", [] { return Modal::FileDialog({}).accepted ? 1 : 0; }, 0},
      {"menu",
       [] {
         Menu menu;
         menu.Append(7, L"Seven");
         return Modal::PopupMenu(menu, 10, 10);
       },
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WhileUp(cancel, c.run), c.answer) << c.modal;
    // A modal left on the stack would be the one the next case cancels, so the depth must be back
    // to 0 after each.
    EXPECT_EQ(Modal::Depth(), 0) << c.modal;
  }
  EXPECT_FALSE(Modal::CancelInnermost());
}

TEST(ModalCancelTest, AFileDialogOpensInItsFolderWithOnlyTheProposedName) {
  KeloTest::ScratchFolder scratch;
  // Only "docs" is created; the second case depends on its folder not existing.
  std::filesystem::create_directories(scratch / "docs");
  struct Case {
    const char* what;
    bool save;
    std::filesystem::path folder;
    std::wstring fileName;
    std::filesystem::path shownFolder;
    std::string shownName;
  };
  const Case cases[] = {
      {"open in a folder", false, scratch / "docs", L"", scratch / "docs", ""},
      // A missing folder is no name to fill in: the dialog opens in the folder above it.
      {"open in a missing folder", false, scratch / "Kelo PDF 5 Files", L"", scratch.Path(), ""},
      {"save with a proposed name", true, scratch / "docs", L"report Copy", scratch / "docs", "report Copy"},
  };
  for (const Case& c : cases) {
    std::string folder, name;
    FileDialogRequest request;
    request.save = c.save;
    request.folder = c.folder;
    request.fileName = c.fileName;
    WhileUp(
        [&] {
          auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
          ASSERT_NE(dialog, nullptr);
          folder = dialog->directory().absolutePath().toStdString();
          // "fileNameEdit" is the object name of the line edit inside Qt's own file dialog.
          if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name = box->text().toStdString();
          // Ends the modal so that WhileUp can return; folder and name have been read by then.
          dialog->reject();
        },
        [&] { return Modal::FileDialog(request); });
    EXPECT_EQ(folder, c.shownFolder.string()) << c.what;
    EXPECT_EQ(name, c.shownName) << c.what;
  }
}

}  // namespace
}  // namespace modal_cancel_test
}  // namespace UiTest
