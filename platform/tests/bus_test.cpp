#include "platform/bus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/session.h"
#include "testing/introspected_methods.h"
#include "testing/private_bus.h"
#include "testing/scratch_folder.h"

namespace bus_test {
namespace {

using namespace std::chrono_literals;
using Platform::Bus;
using Platform::BusError;
using Platform::BusValue;
using Platform::BusValues;

const std::string kService = "org.kelo.TestService";
const std::string kPath = "/org/kelo/Test";
const std::string kInterface = "org.kelo.Test";
// Long enough for the bus to start the service on a loaded machine.
constexpr auto kCallBound = 30s;

class BusTest : public ::testing::Test {
 protected:
  KeloTest::PrivateBus privateBus_{{{kService, KELO_TEST_BUS_SERVICE}}};
  std::unique_ptr<Bus> client_ = Bus::ConnectSession();

  BusValues CallService(const std::string& member, const BusValues& arguments = {}) {
    return client_->Call(kService, kPath, kInterface, member, arguments, kCallBound);
  }
};

TEST_F(BusTest, AnActivatedServiceAnswersWithTheCallersCredentials) {
  const BusValues reply = CallService("WhoCalls");
  const BusValues expected = {std::int64_t{getuid()}, std::int64_t{getpid()},
                              std::int64_t{Platform::CurrentSessionId()}};
  EXPECT_EQ(expected, reply);
}

TEST_F(BusTest, ArgumentsAndErrorsTravelBetweenProcesses) {
  const BusValues echoed = {std::string("caf\xc3\xa9 & <x>"),
                            std::string(),
                            true,
                            false,
                            std::numeric_limits<std::int64_t>::min(),
                            std::int64_t{0},
                            std::numeric_limits<std::int64_t>::max()};
  EXPECT_EQ(echoed, CallService("Echo", echoed));

  struct Case {
    const char* name;
    std::function<void()> call;
    std::string error;
  };
  const Case cases[] = {
      {"the service's own error", [&] { CallService("Refuse"); }, "org.kelo.Test.Error.Refused"},
      {"a method the object lacks", [&] { CallService("Missing"); }, "org.freedesktop.DBus.Error.UnknownMethod"},
      {"a name no service has", [&] { client_->Call("org.kelo.Nobody", kPath, kInterface, "Echo", {}, kCallBound); },
       "org.freedesktop.DBus.Error.ServiceUnknown"},
      {"a string that the bus cannot carry", [&] { CallService("Echo", {std::string("a\xff")}); },
       "org.freedesktop.DBus.Error.InvalidArgs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const BusError& error) {
      EXPECT_EQ(c.error, error.Name()) << error.what();
      EXPECT_FALSE(error.Message().empty());
    }
  }
}

TEST_F(BusTest, SignalsReachTheirMatchesThroughTheLoop) {
  BusValues received;
  client_->Match(kInterface, "Pinged", [&](const BusValues& arguments) {
    received = arguments;
    client_->Stop();
  });
  CallService("Ping", {std::string("hello"), std::int64_t{7}});
  auto loop = std::async(std::launch::async, [&] { client_->Run(); });
  if (loop.wait_for(kCallBound) != std::future_status::ready) {
    client_->Stop();
    ADD_FAILURE() << "no signal arrived";
  }
  loop.get();
  EXPECT_EQ((BusValues{std::string("hello"), std::int64_t{7}}), received);
}

TEST_F(BusTest, AnExceptionOfASignalHandlerLeavesTheLoopToItsCaller) {
  client_->Match(kInterface, "Broken", [](const BusValues&) -> void { throw std::runtime_error("handler failed"); });
  client_->Emit(kPath, kInterface, "Broken", {});
  auto loop = std::async(std::launch::async, [&] { client_->Run(); });
  if (loop.wait_for(kCallBound) != std::future_status::ready) {
    client_->Stop();
    ADD_FAILURE() << "the signal did not arrive";
  }
  EXPECT_THROW(loop.get(), std::runtime_error);
}

TEST_F(BusTest, ACallThatGetsNoAnswerEndsAtItsTimeOut) {
  // A second connection owns the name but never runs its loop, so the call is never answered.
  std::unique_ptr<Bus> silent = Bus::ConnectSession();
  silent->ExportMethod(kPath, kInterface, "Echo", [](const Platform::BusCaller&, const BusValues& a) { return a; });
  silent->OwnName("org.kelo.Silent");
  try {
    client_->Call("org.kelo.Silent", kPath, kInterface, "Echo", {}, 50ms);
    ADD_FAILURE() << "no time-out";
  } catch (const BusError& error) {
    EXPECT_TRUE(error.Name() == "org.freedesktop.DBus.Error.Timeout" ||
                error.Name() == "org.freedesktop.DBus.Error.NoReply")
        << error.what();
  }
  // The same method answers once its connection's loop runs.
  auto loop = std::async(std::launch::async, [&] { silent->Run(); });
  EXPECT_EQ((BusValues{true}), client_->Call("org.kelo.Silent", kPath, kInterface, "Echo", {true}, kCallBound));
  silent->Stop();
  EXPECT_EQ(std::future_status::ready, loop.wait_for(kCallBound));
}

TEST_F(BusTest, StoppingTheLoopFromAnotherThreadEndsIt) {
  std::promise<void> running;
  auto loop = std::async(std::launch::async, [&] {
    running.set_value();
    client_->Run();
  });
  running.get_future().wait();
  const auto stoppedAt = std::chrono::steady_clock::now();
  client_->Stop();
  ASSERT_EQ(std::future_status::ready, loop.wait_for(kCallBound));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - stoppedAt);
  RecordProperty("loop_end_after_stop_us", std::to_string(took.count()));
  loop.get();
  // A stop before the loop starts ends it too.
  client_->Stop();
  client_->Run();
}

TEST_F(BusTest, StoppingWithTheNamesReleasedAnswersTheLastCallAndLeavesTheNameFree) {
  const std::string name = "org.kelo.Releasing";
  auto server = Bus::ConnectSession();
  server->OwnName(name);
  server->ExportMethod(kPath, kInterface, "Last", [&](const Platform::BusCaller&, const BusValues& arguments) {
    server->StopReleasingNames();
    return arguments;
  });
  auto loop = std::async(std::launch::async, [&] { server->Run(); });
  EXPECT_EQ((BusValues{std::string("bye")}),
            client_->Call(name, kPath, kInterface, "Last", {std::string("bye")}, kCallBound));
  ASSERT_EQ(std::future_status::ready, loop.wait_for(kCallBound));
  loop.get();
  try {
    client_->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner", {name},
                  kCallBound);
    ADD_FAILURE() << "the name still has an owner";
  } catch (const BusError& error) {
    EXPECT_EQ("org.freedesktop.DBus.Error.NameHasNoOwner", error.Name()) << error.what();
  }
}

