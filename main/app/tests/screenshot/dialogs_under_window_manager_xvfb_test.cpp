// The dialogs of the forms and signing roads opened over the program's frame under a reparenting
// window manager, on a machine kept busy by loops of the test's own: each shows its own text on the
// screen (a grab of the root window, which is what a user sees, not the window's own picture) while
// it is open, also once a document was handed over through the embedding port, which has modals
// follow the frame. Runs only under scripts/screenshot (Xvfb, xcb) with openbox.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/window_manager.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/dialogs/forms/value_list_dlg.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/security/security_passwords.h"
#include "main/dialogs/security/user_password_dialog.h"
#include "main/document/controller/document_view_binding.h"
#include "main/view/window/tests/letter_form_fixture.h"
#include "platform/child_process.h"
#include "platform/ui/dialog.h"
#include "platform/ui/foreign_modal_host.h"
#include "platform/ui/native_window_id.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace dialogs_under_window_manager_xvfb_test {
namespace {

using namespace std::chrono_literals;

// Busy loops on a few cores for the object's life, each ended by `timeout` within two minutes at
// the latest should the test never reach its end.
class BusyMachine {
 public:
  explicit BusyMachine(int loops) {
    const auto timeout = Platform::FindProgram("timeout");
    const auto shell = Platform::FindProgram("sh");
    if (!timeout || !shell) return;
    for (int i = 0; i < loops; ++i) {
      Platform::ChildProcess loop;
      if (loop.Start(*timeout, {"120", shell->string(), "-c", "while :; do :; done"}, {}) == Platform::Error::Success)
        pids_.push_back(static_cast<pid_t>(loop.ProcessId()));
    }
  }
  ~BusyMachine() {
    for (const pid_t pid : pids_) ::kill(pid, SIGTERM);
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;

 private:
  std::vector<pid_t> pids_;
};

TEST(DialogsUnderWindowManagerXvfbTest, EveryDialogShowsItsTextOnTheScreen) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("openbox");
  KELO_REQUIRE_TOOL("xdotool");
  const XdotoolDriver::WindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox did not take the screen";
  XdotoolDriver::ProgramHome home;
  const auto form = home.scratch / "Документ.pdf";
  const Platform::ProgramResult made = KeloTest::MakeLetterForm(form);
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(form));
  Platform::Ui::Window& frame = program.frame->Window();
  Core::Document& document = *program.binding->GetCoreDocument();
  Dialogs::SecurityPasswords passwords;
  // The frame away from the screen's corner, where a dialog placed in the wrong window's
  // coordinates would not open over it.
  frame.Resize(900, 700);
  XdotoolDriver::Xdo({"windowmove", std::to_string(Platform::Ui::NativeWindowId::Of(frame).value), "240", "160"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return frame.ScreenRect().left >= 200 && frame.ScreenRect().top >= 120; }, 10s))
      << "the frame did not move";
  const BusyMachine busy(3);

  const struct {
    const char* name;
    std::function<void()> open;
  } dialogs[] = {
      {"validate alert",
       [&] {
         Message::Show(L"Kelo PDF 5", L"The value entered does not match the format of the field [ amount ]",
                       Message::Id::Ok, Message::Icon::Warning, &frame);
       }},
      {"save question",
       [&] {
         Message::ShowButtons(L"Kelo PDF 5", L"Save changes to Документ.pdf?",
                              Message::Buttons()
                                  .Add(L"Yes", Message::Id::Yes)
                                  .Add(L"No", Message::Id::No)
                                  .Add(L"Cancel", Message::Id::Cancel),
                              Message::Icon::Question, &frame);
       }},
      {"value list",
       [&] {
         Controls::StringPairList values;
         values.items = {{L"Red", L"r"}, {L"\u0436\u0451\u043b\u0442\u044b\u0439", L"y"}};
         Dialogs::ValueListDlg dialog(values);
         dialog.DoModal();
       }},
      {"change password",
       [&] {
         Dialogs::UserPasswordDialog dialog(document, passwords, &frame);
         dialog.DoModal();
       }},
  };
  for (const bool followed : {false, true}) {
    // A document handed over through the embedding port has the modals follow the frame; a frame
    // the window manager manages is no foreign host, and they open on their own all the same.
    Platform::Ui::ForeignModalHost::Follow(followed ? &frame : nullptr);
    for (const auto& dialog : dialogs) {
      SCOPED_TRACE(std::string(dialog.name) + (followed ? ", followed" : ""));
      int difference = -1;
      int offCentre = -1;
      std::size_t ink = 0;
      KeloTest::ScriptedResponder responder;
      responder.Dialog([&](Platform::Ui::Dialog& shown) {
        // The window manager maps, frames and exposes it when it will: the screen is watched, the
        // events handled meanwhile, until it shows what the dialog draws or ten seconds have passed.
        const KeloTest::PageImage screen = KeloTest::GrabShownFromScreen(shown);
        const KeloTest::PageImage drawn = KeloTest::Grab(shown);
        // It opens over the middle of the frame it was opened from.
        const Math::RECT box = shown.WindowRect(), owner = frame.ScreenRect();
        offCentre = std::max(std::abs((box.left + box.right) - (owner.left + owner.right)) / 2,
                             std::abs((box.top + box.bottom) - (owner.top + owner.bottom)) / 2);
        difference = KeloTest::MaxChannelDifference(drawn, screen);
        for (const std::uint32_t pixel : drawn.pixels)
          if (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 240) ++ink;
        shown.EndDialog(Platform::Ui::DialogResult::Cancel);
      });
      dialog.open();
      // What the dialog draws has its text, and the screen shows it.
      EXPECT_GT(ink, 40u);
      EXPECT_TRUE(offCentre >= 0 && offCentre <= 40) << "opened " << offCentre << " pixels off the frame's middle";
      EXPECT_TRUE(difference >= 0 && difference <= 2) << "the screen differs by " << difference;
      EXPECT_EQ(responder.Remaining(), 0u);
    }
  }
  Platform::Ui::ForeignModalHost::Follow(nullptr);
  program.Close();
}

}  // namespace
}  // namespace dialogs_under_window_manager_xvfb_test
