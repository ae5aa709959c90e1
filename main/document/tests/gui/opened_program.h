// The program started as a user starts it, in a scratch home, with one document opened through
// Ctrl+O and the file dialog. It closes without asking to save, and counts the messages shown.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "common/settings/settings_values.h"
#include "core/forms/fields/acro_form.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace KeloTest {

class CountedMessages : public App::MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

class OpenedProgram {
 public:
  OpenedProgram() = default;

  ~OpenedProgram() {
    if (!started_) return;
    if (document) document->SetModifiedFlag(false);
    EXPECT_TRUE(services_.Frame()->Window().Close());
    application_.ExitInstance();
    controller.reset();  // its frame detaches from the main frame, which the program still owns
  }

  // Starts the program and opens `file`; false (with a test failure) when either fails. `more`
  // adds the answers to what the open asks after the file dialog (a password).
  bool Open(const std::filesystem::path& file, const std::function<void(ScriptedResponder&)>& more = {}) {
    started_ = application_.InitInstance({L"-newInstance"});
    if (!started_) return ADD_FAILURE() << "the program did not start", false;
    Frame::MainFrame& frame = *services_.Frame();
    {
      ScriptedResponder responder;
      responder.FileDialog({file});
      if (more) more(responder);
      PressKeyWith(frame.Window(), ToolkitKeyOfLetter('O'), Platform::Ui::Modifier::Control);
      // A file that asks for its password is loaded after the answer: its view comes then.
      KeloTest::WaitUntil([&] { return frame.GetActiveViewPorts().tools != nullptr; }, std::chrono::seconds(20));
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
    if (binding == nullptr) return ADD_FAILURE() << "no document view", false;
    controller = services_.Documents()->Documents().front();
    document = controller->GetDocument();
    form = dynamic_cast<Core::AcroForm*>(document->GetAcroForm());
    return true;
  }

  Frame::MainFrame& Frame() { return *services_.Frame(); }
  // Every open document's controller.
  std::vector<std::shared_ptr<Documents::DocumentController>> Controllers() const {
    return services_.Documents()->Documents();
  }

  TempStoreHome home;
  ScratchFolder scratch;
  CountedMessages messages;
  Documents::DocumentViewBinding* binding = nullptr;
  std::shared_ptr<Documents::DocumentController> controller;
  Documents::PDFDocument* document = nullptr;
  Core::AcroForm* form = nullptr;  // null when the document has no form

 private:
  static bool QuietStart() {
    Common::Settings::WriteShowAssociationDialog(false);
    Common::Settings::WriteShowGpuGraphicsFailMessage(false);
    // Room for the document beside the docked recent documents pane.
    Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1020, 788}, false, false}));
    return true;
  }

  ScopedEnv data_{"XDG_DATA_HOME", (scratch / "data").string()};
  bool quiet_ = QuietStart();  // before the program reads its settings
  App::ProgramStartup services_{messages};
  App::Application application_{services_};
  bool started_ = false;
};

}  // namespace KeloTest
