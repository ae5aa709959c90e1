// The conversion service as its clients meet it: started by a private session bus on the first
// call to its name, or by the test itself where its end is watched.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/serialization/string.hpp>
#include <condition_variable>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "common/buses/recaster_bus.h"
#include "common/conversion/xml_archive.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/text_conversion.h"
#include "platform/bus.h"
#include "platform/child_process.h"
#include "platform/session.h"
#include "services/recaster/client_settings_archive.h"
#include "services/recaster/conversion_interface.h"
#include "testing/introspected_methods.h"
#include "testing/notification_recorder.h"
#include "testing/private_bus.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

extern char** environ;

namespace recaster_service_test {
namespace {

using namespace std::chrono_literals;
using Common::Conversion::ClientSettings;
using Common::Conversion::ConversionContext;
using Common::Conversion::ConversionSettings;
using Platform::Bus;
using Platform::BusError;
using Platform::BusValues;

// Long enough for the bus to start the service on a loaded machine.
constexpr auto kCallBound = 30s;

std::string JobText(const std::wstring& id, std::optional<std::uint32_t> session = std::nullopt) {
  ConversionContext job{ConversionSettings{}};
  if (!id.empty() || session) job.ConversionId = id;
  if (session) job.Session.SessionId = *session;
  return Common::ToXmlArchive(job);
}

std::string DefaultJobText() { return Common::ToXmlArchive(ConversionContext{ConversionSettings{}}); }

// The service's errors travel as one name.
template <typename Call>
void ExpectFailed(Call&& call) {
  try {
    call();
    ADD_FAILURE() << "the call succeeded";
  } catch (const BusError& error) {
    EXPECT_EQ(Common::RecasterBus::kFailed, error.Name()) << error.what();
  }
}

class RecasterServiceTest : public ::testing::Test {
 protected:
  RecasterServiceTest() : bus_({{Common::RecasterBus::kService.busName, service_}}), client_(Bus::ConnectSession()) {}

  BusValues Call(const std::string& member, const BusValues& arguments) {
    return client_->Call(Common::RecasterBus::kService.busName, Common::RecasterBus::kService.objectPath,
                         Common::RecasterBus::kService.interface, member, arguments, kCallBound);
  }

  Platform::ProgramResult Busctl(const std::vector<std::string>& tail) {
    const auto busctl = Platform::FindProgram("busctl");
    if (!busctl) {
      Platform::ProgramResult missing;
      missing.error = Platform::Error::FileNotFound;
      return missing;
    }
    std::vector<std::string> arguments = {"--user", "call", Common::RecasterBus::kService.busName,
                                          Common::RecasterBus::kService.objectPath,
                                          Common::RecasterBus::kService.interface};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    return Platform::RunProgram(*busctl, arguments);
  }