// The services a private bus started have ended once it is gone, so that none writes into a test's
// folders after the test removed them: the daemon starts each through a helper that it kills once
// the service runs, so they are no longer its children then. Also from a folder named beyond ASCII.
TEST(PrivateBusTest, TheServicesItStartedHaveEndedWhenItIsGone) {
  KeloTest::ScratchFolder scratch;
  const std::filesystem::path copied = scratch / "Café Документы" / "kelo_test_bus_service";
  std::filesystem::create_directories(copied.parent_path());
  std::filesystem::copy_file(KELO_TEST_BUS_SERVICE, copied);
  for (const std::filesystem::path& program : {std::filesystem::path(KELO_TEST_BUS_SERVICE), copied}) {
    SCOPED_TRACE(program.string());
    std::int64_t service = 0;
    {
      KeloTest::PrivateBus bus({{kService, program}});
      const BusValues reply = Bus::ConnectSession()->Call(kService, kPath, kInterface, "OwnId", {}, kCallBound);
      ASSERT_EQ(reply.size(), 1u);
      service = std::get<std::int64_t>(reply[0]);
    }
    // Ended: gone, or a zombie left for its new parent to reap.
    std::ifstream stat("/proc/" + std::to_string(service) + "/stat");
    std::string line;
    if (std::getline(stat, line)) {
      EXPECT_EQ(line.substr(line.rfind(')') + 2, 1), "Z") << line;
    }
  }
}

// An independent client (gdbus) sees every exported method with its arguments, and still calls
// them; a second object keeps its own.
TEST_F(BusTest, IntrospectionListsEveryExportedMethodWithItsArguments) {
  const auto gdbus = Platform::FindProgram("gdbus");
  if (!gdbus) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  const std::string name = "org.kelo.Introspected";
  auto server = Bus::ConnectSession();
  server->OwnName(name);
  const auto echo = [](const Platform::BusCaller&, const BusValues& arguments) { return arguments; };
  server->ExportMethod(kPath, kInterface, "Load", echo, {"s", "s"});
  server->ExportMethod(kPath, kInterface, "Switch", echo, {"bx", ""});
  server->ExportMethod(kPath, kInterface, "Nested", echo, {"a{sv}as(ix)", ""});
  server->ExportMethod(kPath, kInterface + ".Other", "Plain", echo);
  server->ExportMethod("/org/kelo/Elsewhere", kInterface, "Away", echo, {"s", ""});
  auto loop = std::async(std::launch::async, [&] { server->Run(); });
  const auto text = KeloTest::IntrospectedMethods(name, kPath);
  const auto called = Platform::RunProgram(*gdbus, {"call", "--session", "--dest", name, "--object-path", kPath,
                                                    "--method", kInterface + ".Switch", "true", "7"});
  server->Stop();
  loop.get();
  ASSERT_TRUE(text && !text->empty());
  const struct {
    const char* name;
    std::string line;
    bool listed;
  } cases[] = {
      {"an argument and an answer", "Load(in s arg_0, out s arg_1);", true},
      {"two arguments", "Switch(in b arg_0, in x arg_1);", true},
      {"containers", "Nested(in a{sv} arg_0, in as arg_1, in (ix) arg_2);", true},
      {"no arguments, another interface", "interface org.kelo.Test.Other { methods: Plain();", true},
      {"the standard interface", "interface org.freedesktop.DBus.Introspectable", true},
      {"another object's method", "Away", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.listed, text->find(c.line) != std::string::npos) << *text;
  }
  ASSERT_EQ(0, called.exitStatus) << called.errors;
  EXPECT_NE(std::string::npos, called.output.find("(true, int64 7)")) << called.output;
}

}  // namespace
}  // namespace bus_test
