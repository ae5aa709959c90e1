#pragma once
// The program started inside a screenshot test with one document open: its frame at 0, 0 (1270 x
// 1000 pixels), its messages counted, the document's view found, and Ctrl+S and the close as the
// user gives them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/settings/settings_values.h"
#include "core/document/document/document.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/document_port.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/testing/gui_testing.h"

namespace InProcessProgram {

class ProgramWithDocument {
 public:
  ProgramWithDocument() = default;
  ProgramWithDocument(const ProgramWithDocument&) = delete;
  ProgramWithDocument& operator=(const ProgramWithDocument&) = delete;

  // Starts the program and opens `file`; whether its view came and the document is loaded (a
  // failure is reported to the test).
  bool Open(const std::filesystem::path& file) {
    Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1270, 1000}, false, false}));
    if (!application.InitInstance({L"-newInstance"})) {
      ADD_FAILURE() << "the program did not start";
      return false;
    }
    frame = services.Frame();
    services.LoadDocument(file);
    KeloTest::ProcessEvents();
    binding = dynamic_cast<Documents::DocumentViewBinding*>(frame->GetActiveViewPorts().tools);
    if (!binding) {
      ADD_FAILURE() << "no view of " << file;
      return false;
    }
    const bool loaded = KeloTest::WaitUntil(
        [&] { return binding->GetCoreDocument() && binding->GetCoreDocument()->IsLoaded(); }, std::chrono::seconds(20));
    if (!loaded) ADD_FAILURE() << file << " did not load";
    return loaded;
  }

  // Gives the frame the X focus (there is no window manager to do it) and presses Ctrl+S; whether
  // the document was saved.
  bool SaveWithCtrlS() {
    XdotoolDriver::Xdo({"windowfocus", std::to_string(frame->Window().Id().value)});
    KeloTest::ProcessEvents();
    XdotoolDriver::Xdo({"key", "ctrl+s"});
    return KeloTest::WaitUntil([&] { return !binding->GetDocument()->IsModified(); }, std::chrono::seconds(20));
  }

  // Closes the frame and ends the program; no message was shown meanwhile.
  void Close() {
    EXPECT_EQ(messages.shown, 0);
    EXPECT_TRUE(frame->Window().Close());
    application.ExitInstance();
  }

  NoMessages messages;
  App::ProgramStartup services{messages};
  App::Application application{services};
  Frame::MainFrame* frame = nullptr;
  Documents::DocumentViewBinding* binding = nullptr;
};

}  // namespace InProcessProgram
