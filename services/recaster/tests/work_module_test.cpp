// The conversion service's parts inside one process: the stored settings' archive and its bounds,
// the job queue's rules, the worker's start and stop, and when the service ends on its own.

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <unistd.h>

#include "common/buses/recaster_bus.h"
#include "common/conversion/xml_archive.h"
#include "platform/session.h"
#include "services/common/idle_timer.h"
#include "services/common/service_loop.h"
#include "services/recaster/client_settings_archive.h"
#include "services/recaster/conversion_interface.h"
#include "services/recaster/sync_queue.h"
#include "services/recaster/work_module.h"
#include "testing/scoped_env.h"

namespace work_module_test {
namespace {

using Common::Conversion::ClientSettings;

// The archive test counts back from the end of these bytes, so the name must stay the last value
// written and five characters long. A name of another length moves the offset and makes the cases
// below damage the wrong bytes.
ClientSettings Sample() {
  ClientSettings record;
  record.OpenAfterConverting = false;
  record.ChooseFileName = true;
  record.ShowToolbarButtons = false;
  record.SessionID = 7;
  record.ApplicationName = L"Excel";
  return record;
}

TEST(ClientSettingsArchiveTest, ARecordReadsBackAndDamagedValuesAreRefused) {
  const std::string whole = Recaster::ToBinaryArchive(Sample());
  ClientSettings read;
  ASSERT_TRUE(Recaster::FromBinaryArchive(whole, read));
  EXPECT_FALSE(read.OpenAfterConverting);
  EXPECT_FALSE(read.ShowToolbarButtons);
  EXPECT_EQ(7u, read.SessionID);
  EXPECT_EQ(L"Excel", read.ApplicationName);

  // The name's length sits just before its five characters.
  const std::size_t lengthAt = whole.size() - 5 * sizeof(wchar_t) - sizeof(std::size_t);
  // Works on a copy, so each case starts from the intact archive. The length is overwritten in
  // place in the machine's own byte order, and the five stored characters stay as they are: 6
  // claims one character more than the bytes hold.
  auto withLength = [&](std::size_t length) {
    std::string bytes = whole;
    std::memcpy(bytes.data() + lengthAt, &length, sizeof length);
    return bytes;
  };
  // The first 30 bytes are an 8-byte length and the 22 characters of the signature. The
  // replacement is also 30 long, so its letters "settings" land where the length is read and give
  // a huge number. With a four-byte wchar_t, a name length of 2^62 is 2^64 bytes, which wraps to 0
  // in 64 bits, so a bound check that multiplies first would let it through.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not an archive", "settings"},
      {"a signature length that no memory holds", "settingsserialization::archive" + whole.substr(30)},
      {"cut short", whole.substr(0, whole.size() - 1)},
      {"cut before the name", whole.substr(0, lengthAt)},
      {"a length past the value", withLength(6)},
      {"a length that no memory holds", withLength(std::size_t{1} << 62)},
      {"trailing bytes", whole + "x"},
      {"oversized", whole + std::string(Recaster::kMaxStoredSettings, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused archive must leave the caller's record alone. With trailing bytes the name itself
    // is intact, so a reader that filled the record before checking the end would leave "Excel"
    // here instead of "kept".
    ClientSettings untouched = Sample();
    untouched.ApplicationName = L"kept";
    EXPECT_FALSE(Recaster::FromBinaryArchive(c.bytes, untouched));
    EXPECT_EQ(L"kept", untouched.ApplicationName);
  }
}

TEST(SyncQueueTest, TakesThePreferredElementElseTheOldestAndNothingOnceStopped) {
  Common::SyncQueue<int> queue;
  for (int i : {1, 2, 3}) queue.Push(i);
  int out = 0;
  // The predicate is a preference, not a filter: 3 is taken ahead of the older 1 and 2, while 9
  // matches nothing and the oldest, 1, comes out instead. That leaves 2 for TryPop.
  ASSERT_TRUE(queue.TryTake([](int v) { return v == 3; }, out));
  EXPECT_EQ(3, out);
  ASSERT_TRUE(queue.TryTake([](int v) { return v == 9; }, out));
  EXPECT_EQ(1, out);
  ASSERT_TRUE(queue.TryPop(out));
  EXPECT_EQ(2, out);
  EXPECT_FALSE(queue.TryPop(out));  // empty: false after the short wait

  queue.Push(4);
  // Stopping drops what is queued as well as what comes later: neither the 4 pushed before nor the
  // 5 pushed after is counted or handed out.
  queue.Stop();
  queue.Push(5);
  EXPECT_EQ(0u, queue.Size());
  EXPECT_FALSE(queue.TryPop(out));
}

TEST(SyncQueueTest, AWaitingTakerGetsAnElementPushedMeanwhile) {
  Common::SyncQueue<std::string> queue;
  for (int round = 0; round < 100; ++round) {
    // An explicit async launch gives the taker its own thread, so it may begin waiting before or
    // after the push. A deferred launch would run only inside get(), after the push, and never
    // test the wait.
    auto taker = std::async(std::launch::async, [&] {
      std::string out;
      // Either the whole element or nothing: retried until it arrives.
      while (!queue.TryPop(out)) {}
      return out;
    });
    queue.Push(std::string(64, static_cast<char>('a' + round % 26)));
    // Waiting for the taker here keeps one element in flight per round. The letter changes with
    // the round, 27 giving 'b', so a leftover from the round before would show.
    EXPECT_EQ(std::string(64, static_cast<char>('a' + round % 26)), taker.get());
  }
}

TEST(IdleTimerTest, PendingWorkPutsTheEndOff) {
  int asked = 0;
  std::promise<int> ended;
  // Declared after the counter and the promise, so it is destroyed before the variables its
  // callbacks refer to. The pending check answers true at 1 and 2 and false at 3, and only then
  // may the end callback run. It must run once, as a second set_value throws.
  Services::IdleTimer timer(
      std::chrono::milliseconds(5), [&] { ended.set_value(asked); }, [&] { return ++asked < 3; });
  EXPECT_EQ(3, ended.get_future().get());
}

// Only a service that the bus itself started for a call ends when idle: one that systemd or the
// session's autostart entry started keeps watching the virtual printer.
TEST(ServiceStartTest, OnlyTheBusOwnActivationCountsAsStartedByTheBus) {
  // In the last row both variables are given and the answer is still false: INVOCATION_ID, which
  // systemd sets for its units, outweighs the starter address.
  const struct {
    const char* invocation;
    const char* starter;
    bool byTheBus;
  } cases[] = {{"", "unix:path=/run/user/1000/bus", true},
               {"", "", false},
               {"unit-id", "", false},
               {"unit-id", "unix:path=/run/user/1000/bus", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.invocation) + " / " + c.starter);
    KeloTest::ScopedEnv invocation("INVOCATION_ID", c.invocation);
    KeloTest::ScopedEnv starter("DBUS_STARTER_ADDRESS", c.starter);
    EXPECT_EQ(Services::StartedByTheBus(), c.byTheBus);
  }
}

TEST(WorkModuleTest, WithoutTheVirtualPrinterAJobIsNoPendingWork) {
  Recaster::WorkModule work{std::filesystem::path("/nonexistent")};
  // A queued job alone does not count as pending: the queue is filled, yet the answer stays false
  // because the printer's path does not exist.
  work.Queue().Push(Common::Conversion::ConversionContext{Common::Conversion::ConversionSettings{}});
  EXPECT_FALSE(work.HasPendingWork());
}

TEST(WorkModuleTest, TheWorkerStopsOnceAndStartsAgain) {
  Recaster::WorkModule work{std::filesystem::path("/nonexistent")};
  work.StartWorker();
  // Starting a running worker again must do no harm.
  work.StartWorker();
  EXPECT_TRUE(work.WorkerRunning());
  // Two threads stop the same worker at once, and both calls must return. The get() below waits
  // for the second thread, so the state is read after both are done.
  auto stopping = std::async(std::launch::async, [&] { work.StopWorker(); });
  work.StopWorker();
  stopping.get();
  EXPECT_FALSE(work.WorkerRunning());
  work.StopWorker();
  // The test ends with the worker running, which leaves the module's destructor to deal with it.
  work.StartWorker();
  EXPECT_TRUE(work.WorkerRunning());
}

// A bus that lets another user's calls through is set up wrongly: such calls change nothing.
TEST(ConversionInterfaceTest, AnotherUsersCallsAreRefused) {
  Recaster::WorkModule work{std::filesystem::path("/nonexistent")};
  int calls = 0;
  Recaster::ConversionInterface conversion(work, [&] { ++calls; });
  const std::string job =
      Common::ToXmlArchive(Common::Conversion::ConversionContext{Common::Conversion::ConversionSettings{}});
  Platform::BusCaller caller{static_cast<std::uint32_t>(::getuid()), Platform::CurrentProcessId(),
                             Platform::CurrentSessionId()};
  Platform::BusCaller stranger = caller;
  // Only the user differs, while process and session stay valid, so the refusal can rest on
  // nothing but the uid.
  stranger.uid += 1;
  for (const char* member : {"AddJob", "DeleteJob", "SaveClientSettings", "LoadClientSettings"}) {
    SCOPED_TRACE(member);
    try {
      conversion.Answer(member, stranger, {job});
      ADD_FAILURE() << "answered";
    } catch (const Platform::BusError& error) {
      EXPECT_EQ(Common::RecasterBus::kFailed, error.Name());
    }
  }
  EXPECT_EQ(0u, work.Queue().Size());
  conversion.Answer("AddJob", caller, {job});
  EXPECT_EQ(1u, work.Queue().Size());
  // Four refused calls and one accepted make five: the callback runs for refused calls too.
  EXPECT_EQ(5, calls);
}

// Each job waits for a print of its own: past the bound a job is refused with its own error name,
// and a withdrawn one makes room again.
TEST(ConversionInterfaceTest, AJobPastTheQueuesBoundIsRefusedAsQueueFull) {
  Recaster::WorkModule work{std::filesystem::path("/nonexistent")};
  Recaster::ConversionInterface conversion(work);
  const Platform::BusCaller caller{static_cast<std::uint32_t>(::getuid()), Platform::CurrentProcessId(),
                                   Platform::CurrentSessionId()};
  const auto job = [] {
    return Common::ToXmlArchive(Common::Conversion::ConversionContext{Common::Conversion::ConversionSettings{}});
  };
  // The worker is not started, so nothing takes jobs off and the queue fills exactly to its bound.
  for (std::size_t i = 0; i < Recaster::WorkModule::kMaxQueuedJobs; ++i) conversion.Answer("AddJob", caller, {job()});
  try {
    conversion.Answer("AddJob", caller, {job()});
    ADD_FAILURE() << "answered";
  } catch (const Platform::BusError& error) {
    EXPECT_EQ(Common::RecasterBus::kQueueFull, error.Name());
  }
  EXPECT_EQ(Recaster::WorkModule::kMaxQueuedJobs, work.Queue().Size());
  // Exactly one place must come free. Had nothing been removed, the next AddJob would throw
  // outside any try block; had more gone, the final size would fall short of the bound.
  conversion.Answer("DeleteJob", caller, {std::string()});
  conversion.Answer("AddJob", caller, {job()});
  EXPECT_EQ(Recaster::WorkModule::kMaxQueuedJobs, work.Queue().Size());
}

}  // namespace
}  // namespace work_module_test
