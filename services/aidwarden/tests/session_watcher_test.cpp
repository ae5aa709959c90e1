// The session watcher over a scripted source, and over the machine's own login manager (or its
// absence in a container).

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

#include "services/aidwarden/login_session_source.h"
#include "services/aidwarden/session_watcher.h"

namespace session_watcher_test {
namespace {

using namespace std::chrono_literals;

class ScriptedSource final : public Aidwarden::SessionSource {
 public:
  std::map<std::uint32_t, std::string> Sessions() override {
    std::lock_guard lock(mutex_);
    ++listings_;
    changed_.notify_all();
    if (failing_) throw std::runtime_error("the sessions cannot be listed");
    return sessions_;
  }
  bool Wait() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return woken_ || pending_; });
    if (woken_) return false;
    pending_ = false;
    return true;
  }
  void Wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }

  void Set(std::map<std::uint32_t, std::string> sessions, bool notify = false) {
    std::lock_guard lock(mutex_);
    sessions_ = std::move(sessions);
    pending_ = notify;
    changed_.notify_all();
  }
  // Waits, boundedly, until the sessions were listed `count` times in all.
  void AwaitListings(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 30s, [&] { return listings_ >= count; });
  }
  void Fail(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::uint32_t, std::string> sessions_;
  bool pending_ = false;
  bool woken_ = false;
  bool failing_ = false;
  int listings_ = 0;
};

class SessionWatcherTest : public ::testing::Test {
 protected:
  SessionWatcherTest() {
    watcher_.OnSessionStarted([this](std::uint32_t id) { Note("start " + std::to_string(id)); });
    watcher_.OnSessionEnded([this](std::uint32_t id) { Note("end " + std::to_string(id)); });
  }

  void Note(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    noted_.notify_all();
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  // The watcher's thread tells of changes on its own time: wait, boundedly, for `count` events.
  std::vector<std::string> AwaitEvents(std::size_t count) {
    std::unique_lock lock(mutex_);
    noted_.wait_for(lock, 30s, [&] { return events_.size() >= count; });
    return std::exchange(events_, {});
  }

  std::mutex mutex_;
  std::condition_variable noted_;
  std::vector<std::string> events_;
  ScriptedSource source_;
  Aidwarden::SessionWatcher watcher_{source_};
};

TEST_F(SessionWatcherTest, StartAnnouncesTheActiveSessionsAndStopEndsThemInAscendingOrder) {
  source_.Set({{9, "active"}, {2, "active"}, {5, "online"}, {4, "active"}});
  watcher_.Start();
  EXPECT_EQ((std::vector<std::string>{"start 2", "start 4", "start 9"}), Events());
  watcher_.Stop();
  EXPECT_EQ((std::vector<std::string>{"end 2", "end 4", "end 9"}), Events());
}

TEST_F(SessionWatcherTest, ASessionThatIsNoLongerActiveLeavesAndComesBack) {
  const struct {
    std::map<std::uint32_t, std::string> sessions;
    std::vector<std::string> events;
  } steps[] = {
      {{{3, "active"}}, {"start 3"}},
      {{{3, "online"}, {4, "active"}}, {"end 3", "start 4"}},
      {{{3, "online"}, {4, "active"}}, {}},
      {{{3, "active"}}, {"end 4", "start 3"}},
      {{}, {"end 3"}},
  };
  for (const auto& step : steps) {
    source_.Set(step.sessions);
    watcher_.Update();
    EXPECT_EQ(step.events, Events());
  }
}

TEST_F(SessionWatcherTest, TheThreadFollowsChangesAndSurvivesAFailedListing) {
  watcher_.Start();
  source_.Fail(true);
  source_.Set({{6, "active"}}, true);
  source_.AwaitListings(2);
  source_.Fail(false);
  // A failed listing keeps the set; the next change is taken.
  source_.Set({{6, "active"}}, true);
  EXPECT_EQ((std::vector<std::string>{"start 6"}), AwaitEvents(1));
  watcher_.Stop();
  EXPECT_EQ((std::vector<std::string>{"end 6"}), Events());
}

TEST_F(SessionWatcherTest, ASourceThatCannotBeListedAtStartLeavesTheSetEmpty) {
  source_.Set({{1, "active"}});
  source_.Fail(true);
  EXPECT_NO_THROW(watcher_.Start());
  EXPECT_NO_THROW(watcher_.Stop());
  EXPECT_TRUE(Events().empty());
}

TEST(LoginSessionWatcherTest, StartAndStopRaiseNothingOverTheMachinesLoginManager) {
  // Without a login manager (a container) the set is empty; with one, its active sessions.
  Aidwarden::LoginSessionSource source;
  Aidwarden::SessionWatcher watcher(source);
  std::vector<std::uint32_t> started;
  std::vector<std::uint32_t> ended;
  watcher.OnSessionStarted([&](std::uint32_t id) { started.push_back(id); });
  watcher.OnSessionEnded([&](std::uint32_t id) { ended.push_back(id); });
  EXPECT_NO_THROW(watcher.Start());
  EXPECT_NO_THROW(watcher.Stop());
  EXPECT_EQ(started, ended);
}

}  // namespace
}  // namespace session_watcher_test
