#include "platform/registry_secret.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/registry.h"
#include "testing/temp_store_home.h"

namespace registry_secret_test {
namespace {

namespace Reg = Platform::Registry;

class RegistrySecretTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
};

TEST_F(RegistrySecretTest, TheKeyIsMadeOnceAndKeptForTheUserOnly) {
  std::string first, second;
  ASSERT_EQ(Reg::LoadSecretKey(first), 0u);
  ASSERT_EQ(Reg::LoadSecretKey(second), 0u);
  EXPECT_EQ(first.size(), Reg::kSecretKeySize);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::string(Reg::kSecretKeySize, '\0'));
  struct stat info {};
  ASSERT_EQ(stat(Reg::SecretKeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Reg::SecretKeyFile().parent_path(), home_.Folder());
}

TEST_F(RegistrySecretTest, ProcessesCreatingTheKeyAtOnceShareOne) {
  constexpr int kProcesses = 6;
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      std::string key;
      if (Reg::LoadSecretKey(key) != 0) _exit(1);
      _exit(write(channel[1], key.data(), key.size()) == static_cast<ssize_t>(key.size()) ? 0 : 2);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string all(Reg::kSecretKeySize * kProcesses, '\0');
  ASSERT_EQ(read(channel[0], all.data(), all.size()), static_cast<ssize_t>(all.size()));
  close(channel[0]);
  close(channel[1]);
  std::string mine;
  ASSERT_EQ(Reg::LoadSecretKey(mine), 0u);
  for (int i = 0; i < kProcesses; ++i) EXPECT_EQ(all.substr(i * Reg::kSecretKeySize, Reg::kSecretKeySize), mine);
  // No temporary files are left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.Folder()), {}), 1);
}

TEST_F(RegistrySecretTest, ADamagedKeyFileIsReportedNotReplaced) {
  std::ofstream(Reg::SecretKeyFile(), std::ios::binary) << "short";
  std::string key;
  EXPECT_EQ(Reg::LoadSecretKey(key), Platform::Error::BadDatabase);
  EXPECT_NE(Reg::LastErrorDetail().find("damaged"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(Reg::SecretKeyFile()), 5u);
}

}  // namespace
}  // namespace registry_secret_test
