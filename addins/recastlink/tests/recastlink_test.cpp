// Recastlink as a C program uses it: the options before and without the service, and the job
// that a failed print leaves queued (ConvertAsync) or withdraws (Convert); the job left queued
// is the one that the next print to the virtual printer of a private print server becomes.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "common/buses/recaster_bus.h"
#include "common/buses/servitor_bus.h"
#include "platform/child_process.h"
#include "platform/folder_watcher.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace recastlink_test {
namespace {

int RunClient(const std::string& scenario, const std::filesystem::path& output) {
  const Platform::ProgramResult run = Platform::RunProgram(RECASTLINK_CLIENT, {scenario, output.string()});
  EXPECT_EQ(Platform::Error::Success, run.error);
  return run.exitStatus;
}

bool WithdrawOne() {
  try {
    RecasterLib::ServiceConnection service;
    service.Call(Common::RecasterBus::kDeleteJob, {std::string("any")});
    return true;
  } catch (const Platform::BusError&) {
    return false;
  }
}

TEST(RecastlinkTest, OptionsAreOnBeforeTheNameAndASetterWithoutTheServiceKeepsItsValue) {
  KeloTest::TempStoreHome home;
  KeloTest::PrivateBus bus;  // no service is known to it
  KeloTest::ScratchFolder folder("kelo_recastlink_");
  EXPECT_EQ(0, RunClient("defaults", folder.Path() / "out.pdf"));
}

TEST(RecastlinkTest, AFailedPrintLeavesTheAsynchronousJobQueuedAndWithdrawsTheOther) {
  KeloTest::TempStoreHome home;
  KeloTest::ScopedEnv systemdEnv{"INVOCATION_ID", "kelo-recastlink-test"};
  KeloTest::PrivateBus bus{{{Common::RecasterBus::kService.busName, KELO_RECASTER}}};
  KeloTest::ScratchFolder folder("kelo_recastlink_");
  EXPECT_EQ(0, RunClient("sync", folder.Path() / "sync.pdf"));
  EXPECT_FALSE(WithdrawOne());
  EXPECT_EQ(0, RunClient("async", folder.Path() / "async.pdf"));
  EXPECT_TRUE(WithdrawOne());
  EXPECT_FALSE(WithdrawOne());
}

// True when `file` is there, or is written into its folder within `bound`; `act` runs once the
// folder is watched, so that nothing it causes is missed.
bool Appears(const std::filesystem::path& file, std::chrono::seconds bound, const std::function<void()>& act) {
  Platform::FolderWatcher watcher;
  if (watcher.Open(file.parent_path()) != Platform::Error::Success) return false;
  act();
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread stopper([&] {
    std::unique_lock guard(lock);
    ended.wait_for(guard, bound, [&] { return done; });
    watcher.Stop();
  });
  bool found = std::filesystem::exists(file);
  while (!found && watcher.Wait() == Platform::FolderWatcher::WaitResult::Changed)
    found = std::filesystem::exists(file);
  {
    std::lock_guard guard(lock);
    done = true;
  }
  ended.notify_all();
  stopper.join();
  return found;
}

TEST(RecastlinkOracleTest, TheJobLeftQueuedIsTheNextPrintToTheVirtualPrinter) {
  if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
  KELO_REQUIRE_TOOL("gs");
  KELO_REQUIRE_TOOL("lp");
  KELO_REQUIRE_TOOL("pdftotext");
  namespace fs = std::filesystem;
  KeloTest::ScratchFolder folder("kelo_recastlink_");
  KeloTest::ScratchFolder spool("kelo_spool_");
  fs::permissions(spool.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directory(folder / "runtime");
  fs::permissions(folder / "runtime", fs::perms::owner_all);
  fs::create_directories(folder / "home" / "Documents");
  fs::create_directories(folder / "engine");
  fs::create_directories(folder / "out");
  KeloTest::ScopedEnv runtime("XDG_RUNTIME_DIR", (folder / "runtime").string());
  KeloTest::ScopedEnv spoolEnv("KELO_PDF_SPOOL", spool.Path().string());
  KeloTest::ScopedEnv store("KELO_PDF_HOME", (folder / "store").string());
  KeloTest::ScopedEnv systemdEnv("INVOCATION_ID", "kelo-recastlink-test");
  KeloTest::PrivateCups cups({{"kelo-pdf", KELO_PDF_BACKEND}},
                             {{RecasterLib::kVirtualPrinterQueue, "Kelo PDF 5", "kelo-pdf:/"}},
                             std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool.Path().string()}});
  KeloTest::ScopedEnv home("HOME", (folder / "home").string());
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (folder / "home" / ".config").string());
  // The engine re-saves each PDF with the workspace program beside it: a stand-in that does nothing.
  fs::copy_file(KELO_SERVITOR, folder / "engine" / "kelo-pdf-5-servitor");
  KeloTest::WriteFile(folder / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
  fs::permissions(folder / "engine" / "kelo-pdf-5", fs::perms::owner_all);
  KeloTest::PrivateBus bus{{{Common::RecasterBus::kService.busName, KELO_RECASTER},
                            {Common::ServitorBus::kService.busName, folder / "engine" / "kelo-pdf-5-servitor"}}};

  const fs::path output = folder / "out" / "async.pdf";
  ASSERT_EQ(0, RunClient("async", output));
  KeloTest::WriteFile(folder / "hello.ps",
                      "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\n72 720 moveto (Printed later) show\n"
                      "showpage\n");
  // Another program's print: the service hands it the settings of the job left queued.
  ASSERT_TRUE(Appears(output, std::chrono::seconds(90), [&] {
    const auto printed =
        KeloTest::RunTool("lp", {"-d", RecasterLib::kVirtualPrinterQueue, (folder / "hello.ps").string()});
    EXPECT_TRUE(printed.Succeeded()) << printed;
  })) << cups.Log();
  const std::string text = KeloTest::RunTool("pdftotext", {output.string(), "-"}).output;
  EXPECT_NE(text.find("Printed later"), std::string::npos) << text;
  EXPECT_FALSE(WithdrawOne());
}

}  // namespace
}  // namespace recastlink_test