  // The service and this test share one settings store; the bus hands both variables on to it.
  KeloTest::TempStoreHome home_;
  // As under systemd, the service stays until its bus goes, whatever the pauses between calls.
  KeloTest::ScopedEnv systemdEnv_{"INVOCATION_ID", "kelo-recaster-test"};
  std::filesystem::path service_ = KELO_RECASTER;
  KeloTest::PrivateBus bus_;
  std::unique_ptr<Bus> client_;
};

TEST_F(RecasterServiceTest, JobsAreQueuedFromBusctlAndWithdrawnTheNamedOneFirstThenTheOldest) {
  if (!Platform::FindProgram("busctl")) GTEST_SKIP() << "busctl (systemd) is not installed on this machine";
  const auto added = Busctl({"AddJob", "s", DefaultJobText()});
  ASSERT_EQ(Platform::Error::Success, added.error);
  ASSERT_EQ(0, added.exitStatus) << added.errors;

  const std::string second = JobText(L"{second}");
  Call("AddJob", {second});
  Call("AddJob", {JobText(L"{third}")});
  Call("DeleteJob", {second});  // the named job
  Call("DeleteJob", {std::string("no job")});  // the oldest, the first one added
  Call("DeleteJob", {second});  // no longer queued: the oldest left, the third
  ExpectFailed([&] { Call("DeleteJob", {second}); });
}

// An independent client (gdbus) sees every method with its arguments.
TEST_F(RecasterServiceTest, IntrospectionShowsEveryMethod) {
  const auto methods =
      KeloTest::IntrospectedMethods(Common::RecasterBus::kService.busName, Common::RecasterBus::kService.objectPath);
  if (!methods) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  for (const char* method :
       {"AddJob(in s arg_0);", "DeleteJob(in s arg_0);", "LoadClientSettings(in s arg_0, out s arg_1);",
        "SaveClientSettings(in s arg_0);", "StartMainAppForPreviewer(in s arg_0,",
        "SetAlwaysUseDefaultPrinter(in b arg_0, in x arg_1);"}) {
    EXPECT_NE(std::string::npos, methods->find(method)) << method << "\n" << *methods;
  }
}

// The service's object shows the methods that its clients call, with the declared arguments and
// answers, and no others.
TEST_F(RecasterServiceTest, IntrospectionShowsTheDeclaredInterface) {
  const auto listed = KeloTest::IntrospectedInterface(Common::RecasterBus::kService);
  if (!listed) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  EXPECT_EQ(KeloTest::DeclaredMethods(Common::RecasterBus::kMethods), *listed);
}

TEST_F(RecasterServiceTest, RefusedJobsLeaveTheQueueAsItWas) {
  Call("AddJob", {JobText(L"{kept}")});
  const std::uint32_t session = Platform::CurrentSessionId();
  const struct {
    const char* name;
    BusValues arguments;
  } cases[] = {
      {"unreadable text", {std::string("<not a record>")}},
      {"no text", {}},
      {"a number in place of the text", {std::int64_t{1}}},
      {"an empty conversion id", {JobText(L"", session)}},
      {"a slash", {JobText(L"a/b")}},
      {"a backslash", {JobText(L"a\\b")}},
      {"a colon", {JobText(L"c:job")}},
      {"another session", {JobText(L"{other}", session + 1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFailed([&] { Call("AddJob", c.arguments); });
  }
  Call("DeleteJob", {std::string()});
  ExpectFailed([&] { Call("DeleteJob", {std::string()}); });
}

TEST_F(RecasterServiceTest, ParallelClientsLoseNoJob) {
  constexpr int kThreads = 5;
  constexpr int kJobsEach = 10;
  std::vector<std::future<void>> clients;
  for (int t = 0; t < kThreads; ++t) {
    clients.push_back(std::async(std::launch::async, [t] {
      auto bus = Bus::ConnectSession();
      for (int j = 0; j < kJobsEach; ++j) {
        const std::wstring id = L"{" + std::to_wstring(t) + L"-" + std::to_wstring(j) + L"}";
        bus->Call(Common::RecasterBus::kService, Common::RecasterBus::kAddJob, {JobText(id)}, kCallBound);
      }
    }));
  }
  for (auto& client : clients) client.get();
  for (int i = 0; i < kThreads * kJobsEach; ++i) Call("DeleteJob", {std::string()});
  ExpectFailed([&] { Call("DeleteJob", {std::string()}); });
}

TEST_F(RecasterServiceTest, ClientSettingsAreStoredPerApplicationAsABoostBinaryArchive) {
  ClientSettings saved;
  saved.OpenAfterConverting = false;
  saved.ShowToolbarButtons = false;
  saved.ApplicationName = L"Tabell\u00e9 \"9\"";
  if (!Platform::FindProgram("busctl")) GTEST_SKIP() << "busctl (systemd) is not installed on this machine";
  const auto stored = Busctl({"SaveClientSettings", "s", Common::ToXmlArchive(saved)});
  ASSERT_EQ(Platform::Error::Success, stored.error);
  ASSERT_EQ(0, stored.exitStatus) << stored.errors;

  // Asked with other preferences, the answer is the stored record.
  ClientSettings request;
  request.ApplicationName = saved.ApplicationName;
  const BusValues answer = Call("LoadClientSettings", {Common::ToXmlArchive(request)});
  ASSERT_EQ(1u, answer.size());
  ClientSettings loaded;
  loaded.OpenAfterConverting = true;
  Common::FromXmlArchive(std::get<std::string>(answer[0]), loaded);
  EXPECT_FALSE(loaded.OpenAfterConverting);
  EXPECT_TRUE(loaded.ChooseFileName);
  EXPECT_FALSE(loaded.ShowToolbarButtons);
  EXPECT_EQ(saved.SessionID, loaded.SessionID);
  EXPECT_EQ(saved.ApplicationName, loaded.ApplicationName);

  // What is kept is Boost's own binary archive of the five fields.
  const auto plugins =
      Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, Common::Settings::Keys::SettingsPath)
          ->GetPluginsSettings();
  std::istringstream value(plugins->GetBinaryString(saved.ApplicationName), std::ios::binary);
  boost::archive::binary_iarchive archive(value);
  bool open = true, choose = false, toolbar = true;
  std::int32_t session = -1;
  std::wstring name;
  archive >> open >> choose >> toolbar >> session >> name;
  EXPECT_FALSE(open);
  EXPECT_TRUE(choose);
  EXPECT_FALSE(toolbar);
  EXPECT_EQ(static_cast<std::int32_t>(saved.SessionID), session);
  EXPECT_EQ(saved.ApplicationName, name);

  // Never saved, damaged, or another session's request: refused with no answer.
  ClientSettings unknown;
  unknown.ApplicationName = L"Never saved";
  ExpectFailed([&] { Call("LoadClientSettings", {Common::ToXmlArchive(unknown)}); });
  const std::string whole = Recaster::ToBinaryArchive(saved);
  const std::string damaged = whole.substr(0, whole.size() - 3);
  plugins->SetBinary(L"Damaged", reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size());
  ClientSettings damagedRequest;
  damagedRequest.ApplicationName = L"Damaged";
  ExpectFailed([&] { Call("LoadClientSettings", {Common::ToXmlArchive(damagedRequest)}); });
  ClientSettings otherSession = request;
  otherSession.SessionID += 1;
  ExpectFailed([&] { Call("LoadClientSettings", {Common::ToXmlArchive(otherSession)}); });
  ExpectFailed([&] { Call("SaveClientSettings", {Common::ToXmlArchive(otherSession)}); });
  ExpectFailed([&] { Call("SaveClientSettings", {std::string("<object/>")}); });
  // The service is still there.
  EXPECT_EQ(1u, Call("LoadClientSettings", {Common::ToXmlArchive(request)}).size());
}

TEST_F(RecasterServiceTest, TheBrowserSwitchAnswersForTheCallersSessionOnly) {
  const std::int64_t session = Platform::CurrentSessionId();
  Call("SetAlwaysUseDefaultPrinter", {true, session});
  Call("SetAlwaysUseDefaultPrinter", {false, session});
  ExpectFailed([&] { Call("SetAlwaysUseDefaultPrinter", {true, session + 1}); });
  // Without the workspace program beside the service, nothing is started.
  ExpectFailed([&] { Call("StartMainAppForPreviewer", {std::string("--embedding"), session}); });
}

// The previewers' start: a stand-in workspace program beside a copy of the service writes the
// argument vector it was given into a pipe.
TEST(RecasterStartTest, TheWorkspaceProgramGetsTheArgumentVectorAsSent) {
  KeloTest::ScratchFolder folder{"kelo_recaster_start_"};
  KeloTest::TempStoreHome home;
  KeloTest::ScopedEnv systemdEnv("INVOCATION_ID", "kelo-recaster-test");
  std::filesystem::create_directories(folder / "bin");
  std::filesystem::copy_file(KELO_RECASTER, folder / "bin" / "kelo-pdf-5-recaster");
  {
    std::ofstream script(folder / "bin" / "kelo-pdf-5");
    script << "#!/bin/sh\n{ printf '%s\\n' \"$DISPLAY\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > "
              "\"$KELO_TEST_ARGUMENTS\"\n";
  }
  std::filesystem::permissions(folder / "bin" / "kelo-pdf-5", std::filesystem::perms::owner_all);
  ASSERT_EQ(0, ::mkfifo((folder / "arguments").c_str(), 0600));
  KeloTest::ScopedEnv argumentsEnv("KELO_TEST_ARGUMENTS", (folder / "arguments").string());
  // The bus's activation environment reaches the program.
  KeloTest::ScopedEnv displayEnv("DISPLAY", ":kelo-test");
  KeloTest::PrivateBus startBus({{Common::RecasterBus::kService.busName, folder / "bin" / "kelo-pdf-5-recaster"}});
  auto client = Bus::ConnectSession();

  // Opened before the call, so that the reader waits for the program with a bound.
  const int pipe = ::open((folder / "arguments").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipe, 0);
  const std::vector<std::string> sent = {"-Embedding",           "two words",  "a \"quoted\" one", "it's", "",
                                         "$HOME; echo no shell", "caf\xc3\xa9"};
  BusValues arguments(sent.begin(), sent.end());
  arguments.push_back(std::int64_t{Platform::CurrentSessionId()});
  client->Call(Common::RecasterBus::kService, Common::RecasterBus::kStartMainAppForPreviewer, arguments, kCallBound);

  std::string written;
  bool heardWriter = false;
  for (;;) {
    pollfd waiting{pipe, POLLIN, 0};
    ASSERT_GT(::poll(&waiting, 1, 30000), 0) << "the workspace program wrote nothing";
    char buffer[4096];
    const ssize_t got = ::read(pipe, buffer, sizeof buffer);
    if (got > 0) {
      written.append(buffer, static_cast<std::size_t>(got));
      heardWriter = true;
    } else if (got == 0 && heardWriter) {
      break;
    } else if (got < 0 && errno != EAGAIN) {
      FAIL() << "reading the pipe failed";
    }
  }
  ::close(pipe);
  std::string expected = ":kelo-test\n";
  for (const auto& argument : sent) expected += argument + "\n";
  EXPECT_EQ(expected, written);
}

// Runs the service as a child of the test, so that its end and exit status can be watched.
class RecasterProcessTest : public ::testing::Test {
 protected:
  // Starts the service and waits until it owns its name; `systemd` says whether it sees itself
  // started by systemd, else by the bus's own activation (which hands it the bus's address).
  pid_t Start(bool systemd) {
    auto watcher = Bus::ConnectSession();
    bool owned = false;
    watcher->Match("org.freedesktop.DBus", "NameOwnerChanged", [&](const BusValues& arguments) {
      if (arguments.size() == 3 &&
          arguments[0] == Platform::BusValue(std::string(Common::RecasterBus::kService.busName)) &&
          arguments[2] != Platform::BusValue(std::string())) {
        owned = true;
        watcher->Stop();
      }
    });
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "INVOCATION_ID=", 14) != 0 && std::strncmp(*entry, "DBUS_STARTER_ADDRESS=", 21) != 0) {
        entries.emplace_back(*entry);
      }
    }
    if (systemd) {
      entries.emplace_back("INVOCATION_ID=kelo-recaster-test");
    } else {
      const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
      entries.emplace_back(std::string("DBUS_STARTER_ADDRESS=") + (address != nullptr ? address : ""));
    }
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = KELO_RECASTER;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    // A bounded wait for the name: the watchdog ends the loop when it never comes.
    std::promise<void> done;
    std::thread watchdog([&, ready = done.get_future()] {
      if (ready.wait_for(kCallBound) == std::future_status::timeout) watcher->Stop();
    });
    watcher->Run();
    done.set_value();
    watchdog.join();
    EXPECT_TRUE(owned) << "the service did not take its name";
    return pid;
  }

