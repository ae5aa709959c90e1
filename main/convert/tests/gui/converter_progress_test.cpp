// A conversion under the progress dialog, with its questions shown through the program's port.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "common/observer/event_listener.h"
#include "main/convert/gui_conversion_port.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scratch_folder.h"

namespace converter_progress_test {
namespace {

using ConverterFixtures::RecordingConverter;
using ObserverGUI::Controls::ProgressDialog;
using Strings = std::vector<std::string>;

// Wakes a page step that waits for the Stop button.
class CancelWatch : public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  void OnPropertyChange(const ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>&) override {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
  }
  bool WaitForCancel(const ObserverGUI::Future& future) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return future.IsCancelled(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

TEST(ConverterProgressTest, StopEndsThePageAsksOverTheDialogAndClosesIt) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "a.pdf", {"", "", ""}));
  Converter::GuiConversionPort port;
  auto converter = std::make_unique<RecordingConverter>(*document, std::vector<int>{0, 1, 2}, nullptr, port);
  CancelWatch watch;
  converter->ObserverGUI::Future::AddListener(&watch);
  bool waited = false;
  std::atomic<bool> converting{false};
  converter->onConvert = [&](RecordingConverter& self, Converter::PageData&) {
    converting = true;
    waited = watch.WaitForCancel(self);
  };

  ProgressDialog dialog(converter.get(), converter.get());
  dialog.AddActionHandler([&] { converter->Start(); });
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // Stop once the first page is being converted: earlier, the worker stops before it.
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return converting.load(); }));
    d.Click(ProgressDialog::StopId);
  });
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Message::Id::Yes); });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  converter->Join();
  dialog.Detach();
  converter->ObserverGUI::Future::RemoveListener(&watch);

  EXPECT_TRUE(waited);
  EXPECT_EQ(converter->Calls(), (Strings{"begin", "convert 0", "end keep"}));
  EXPECT_TRUE(converter->IsDone());
  EXPECT_EQ(responder.Remaining(), 0u);
  converter.reset();
}

TEST(ConverterProgressTest, JoinGivesUpAQuestionInsteadOfWaitingForIt) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "a.pdf", {""}));
  Converter::GuiConversionPort port;
  RecordingConverter converter(*document, {0}, nullptr, port);
  converter.onBegin = [](RecordingConverter& self) { self.Cancel(); };
  KeloTest::ScriptedResponder responder;
  converter.Start();
  // The GUI thread does not turn here, so the question cannot be answered.
  converter.Join();
  EXPECT_EQ(converter.Calls(), (Strings{"begin", "end drop"}));
  KeloTest::ProcessEvents();
  EXPECT_TRUE(responder.Seen().empty());
}

}  // namespace
}  // namespace converter_progress_test
