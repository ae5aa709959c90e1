// The program's password question asked from a job's worker thread (a job loading a copy of a
// protected document): the dialog is shown on the GUI thread and the typed password reaches the
// worker.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/document/program/program_document_ui.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace program_document_ui_test {
namespace {

TEST(ProgramDocumentUiTest, APasswordAskedFromAWorkerIsAskedOnTheGuiThread) {
  Documents::ProgramDocumentUi ui;
  KeloTest::ScriptedResponder responder;
  std::atomic<bool> onGuiThread = false;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    onGuiThread = Platform::Ui::GuiThread::IsCurrent();
    d.SetItemText(Dialogs::AskPasswordDialog::EditId, L"user");
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  std::optional<std::wstring> answer;
  std::atomic<bool> answered = false;
  std::thread worker([&] {
    answer = ui.AskPassword(L"The document \"locked.pdf\" is protected. Enter the password:");
    answered = true;
  });
  const bool ended = KeloTest::WaitUntil([&] { return answered.load(); }, std::chrono::seconds(20));
  worker.join();
  ASSERT_TRUE(ended) << "the worker got no answer";
  EXPECT_TRUE(onGuiThread) << "the dialog was made on the worker";
  EXPECT_EQ(answer, std::optional<std::wstring>(L"user"));
  EXPECT_EQ(responder.Remaining(), 0u);
}

}  // namespace
}  // namespace program_document_ui_test
