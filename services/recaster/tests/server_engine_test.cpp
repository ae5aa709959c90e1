// A print to the virtual printer ends as a PDF file: the print-job handler hands the job over the
// private bus to the real server engine, which the bus starts; Ghostscript converts, a stand-in
// workspace program records its runs, and a stand-in notification server records the messages.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/buses/servitor_bus.h"
#include "common/conversion/event_names.h"
#include "common/text_conversion.h"
#include "platform/bus.h"
#include "platform/event.h"
#include "platform/named_event.h"
#include "platform/process_handle.h"
#include "platform/session.h"
#include "services/recaster/bus_server_engine.h"
#include "services/recaster/printer.h"
#include "services/recaster/work_module.h"
#include "testing/notification_recorder.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/qpdf_check.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace server_engine_test {
namespace {

namespace fs = std::filesystem;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using KeloTest::RunTool;

constexpr std::uint32_t kJobMilliseconds = 60000;

class ServerEngineOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(folder_ / "home" / "Documents");
    fs::create_directories(folder_ / "engine");
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", (folder_ / "runtime").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_SPOOL", spool_.Path().string()));
    cups_.emplace(
        std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
        std::vector<KeloTest::PrivateCups::Queue>{{Recaster::kPrinterName, Recaster::kPrinterInfo, "kelo-pdf:/"}},
        std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    // After the print server, which keeps its own HOME while it lives.
    homeEnv_.push_back(std::make_unique<KeloTest::ScopedEnv>("HOME", (folder_ / "home").string()));
    homeEnv_.push_back(
        std::make_unique<KeloTest::ScopedEnv>("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()));
    // The engine runs the workspace program from its own folder: a copy of the engine beside a
    // stand-in that records each run's arguments.
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    // The open run, which the engine does not wait for, also tells the test through a FIFO.
    const fs::path runs = folder_ / "runs.txt";
    ASSERT_EQ(::mkfifo((folder_ / "opened.fifo").c_str(), 0600), 0);
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\necho \"$*\" >> '" + runs.string() +
                                                               "'\n[ \"$2\" = -cc ] || echo opened > '" +
                                                               (folder_ / "opened.fifo").string() + "'\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
    bus_.emplace(std::vector<KeloTest::PrivateBus::Service>{
        {Common::ServitorBus::kService.busName, folder_ / "engine" / "kelo-pdf-5-servitor"}});
    recorder_.emplace();
    work_.emplace(folder_.Path());
    std::thread([&] { work_->OpenPrinter(engine_, Recaster::kPrinterName, spool_.Path()); }).join();
    work_->StartWorker();
  }

  void TearDown() override {
    if (work_) work_->StopWorker();
    work_.reset();
  }

  fs::path PortFolder() const { return spool_.Path() / "kelo-pdf-5" / Platform::CurrentUserName(); }

  // The running engine, found by its bus name.
  static std::unique_ptr<Platform::ProcessHandle> EngineProcess() {
    const auto bus = Platform::Bus::ConnectSession();
    const auto answer =
        bus->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                  {std::string(Common::ServitorBus::kService.busName)}, std::chrono::seconds(5));
    if (answer.empty() || !std::holds_alternative<std::int64_t>(answer[0])) return nullptr;
    Platform::ErrorCode error = 0;
    return Platform::ProcessHandle::Open(static_cast<std::uint32_t>(std::get<std::int64_t>(answer[0])), error);
  }

  void Print(const fs::path& file, const std::string& title = "Quarterly") {
    const auto printed = RunTool("lp", {"-d", Recaster::kPrinterName, "-t", title, file.string()});
    ASSERT_TRUE(printed.Succeeded()) << printed;
  }

  KeloTest::ScratchFolder folder_{"kelo_engine_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::optional<KeloTest::PrivateCups> cups_;
  // Set while the print server lives, and given back before it gives back its own HOME.
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> homeEnv_;
  std::optional<KeloTest::PrivateBus> bus_;
  std::optional<KeloTest::NotificationRecorder> recorder_;
  Recaster::BusServerEngine engine_;
  std::optional<Recaster::WorkModule> work_;
};

TEST_F(ServerEngineOracleTest, APrintedJobBecomesAPdfInTheDefaultFolder) {
  ConversionSettings settings;
  settings.ChooseFile = false;
  settings.OutputFile = L"Quarterly.Report";
  const ConversionContext job(settings);
  Platform::ErrorCode error = 0;
  auto success =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetSuccessEventName(job.ConversionId)), error);
  auto fail =
      Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
  ASSERT_TRUE(success && fail) << error;
  work_->Queue().Push(job);

  const fs::path ps = folder_ / "report.ps";
  KeloTest::WriteFile(ps,
                      "%!PS-Adobe-3.0\n/Helvetica findfont 18 scalefont setfont\n"
                      "72 700 moveto (Revenue rose in the third quarter) show\nshowpage\n");
  Print(ps);
  Platform::NamedEvent* const events[] = {success.get(), fail.get()};
  ASSERT_EQ(Platform::NamedEvent::WaitAny(events, kJobMilliseconds), Platform::Wait::Object0) << cups_->Log();
  const auto engine = EngineProcess();
  EXPECT_FALSE(fail->IsSet());

  const fs::path pdf = folder_ / "home" / "Documents" / "Kelo PDF 5 Files" / "Quarterly.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  const std::string text = RunTool("pdftotext", {pdf.string(), "-"}).output;
  EXPECT_NE(text.find("Revenue rose in the third quarter"), std::string::npos) << text;
  const std::string info = RunTool("pdfinfo", {pdf.string()}).output;
  EXPECT_NE(info.find("Creator:         Kelo PDF 5\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer:        Kelo PDF 5\n"), std::string::npos) << info;
  // The job's title is the document's, as the print server held it.
  EXPECT_NE(info.find("Title:           Quarterly\n"), std::string::npos) << info;

  // The re-save ran (and ended) before the open run.
  {
    std::ifstream opened(folder_ / "opened.fifo");
    std::string line;
    EXPECT_TRUE(std::getline(opened, line));
  }
  EXPECT_EQ(KeloTest::ReadFile(folder_ / "runs.txt"), pdf.string() + " -cc\n" + pdf.string() + "\n");
  const auto bodies = recorder_->Messages();
  ASSERT_FALSE(bodies.empty());
  EXPECT_EQ(bodies.front(), "Kelo PDF 5|" + pdf.string() + " conversion started.");
  EXPECT_EQ(bodies.back(),
            "Kelo PDF 5|Converting is finished.\n Resulting file is available by the following path: " + pdf.string());

  // The spool file goes after the success event, before the engine ends.
  ASSERT_TRUE(engine);
  Platform::ProcessHandle* const handles[] = {engine.get()};
  ASSERT_TRUE(Platform::ProcessHandle::WaitAll(handles, std::chrono::seconds(20)));
  EXPECT_TRUE(fs::is_empty(PortFolder()));
}

