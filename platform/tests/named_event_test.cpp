#include "platform/named_event.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/event.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace named_event_test {
namespace {

using Platform::NamedEvent;
namespace Wait = Platform::Wait;

std::unique_ptr<NamedEvent> OpenEvent(std::string_view name) {
  Platform::ErrorCode error = 0;
  std::unique_ptr<NamedEvent> event = NamedEvent::Open(name, error);
  EXPECT_NE(nullptr, event) << "error " << error;
  return event;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

std::uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

class NamedEventTest : public ::testing::Test {
 protected:
  KeloTest::ScratchFolder runtime_{"kelo_events_"};
  KeloTest::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.Path().string()};
  std::filesystem::path Events() const { return runtime_ / "kelo-pdf-5" / "events"; }
};

// A waits on the two events of a job; B, another process, opens the failure event and sets it.
TEST_F(NamedEventTest, AnotherProcessSettingTheFailureEventWakesTheWaiterWithItsIndex) {
  const std::string id = "{00010203-0405-0607-A8B9-CADBECFD0E0F}";
  std::unique_ptr<NamedEvent> fail = OpenEvent("Global\\fail_" + id);
  std::unique_ptr<NamedEvent> success = OpenEvent("Global\\success_" + id);
  ASSERT_TRUE(fail && success);
  EXPECT_EQ(0700u, static_cast<unsigned>(std::filesystem::status(Events()).permissions()));
  int go[2];
  int report[2];
  ASSERT_EQ(0, pipe(go));
  ASSERT_EQ(0, pipe(report));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte = 0;
    int status = 1;
    if (read(go[0], &byte, 1) == 1) {
      Platform::ErrorCode error = 0;
      std::unique_ptr<NamedEvent> event = NamedEvent::Open("Global\\fail_" + id, error);
      const std::uint64_t setAt = MonotonicMicroseconds();
      if (event && event->Set()) status = 0;
      event.reset();
      if (write(report[1], &setAt, sizeof setAt) != sizeof setAt) status = 1;
    }
    _exit(status);
  }
  ASSERT_EQ(1, write(go[1], "g", 1));
  NamedEvent* const both[] = {success.get(), fail.get()};
  const std::uint32_t result = NamedEvent::WaitAny(both, 30000);
  const std::uint64_t wokeAt = MonotonicMicroseconds();
  int status = -1;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_EQ(0, status);
  EXPECT_EQ(Wait::Object0 + 1, result);
  std::uint64_t setAt = 0;
  ASSERT_EQ(static_cast<ssize_t>(sizeof setAt), read(report[0], &setAt, sizeof setAt));
  RecordProperty("wake_after_set_us", std::to_string(wokeAt > setAt ? wokeAt - setAt : 0));
  for (int fd : {go[0], go[1], report[0], report[1]}) close(fd);
  EXPECT_FALSE(success->IsSet());
  EXPECT_TRUE(fail->IsSet());
  success.reset();
  fail.reset();
  EXPECT_EQ(std::vector<std::string>{}, FilesIn(Events()));
}

TEST_F(NamedEventTest, AnEventLivesWhileAHandleDoes) {
  // Set while no one else holds it: gone with its last handle, and a later waiter is not woken.
  OpenEvent("Global\\success_lonely")->Set();
  EXPECT_EQ(std::vector<std::string>{}, FilesIn(Events()));
  std::unique_ptr<NamedEvent> later = OpenEvent("Global\\success_lonely");
  ASSERT_TRUE(later);
  EXPECT_EQ(Wait::Timeout, later->Wait(20));

  // Two handles of one name are one event; a set through one is seen through the other.
  std::unique_ptr<NamedEvent> second = OpenEvent("Global\\success_lonely");
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->Set());
  EXPECT_EQ(Wait::Object0, later->Wait(Wait::Infinite));
  later.reset();
  EXPECT_EQ(1u, FilesIn(Events()).size());
  EXPECT_TRUE(OpenEvent("Global\\success_lonely")->IsSet());
  second.reset();
  EXPECT_EQ(std::vector<std::string>{}, FilesIn(Events()));
}

TEST_F(NamedEventTest, AFileLeftByAHolderThatDiedIsAFreshEvent) {
  ASSERT_TRUE(OpenEvent("warm-up"));
  std::ofstream(Events() / "left_behind") << "1";
  std::unique_ptr<NamedEvent> event = OpenEvent("left_behind");
  ASSERT_TRUE(event);
  EXPECT_FALSE(event->IsSet());
  EXPECT_EQ(Wait::Timeout, event->Wait(0));
}

TEST_F(NamedEventTest, WaitsAnswerTheFirstSetEventInListOrder) {
  std::unique_ptr<NamedEvent> a = OpenEvent("a");
  std::unique_ptr<NamedEvent> b = OpenEvent("b");
  ASSERT_TRUE(a && b);
  NamedEvent* const list[] = {a.get(), b.get()};
  EXPECT_EQ(Wait::Timeout, NamedEvent::WaitAny(list, 0));
  b->Set();
  a->Set();
  EXPECT_EQ(Wait::Object0, NamedEvent::WaitAny(list, 0));
  NamedEvent* const none[] = {nullptr};
  EXPECT_EQ(Wait::Failed, NamedEvent::WaitAny(none, 0));
  EXPECT_EQ(Wait::Failed, NamedEvent::WaitAny({}, 0));
}

TEST_F(NamedEventTest, NamesStayInsideTheEventsFolder) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"Global\\fail_{0A}", "Global%5Cfail_{0A}"},
      {"a/b", "a%2Fb"},
      {"a%2Fb", "a%252Fb"},
      {"..", "%2E%2E"},
      {"../../escape", "%2E%2E%2F%2E%2E%2Fescape"},
      {".", "%2E"},
      {"/etc/passwd", "%2Fetc%2Fpasswd"},
      {"caf\xc3\xa9 x", "caf%C3%A9%20x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.file, NamedEvent::FileName(c.name));
    std::unique_ptr<NamedEvent> event = OpenEvent(c.name);
    ASSERT_TRUE(event);
    EXPECT_EQ(std::vector<std::string>{c.file}, FilesIn(Events()));
    EXPECT_EQ(std::vector<std::string>{"kelo-pdf-5"}, FilesIn(runtime_.Path()));
  }
  for (const std::string& bad : {std::string(), std::string(86, '/')}) {
    Platform::ErrorCode error = 0;
    EXPECT_EQ(nullptr, NamedEvent::Open(bad, error));
    EXPECT_EQ(Platform::Error::InvalidParameter, error);
  }
}

}  // namespace
}  // namespace named_event_test
