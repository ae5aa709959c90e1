// The program in embedding mode, started as its start-up starts it, with a previewer's pipe: the
// test's client opens a document, the document is changed, and the close command closes it
// without asking and ends the event loop.

#include <gtest/gtest.h>

#include <thread>

#include "common/pipe/pipe_command.h"
#include "common/pipe/pipe_socket_path.h"
#include "common/settings/settings_values.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/files/pdf_document.h"
#include "platform/seq_packet_socket.h"
#include "platform/timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace server_pipe_program_test {
namespace {

using namespace std::chrono_literals;
using Common::PipeCommand;
using Code = Common::PipeCommandCode;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWatchdog = 0x7148;

class CountedMessages : public App::MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

TEST(ServerPipeProgramOracleTest, CloseClosesAChangedDocumentUnaskedAndEndsTheProgram) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  KeloTest::ScratchFolder folder("kelo_pipe_doc_");
  const auto document = folder.Path() / "changed.pdf";
  std::filesystem::copy_file(sample, document);
  std::string pattern = "/tmp/kelo-pg-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  KeloTest::ScopedEnv runtime("XDG_RUNTIME_DIR", pattern);

  CountedMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-hideMode", L"-empty", L"-newInstance", L"-startServerPipe", L"{GUI}"}));
  ASSERT_NE(services.Frame(), nullptr);

  Bytes opened, closed;
  bool changed = false;
  std::thread client([&] {
    Platform::ErrorCode error = 0;
    auto socket = Platform::SeqPacketSocket::Connect(Common::PipeSocketPath(L"{GUI}"), error);
    if (!socket) return;
    const auto ask = [&socket](const PipeCommand& command) {
      Bytes reply;
      if (!socket->Write(command.Frame()) || socket->Read(reply, 20s) != Platform::SeqPacketSocket::ReadStatus::Frame)
        reply.clear();
      return reply;
    };
    opened = ask(*PipeCommand::Build(true, Code::OpenDocument, PipeCommand::PathPayload(Platform::FromPath(document))));
    changed = Platform::Ui::GuiThread::Send([&services] {
      for (const auto& controller : services.Documents()->Documents()) {
        if (Documents::PDFDocument* pdf = controller->GetDocument()) {
          pdf->SetModifiedFlag(true);
          return pdf->IsModified();
        }
      }
      return false;
    });
    closed = ask(*PipeCommand::Build(false, Code::CloseApplication));
  });
  auto timers = Platform::TimerService::Current();
  // Bounds the wait: a question that nobody answers gives 99.
  timers->Set(kWatchdog, 30000, [](int) { Platform::Ui::Application::Quit(99); });
  EXPECT_EQ(Platform::Ui::Application::Run(), 0);
  timers->Kill(kWatchdog);
  client.join();
  EXPECT_EQ(opened, (Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(changed);
  EXPECT_EQ(closed, (Bytes{0, 17, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(messages.shown, 0);
  for (const auto& controller : services.Documents()->Documents()) EXPECT_EQ(controller->GetDocument(), nullptr);
  application.ExitInstance();
  // The changed file was not saved over.
  EXPECT_EQ(std::filesystem::file_size(document), std::filesystem::file_size(sample));
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
}  // namespace server_pipe_program_test