// Anyone may title a job: the title names a PDF of the output folder, never a file elsewhere.
TEST_F(ServerEngineOracleTest, ATitleThatNamesAPathWritesOnlyIntoTheOutputFolder) {
  const fs::path output = folder_ / "home" / "Documents" / "Kelo PDF 5 Files";
  const fs::path absolute = folder_ / "victim.pdf";
  const fs::path above = folder_ / "home" / "Documents" / "victim.pdf";
  const struct {
    const char* name;
    std::string title;
    fs::path kept;  // a file the title points at
    std::string pdf;  // the name the PDF gets in the output folder
  } cases[] = {
      {"an absolute path", absolute.string(), absolute,
       [&] {
         std::string name = absolute.string();
         std::replace(name.begin(), name.end(), '/', '_');
         return name;
       }()},
      {"a path up out of the output folder", "../victim.pdf", above, "_victim.pdf"},
  };
  const fs::path ps = folder_ / "page.ps";
  KeloTest::WriteFile(
      ps, "%!PS-Adobe-3.0\n/Helvetica findfont 18 scalefont setfont\n72 700 moveto (Page) show\nshowpage\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(c.kept, "kept");
    ConversionSettings settings;
    settings.ChooseFile = false;
    settings.ShowResultingPDF = false;
    const ConversionContext job(settings);
    Platform::ErrorCode error = 0;
    auto success = Platform::NamedEvent::Open(
        Common::WideToUtf8(Common::Conversion::GetSuccessEventName(job.ConversionId)), error);
    auto fail =
        Platform::NamedEvent::Open(Common::WideToUtf8(Common::Conversion::GetFailEventName(job.ConversionId)), error);
    ASSERT_TRUE(success && fail) << error;
    work_->Queue().Push(job);
    Print(ps, c.title);
    Platform::NamedEvent* const events[] = {success.get(), fail.get()};
    ASSERT_EQ(Platform::NamedEvent::WaitAny(events, kJobMilliseconds), Platform::Wait::Object0) << cups_->Log();
    EXPECT_EQ("kept", KeloTest::ReadFile(c.kept));
    ASSERT_TRUE(fs::exists(output / c.pdf)) << c.pdf;
    EXPECT_TRUE(KeloTest::QpdfCheck(output / c.pdf));
  }
}

}  // namespace
}  // namespace server_engine_test
