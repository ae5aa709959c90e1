// Recastlink as a C program uses it: the options before and without the service, and the job
// that a failed print leaves queued (ConvertAsync) or withdraws (Convert).

#include <gtest/gtest.h>

#include <string>

#include "addins/recastlink/service_connection.h"
#include "platform/child_process.h"
#include "testing/private_bus.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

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
    service.Call("DeleteJob", {std::string("any")});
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
  KeloTest::PrivateBus bus{{{RecasterLib::kServiceName, KELO_RECASTER}}};
  KeloTest::ScratchFolder folder("kelo_recastlink_");
  EXPECT_EQ(0, RunClient("sync", folder.Path() / "sync.pdf"));
  EXPECT_FALSE(WithdrawOne());
  EXPECT_EQ(0, RunClient("async", folder.Path() / "async.pdf"));
  EXPECT_TRUE(WithdrawOne());
  EXPECT_FALSE(WithdrawOne());
}

}  // namespace
}  // namespace recastlink_test
