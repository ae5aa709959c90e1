// The store shared by several processes: concurrent writers, writers killed mid-write, and
// files that are not a store at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "testing/temp_store_home.h"

namespace registry_process_test {
namespace {

namespace Reg = Platform::Registry;
using Reg::RootKey;
using Reg::ValueType;

constexpr RootKey kUser = RootKey::CurrentUser;

pid_t Spawn(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// SQLite's own verdict on a store file.
std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** columns, char**) {
          *static_cast<std::string*>(out) = columns[0] ? columns[0] : "";
          return 0;
        },
        &verdict, nullptr);
  }
  sqlite3_close(db);
  return verdict;
}

class RegistryProcessTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
};

TEST_F(RegistryProcessTest, ProcessesWritingTheSameKeysAtOnceLoseNoWrite) {
  // The parent has the hive open before it forks: each child must open its own connection.
  ASSERT_EQ(Reg::SetValue(kUser, L"Shared", L"start", ValueType::Dword, Reg::DwordData(0)), 0u);
  constexpr int kWrites = 120;
  auto writer = [](wchar_t tag) {
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) {
      std::wstring name = tag + std::to_wstring(i);
      failures += Reg::SetValue(kUser, L"Shared", name, ValueType::Dword, Reg::DwordData(i)) != 0;
      failures += Reg::SetValue(kUser, L"Shared", L"last", ValueType::String, Reg::StringData(name)) != 0;
      failures += Reg::CreateKey(kUser, L"Shared\\" + std::wstring(1, tag) + std::to_wstring(i % 7)) != 0;
      Reg::Value value;
      failures += Reg::QueryValue(kUser, L"Shared", name, value) != 0 || value.data != Reg::DwordData(i);
    }
    return failures;
  };
  pid_t first = Spawn([&] { return writer(L'a'); });
  pid_t second = Spawn([&] { return writer(L'b'); });
  EXPECT_EQ(writer(L'p'), 0);
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_EQ(ExitCode(second), 0);

  std::vector<std::wstring> names;
  ASSERT_EQ(Reg::EnumValues(kUser, L"Shared", names), 0u);
  EXPECT_EQ(names.size(), 3u * kWrites + 2);
  for (wchar_t tag : {L'a', L'b', L'p'}) {
    for (int i = 0; i < kWrites; ++i) {
      Reg::Value value;
      ASSERT_EQ(Reg::QueryValue(kUser, L"Shared", tag + std::to_wstring(i), value), 0u);
      EXPECT_EQ(value.data, Reg::DwordData(i));
    }
  }
  Reg::Value last;
  ASSERT_EQ(Reg::QueryValue(kUser, L"Shared", L"last", last), 0u);
  std::wstring lastName = Reg::TextOfData(last.data);
  EXPECT_TRUE(lastName == L"a119" || lastName == L"b119" || lastName == L"p119") << "last write wins";
  ASSERT_EQ(Reg::EnumSubKeys(kUser, L"Shared", names), 0u);
  EXPECT_EQ(names.size(), 21u);
  EXPECT_EQ(IntegrityCheck(Reg::StoreFile(kUser)), "ok");
}

TEST_F(RegistryProcessTest, AWriterKilledInsideItsTransactionLeavesTheOldValue) {
  ASSERT_EQ(Reg::SetValue(kUser, L"K", L"payload", ValueType::String, Reg::StringData(L"old")), 0u);
  const std::filesystem::path file = Reg::StoreFile(kUser);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t writer = Spawn([&] {
    // A transaction far larger than the page cache, so its pages reach the log before any commit.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 10000);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
    if (sqlite3_exec(db, "UPDATE vals SET type = 3, data = randomblob(24000000) WHERE lname = 'payload'", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
      return 3;
    }
    if (write(ready[1], "x", 1) != 1) return 4;
    pause();
    return 5;
  });
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the writer failed before its transaction was under way";
  kill(writer, SIGKILL);
  EXPECT_EQ(ExitCode(writer), 128 + SIGKILL);
  close(ready[0]);
  close(ready[1]);
  EXPECT_GT(std::filesystem::file_size(file.string() + "-wal"), 1000000u) << "the dead transaction reached the log";

  Reg::Value value;
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"payload", value), 0u);
  EXPECT_EQ(value.type, ValueType::String);
  EXPECT_EQ(Reg::TextOfData(value.data), L"old");
  ASSERT_EQ(Reg::SetValue(kUser, L"K", L"payload", ValueType::String, Reg::StringData(L"new")), 0u);
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"payload", value), 0u);
  EXPECT_EQ(Reg::TextOfData(value.data), L"new");
  EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST_F(RegistryProcessTest, WritersKilledAtRandomMomentsLeaveAnOldOrNewValue) {
  constexpr std::size_t kSize = 512 * 1024;
  ASSERT_EQ(Reg::SetValue(kUser, L"K", L"big", ValueType::Binary, std::string(kSize, 'a')), 0u);
  for (int round = 0; round < 6; ++round) {
    pid_t writer = Spawn([&] {
      for (int n = 1;; ++n) {
        std::string data(kSize, static_cast<char>('a' + n % 26));
        if (Reg::SetValue(kUser, L"K", L"big", ValueType::Binary, data) != 0) return 1;
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 23 * round));
    kill(writer, SIGKILL);
    EXPECT_EQ(ExitCode(writer), 128 + SIGKILL) << "the writer stopped on its own: " << round;

    Reg::Value value;
    ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"big", value), 0u) << round;
    ASSERT_EQ(value.data.size(), kSize);
    EXPECT_EQ(value.data.find_first_not_of(value.data.front()), std::string::npos) << "a torn value";
  }
  EXPECT_EQ(IntegrityCheck(Reg::StoreFile(kUser)), "ok");
}

TEST_F(RegistryProcessTest, AFileThatIsNoStoreIsReportedAndLeftAlone) {
  std::string noise;
  for (std::uint32_t x = 12345; noise.size() < 65536;) {
    x = x * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(x >> 24));
  }
  struct Case {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"short text", [](const auto& file) { WriteFile(file, "this is not a database\n"); }},
      {"random bytes", [&](const auto& file) { WriteFile(file, noise); }},
      {"a database of another program",
       [](const auto& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    KeloTest::TempStoreHome home;
    const std::filesystem::path file = Reg::StoreFile(kUser);
    std::filesystem::create_directories(file.parent_path());
    c.make(file);
    const std::string before = ReadFile(file);

    Reg::Value value;
    EXPECT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), Platform::Error::BadDatabase) << c.label;
    EXPECT_EQ(Platform::GetLastError(), Platform::Error::BadDatabase);
    EXPECT_NE(Reg::LastErrorDetail().find(file.string()), std::string::npos) << Reg::LastErrorDetail();
    EXPECT_EQ(Reg::SetValue(kUser, L"K", L"v", ValueType::Dword, Reg::DwordData(1)), Platform::Error::BadDatabase)
        << c.label;
    EXPECT_EQ(Reg::DeleteTree(kUser, L"K"), Platform::Error::BadDatabase) << c.label;
    std::vector<std::wstring> names;
    EXPECT_EQ(Reg::EnumSubKeys(kUser, L"", names), Platform::Error::BadDatabase) << c.label;
    EXPECT_EQ(ReadFile(file), before) << c.label << ": the file was changed";
  }
}

}  // namespace
}  // namespace registry_process_test
