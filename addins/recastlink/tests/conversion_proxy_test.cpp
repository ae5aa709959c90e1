// The conversion client against the real conversion service on a private session bus: queueing,
// withdrawing, the completion events and the bounded wait, the client settings, and a service
// that is not there.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "addins/recastlink/client_settings_proxy.h"
#include "addins/recastlink/conversion_proxy.h"
#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/run_conversion.h"
#include "addins/recastlink/service_connection.h"
#include "common/buses/recaster_bus.h"
#include "common/conversion/event_names.h"
#include "common/text_conversion.h"
#include "platform/bus.h"
#include "platform/named_event.h"
#include "platform/wide_path.h"
#include "testing/private_bus.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace conversion_proxy_test {
namespace {

using namespace std::chrono_literals;
using Common::Conversion::ClientSettings;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using RecasterLib::ConversionProxy;
using RecasterLib::RunConversion;

bool EventExists(const std::wstring& name) {
  return std::filesystem::exists(Platform::NamedEvent::Folder() /
                                 Platform::NamedEvent::FileName(Common::WideToUtf8(name)));
}

bool SetEvent(const std::wstring& name) {
  Platform::ErrorCode error;
  auto event = Platform::NamedEvent::Open(Common::WideToUtf8(name), error);
  return event && event->Set();
}

// True when the service still held a job that a withdrawal could take.
bool WithdrawOne() {
  try {
    RecasterLib::ServiceConnection service;
    service.Call(Common::RecasterBus::kDeleteJob, {std::string("any")});
    return true;
  } catch (const Platform::BusError&) {
    return false;
  }
}

TEST(OfficeSuiteManagerTest, ASuiteThatHangsIsStoppedAtItsLimit) {
  KeloTest::ScratchFolder folder("kelo_recastlink_");
  // A suite that never ends, found first on the PATH.
  std::filesystem::create_directory(folder / "bin");
  KeloTest::WriteFile(folder / "bin" / "soffice", "#!/bin/sh\nexec sleep 600\n");
  std::filesystem::permissions(folder / "bin" / "soffice", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  KeloTest::ScopedEnv onPath("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
  KeloTest::WriteFile(folder / "letter.docx", "not read");
  RecasterLib::OfficeSuiteManager suite(RecasterLib::kVirtualPrinterQueue, 1s);
  EXPECT_FALSE(suite.PrintDocument(Platform::FromPath(folder / "letter.docx")));
}

ConversionContext NewJob(const std::wstring& id) {
  ConversionContext job{ConversionSettings{}};
  job.ConversionId = id;
  return job;
}

TEST(ConversionProxyTest, EveryCallFromAnyThreadReturnsTheSameInstance) {
  auto& first = ConversionProxy::Instance();
  auto fromThread = std::async(std::launch::async, [] { return &ConversionProxy::Instance(); });
  EXPECT_EQ(&first, &ConversionProxy::Instance());
  EXPECT_EQ(&first, fromThread.get());
  EXPECT_EQ(std::chrono::milliseconds(ConversionProxy::kDefaultWaitLimit), first.WaitLimit());
}

class ServiceAbsentTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
  KeloTest::PrivateBus bus_;  // no service is known to it
};

TEST_F(ServiceAbsentTest, EveryOperationFailsQuietlyAndNothingIsPrinted) {
  int prints = 0;
  ConversionSettings settings;
  EXPECT_FALSE(ConversionProxy::Instance().Convert(
      settings, [&] { return ++prints, true; }, true, true));
  EXPECT_FALSE(ConversionProxy::Instance().ConvertFile(settings, L"/nonexistent/REPORT.DOCX", true));
  EXPECT_EQ(0, prints);
  ConversionProxy::Instance().SetAlwaysUseDefaultPrinter(true, 0);

  ClientSettings record;
  record.ApplicationName = L"Absent";
  record.ChooseFileName = false;
  EXPECT_FALSE(RecasterLib::ClientSettingsProxy::Instance().Load(record));
  EXPECT_FALSE(record.ChooseFileName);
  EXPECT_EQ(L"Absent", record.ApplicationName);
  EXPECT_FALSE(RecasterLib::ClientSettingsProxy::Instance().Save(record));
}

class ConversionServiceTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
  // As under systemd, the service stays until its bus goes, whatever the pauses between calls.
  KeloTest::ScopedEnv systemdEnv_{"INVOCATION_ID", "kelo-recastlink-test"};
  KeloTest::PrivateBus bus_{{{Common::RecasterBus::kService.busName, KELO_RECASTER}}};
};

TEST_F(ConversionServiceTest, PrintOutcomesDecideTheResultTheWithdrawalAndTheWait) {
  enum class Print { Fails, Succeeds, SetsFail, SetsSuccess };
  const struct {
    const char* name;
    Print print;
    bool wait;
    bool synchronous;
    bool result;
    bool jobLeftQueued;
  } cases[] = {
      {"failed print withdrawn", Print::Fails, true, true, false, false},
      {"failed print, fire and forget", Print::Fails, false, false, false, true},
      {"printed, not waited for", Print::Succeeds, false, true, true, true},
      {"printed, wait without synchronous", Print::Succeeds, true, false, true, true},
      {"engine reports failure", Print::SetsFail, true, true, false, true},
      {"engine reports success", Print::SetsSuccess, true, true, true, true},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring id = L"{recastlink-test-" + std::to_wstring(++number) + L"}";
    const std::wstring success = Common::Conversion::GetSuccessEventName(id);
    const std::wstring fail = Common::Conversion::GetFailEventName(id);
    bool eventsBeforePrint = false;
    const bool result = RunConversion(
        NewJob(id),
        [&] {
          eventsBeforePrint = EventExists(success) && EventExists(fail);
          switch (c.print) {
            case Print::Fails: return false;
            case Print::Succeeds: return true;
            case Print::SetsFail: return SetEvent(fail);
            case Print::SetsSuccess: return SetEvent(success);
          }
          return false;
        },
        c.wait, c.synchronous, 1min);
    EXPECT_EQ(c.result, result);
    // The events are made only for a wait, and before printing; they go with the client's handles.
    EXPECT_EQ(c.wait && c.synchronous, eventsBeforePrint);
    EXPECT_FALSE(EventExists(success));
    EXPECT_FALSE(EventExists(fail));
    EXPECT_EQ(c.jobLeftQueued, WithdrawOne());
    EXPECT_FALSE(WithdrawOne());
  }
}

TEST_F(ConversionServiceTest, AWaitThatIsNeverAnsweredEndsAtItsLimitAndLeavesTheJob) {
  EXPECT_FALSE(RunConversion(
      NewJob(L"{recastlink-unanswered}"), [] { return true; }, true, true, 1ms));
  EXPECT_TRUE(WithdrawOne());
}

TEST_F(ConversionServiceTest, AnEmptyPrintFunctionFailsBeforeQueueing) {
  ConversionSettings settings;
  EXPECT_FALSE(ConversionProxy::Instance().Convert(settings, {}, true, true));
  EXPECT_FALSE(WithdrawOne());
}

TEST_F(ConversionServiceTest, ClientSettingsAreStoredPerApplicationAndLoadedBack) {
  auto& proxy = RecasterLib::ClientSettingsProxy::Instance();
  ClientSettings record;
  record.ApplicationName = L"Recastlink test";
  record.OpenAfterConverting = false;
  // Nothing stored yet: the caller's values stay as the defaults.
  EXPECT_FALSE(proxy.Load(record));
  EXPECT_FALSE(record.OpenAfterConverting);
  record.ShowToolbarButtons = false;
  ASSERT_TRUE(proxy.Save(record));

  ClientSettings loaded;
  loaded.ApplicationName = L"Recastlink test";
  ASSERT_TRUE(proxy.Load(loaded));
  EXPECT_FALSE(loaded.OpenAfterConverting);
  EXPECT_FALSE(loaded.ShowToolbarButtons);
  EXPECT_TRUE(loaded.ChooseFileName);
  ConversionProxy::Instance().SetAlwaysUseDefaultPrinter(false, static_cast<std::int32_t>(loaded.SessionID));
}

}  // namespace
}  // namespace conversion_proxy_test