  // The exit status once the process ends, or nothing when it has not ended within `bound`
  // (it is killed then).
  static std::optional<int> WaitEnd(pid_t pid, std::chrono::milliseconds bound) {
    std::promise<void> ended;
    bool killed = false;
    std::thread watchdog([&, over = ended.get_future()] {
      if (over.wait_for(bound) == std::future_status::timeout) {
        killed = true;
        ::kill(pid, SIGKILL);
      }
    });
    int status = 0;
    const pid_t waited = ::waitpid(pid, &status, 0);
    ended.set_value();
    watchdog.join();
    if (waited != pid || killed || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }

  KeloTest::TempStoreHome home_;
  KeloTest::PrivateBus bus_;
};

TEST_F(RecasterProcessTest, SigtermEndsTheServiceAtOnceAndASecondOneDoesNothing) {
  const pid_t pid = Start(true);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(0, ::kill(pid, SIGTERM));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(std::optional<int>(0), WaitEnd(pid, 1500ms));
}

// The installation could not make the virtual printer (no print server ran) and this user may not
// add it: the service's start tells once how an administrator adds it, and the next start does not.
TEST_F(RecasterProcessTest, WithoutTheVirtualPrinterTheUserIsToldOnceHowItIsAdded) {
  KeloTest::ScratchFolder data("kelo-data-");
  KeloTest::ScopedEnv dataHome("XDG_DATA_HOME", data.Path().string());
  // No print server answers there.
  KeloTest::ScopedEnv server("CUPS_SERVER", (data.Path() / "no-server.sock").string());
  KeloTest::NotificationRecorder notifications;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const pid_t pid = Start(true);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(0, ::kill(pid, SIGTERM));
    EXPECT_EQ(std::optional<int>(0), WaitEnd(pid, kCallBound));
  }
  const std::vector<std::string> messages = notifications.Messages();
  ASSERT_EQ(1u, messages.size());
  const std::string command =
      "sudo " + (std::filesystem::path(KELO_RECASTER).parent_path() / "kelo-pdf-5-queue").string() + " add";
  EXPECT_NE(std::string::npos, messages[0].find(command)) << messages[0];
  EXPECT_NE(std::string::npos, messages[0].find("is not installed")) << messages[0];
}

TEST_F(RecasterProcessTest, StartedByTheBusItselfItEndsAfterItsLastCall) {
  const pid_t pid = Start(false);
  ASSERT_GT(pid, 0);
  auto client = Bus::ConnectSession();
  client->Call(Common::RecasterBus::kService, Common::RecasterBus::kAddJob, {DefaultJobText()}, kCallBound);
  EXPECT_EQ(std::optional<int>(0), WaitEnd(pid, kCallBound));
}

TEST_F(RecasterProcessTest, ReplaceTakesTheNameOverAndTheOldInstanceEnds) {
  const pid_t first = Start(true);
  ASSERT_GT(first, 0);
  const auto replaced = Platform::RunProgram(KELO_RECASTER, {"--version"});
  EXPECT_EQ(0, replaced.exitStatus);
  EXPECT_EQ("5.0.0\n", replaced.output);
  std::string program = KELO_RECASTER;
  std::string flag = "--replace";
  char* argv[] = {program.data(), flag.data(), nullptr};
  pid_t second = -1;
  ASSERT_EQ(0, ::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ));
  EXPECT_EQ(std::optional<int>(0), WaitEnd(first, kCallBound));
  ::kill(second, SIGTERM);
  EXPECT_EQ(std::optional<int>(0), WaitEnd(second, kCallBound));
}

TEST(ServiceProgramsTest, TheirHelpNamesTheProduct) {
  const struct {
    const char* program;
    std::string firstLine;
  } cases[] = {
      {KELO_RECASTER, "The conversion service of Kelo PDF 5\n"},
      {KELO_SERVITOR, "The server engine of Kelo PDF 5: printed PostScript becomes PDF files\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const auto help = Platform::RunProgram(c.program, {"--help"});
    EXPECT_EQ(0, help.exitStatus);
    EXPECT_EQ(c.firstLine, help.output.substr(0, help.output.find('\n') + 1));
  }
}

}  // namespace
}  // namespace recaster_service_test
