// Prints through the whole system as a new user makes them: the real backend under a private
// print server, the conversion service and the server engine started by a private bus before the
// user's spool folder exists, and the PDFs read back with pdftotext. The engine runs without a
// display, so each print is kept in the output folder without a dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/buses/recaster_bus.h"
#include "common/buses/servitor_bus.h"
#include "platform/bus.h"
#include "platform/folder_watcher.h"
#include "platform/process_handle.h"
#include "platform/session.h"
#include "services/recaster/conversion_interface.h"
#include "services/recaster/printer.h"
#include "testing/notification_recorder.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace printed_pdf_test {
namespace {

namespace fs = std::filesystem;

constexpr auto kBound = std::chrono::seconds(120);

// Whether `done` holds within the bound, looked at whenever a file of `folder` is written.
bool Becomes(const fs::path& folder, const std::function<bool()>& done) {
  Platform::FolderWatcher watcher;
  if (watcher.Open(folder) != Platform::Error::Success) return false;
  std::mutex lock;
  std::condition_variable ended;
  bool finished = false;
  std::thread stopper([&] {
    std::unique_lock guard(lock);
    ended.wait_for(guard, kBound, [&] { return finished; });
    watcher.Stop();
  });
  bool found = done();
  while (!found && watcher.Wait() == Platform::FolderWatcher::WaitResult::Changed) found = done();
  {
    std::lock_guard guard(lock);
    finished = true;
  }
  ended.notify_all();
  stopper.join();
  return found;
}

std::string PostScriptOf(const std::string& text) {
  return "%!PS-Adobe-3.0\n/Helvetica findfont 18 scalefont setfont\n72 700 moveto (" + text + ") show\nshowpage\n";
}

class PrintedPdfOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(Output());
    fs::create_directories(folder_ / "engine");
    cups_.emplace(std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
                  std::vector<KeloTest::PrivateCups::Queue>{
                      {Recaster::kPrinterName, Recaster::kPrinterInfo, "kelo-pdf:/", KELO_PDF_PPD}},
                  std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    home_.emplace("HOME", (folder_ / "home").string());
    config_.emplace("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string());
    // The engine re-saves each PDF with the workspace program beside it: a stand-in that does nothing.
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
    bus_.emplace(std::vector<KeloTest::PrivateBus::Service>{
        {Common::RecasterBus::kService.busName, KELO_RECASTER},
        {Common::ServitorBus::kService.busName, folder_ / "engine" / "kelo-pdf-5-servitor"}});
    // The session starts the service; its user has printed nothing yet.
    ASSERT_FALSE(fs::exists(PortFolder()));
    client_ = Platform::Bus::ConnectSession();
    client_->Call(Common::RecasterBus::kService.busName, "/", "org.freedesktop.DBus.Peer", "Ping", {},
                  std::chrono::seconds(30));
  }

  fs::path Output() const { return folder_ / "home" / "Documents" / "Kelo PDF 5 Files"; }
  fs::path PortFolder() const { return spool_.Path() / "kelo-pdf-5" / Platform::CurrentUserName(); }

  void Print(const std::string& title, const std::string& text) {
    const fs::path ps = folder_ / ("job" + std::to_string(++printed_) + ".ps");
    KeloTest::WriteFile(ps, PostScriptOf(text));
    const auto result = KeloTest::RunTool("lp", {"-d", Recaster::kPrinterName, "-t", title, ps.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
  }

  // The engine ends a second after its last job; by then every job it took has cleared its file.
  void WaitForTheEngine() {
    const auto owner = client_->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "GetConnectionUnixProcessID", {std::string(Common::ServitorBus::kService.busName)},
                                     std::chrono::seconds(5));
    if (owner.size() != 1) return;  // ended already
    Platform::ErrorCode error = 0;
    const auto process =
        Platform::ProcessHandle::Open(static_cast<std::uint32_t>(std::get<std::int64_t>(owner[0])), error);
    if (!process) return;
    Platform::ProcessHandle* const handles[] = {process.get()};
    EXPECT_TRUE(Platform::ProcessHandle::WaitAll(handles, kBound));
  }

  KeloTest::ScratchFolder folder_{"kelo_printed_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  KeloTest::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (folder_ / "runtime").string()};
  KeloTest::ScopedEnv spoolEnv_{"KELO_PDF_SPOOL", spool_.Path().string()};
  KeloTest::ScopedEnv store_{"KELO_PDF_HOME", (folder_ / "store").string()};
  // Kept running by its session, as under systemd.
  KeloTest::ScopedEnv invocation_{"INVOCATION_ID", "kelo-printed-pdf-test"};
  KeloTest::ScopedEnv display_{"DISPLAY", ""};
  KeloTest::ScopedEnv wayland_{"WAYLAND_DISPLAY", ""};
  KeloTest::ScopedEnv platform_{"QT_QPA_PLATFORM", ""};
  std::optional<KeloTest::PrivateCups> cups_;
  std::optional<KeloTest::ScopedEnv> home_;
  std::optional<KeloTest::ScopedEnv> config_;
  std::optional<KeloTest::PrivateBus> bus_;
  std::unique_ptr<Platform::Bus> client_;
  int printed_ = 0;
};

// A new user's first print, a second at once, then ten more: each becomes its PDF with its text,
// and no file is left in the spool.
TEST_F(PrintedPdfOracleTest, EveryPrintOfANewUserBecomesItsPdf) {
  std::vector<std::string> names;
  for (int n = 0; n < 12; ++n) {
    names.push_back("print " + std::to_string(n));
    Print(names.back(), "the text of print " + std::to_string(n));
  }
  ASSERT_TRUE(Becomes(Output(),
                      [&] {
                        for (const auto& name : names) {
                          if (!fs::exists(Output() / (name + ".pdf"))) return false;
                        }
                        return true;
                      }))
      << cups_->Log() << bus_->Log();
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(names[n]);
    const std::string text = KeloTest::RunTool("pdftotext", {(Output() / (names[n] + ".pdf")).string(), "-"}).output;
    EXPECT_NE(std::string::npos, text.find("the text of print " + std::to_string(n))) << text;
  }
  WaitForTheEngine();
  EXPECT_TRUE(fs::is_empty(PortFolder()));
}

// A title names its PDF: only a document's extension gives way to ".pdf", and no title reaches
// outside the output folder.
TEST_F(PrintedPdfOracleTest, EachTitleGivesItsFileName) {
  const struct {
    std::string title;
    std::string file;
  } cases[] = {
      {"Invoice 2026.01.15", "Invoice 2026.01.15.pdf"},
      {"Report v1.2 final", "Report v1.2 final.pdf"},
      {"a.ps", "a.pdf"},
      {"b.pdf", "b.pdf"},
      {"letter.odt", "letter.pdf"},
      {"../../x", "_.._x.pdf"},
      {"R\xC3\xA9sum\xC3\xA9 \xE5\xA0\xB1\xE5\x91\x8A\xE6\x9B\xB8",
       "R\xC3\xA9sum\xC3\xA9 \xE5\xA0\xB1\xE5\x91\x8A\xE6\x9B\xB8.pdf"},
  };
  for (const auto& c : cases) Print(c.title, "titled " + c.file.substr(0, 1));
  ASSERT_TRUE(Becomes(Output(),
                      [&] {
                        for (const auto& c : cases) {
                          if (!fs::exists(Output() / c.file)) return false;
                        }
                        return true;
                      }))
      << cups_->Log() << bus_->Log();
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Output())) ++files;
  EXPECT_EQ(std::size(cases), files);
  WaitForTheEngine();
  EXPECT_TRUE(fs::is_empty(PortFolder()));
}

// Data that no filter made PostScript or PDF of (sent raw) is refused, and the user is told which
// print gave nothing; the next print comes through.
TEST_F(PrintedPdfOracleTest, ARefusedPrintIsNamedInANotification) {
  KeloTest::NotificationRecorder recorder;
  KeloTest::WriteFile(folder_ / "notes.txt", "Only words\n");
  const auto raw = KeloTest::RunTool(
      "lp", {"-d", Recaster::kPrinterName, "-o", "raw", "-t", "Meeting notes", (folder_ / "notes.txt").string()});
  ASSERT_TRUE(raw.Succeeded()) << raw;
  Print("after", "the print after it");
  ASSERT_TRUE(Becomes(Output(), [&] { return fs::exists(Output() / "after.pdf"); })) << cups_->Log() << bus_->Log();
  const auto messages = recorder.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Kelo PDF 5|\"Meeting notes\" gave no PDF: the printed data was neither PostScript nor PDF."),
            messages.end())
      << ::testing::PrintToString(messages);
  WaitForTheEngine();
  EXPECT_TRUE(fs::is_empty(PortFolder()));
}

}  // namespace
}  // namespace printed_pdf_test
