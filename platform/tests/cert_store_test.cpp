// The program's own certificate store: private folder and files, replacing adds, byte-exact
// lookups, and names that cannot reach outside the folder.
#include "platform/cert_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/private_folder.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace cert_store_test {
namespace {

namespace fs = std::filesystem;
using Platform::CertStore;

const std::string kName(64, 'a');
const std::string kOther = std::string(63, 'b') + "0";

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0xFFFFu;
}

TEST(CertStoreTest, LivesInThePrivateSettingsFolder) {
  KeloTest::TempStoreHome home;
  EXPECT_EQ(CertStore::DefaultFolder(), fs::absolute(home.Folder()) / "certificate-store");
  const CertStore store;
  ASSERT_EQ(store.Add(kName, "DER one"), Platform::Error::Success);
  EXPECT_EQ(ModeOf(store.Folder()), 0700u);
  EXPECT_EQ(ModeOf(store.Folder() / (kName + ".der")), 0600u);
  EXPECT_EQ(KeloTest::ReadFile(store.Folder() / (kName + ".der")), "DER one");
}

TEST(CertStoreTest, FindsExactlyTheStoredBytes) {
  KeloTest::ScratchFolder folder("kelo-cert-store-");
  const CertStore store(folder / "store");
  EXPECT_FALSE(store.ContainsExact(kName, "DER one"));  // no folder yet
  ASSERT_EQ(store.Add(kName, "DER one"), Platform::Error::Success);
  // Adding the same certificate again leaves one copy.
  ASSERT_EQ(store.Add(kName, "DER one"), Platform::Error::Success);
  EXPECT_EQ(std::distance(fs::directory_iterator(store.Folder()), fs::directory_iterator()), 1);

  EXPECT_TRUE(store.ContainsExact(kName, "DER one"));
  EXPECT_FALSE(store.ContainsExact(kName, "DER two"));  // same length, other bytes
  EXPECT_FALSE(store.ContainsExact(kName, "DER one and more"));
  EXPECT_FALSE(store.ContainsExact(kOther, "DER one"));
  // Add replaces.
  ASSERT_EQ(store.Add(kName, "DER two"), Platform::Error::Success);
  EXPECT_TRUE(store.ContainsExact(kName, "DER two"));
  EXPECT_FALSE(store.ContainsExact(kName, "DER one"));
}

TEST(CertStoreTest, RefusesNamesThatAreNoDigest) {
  KeloTest::ScratchFolder folder("kelo-cert-store-");
  const CertStore store(folder / "store");
  const std::string names[] = {
      "",
      std::string(63, 'a'),
      std::string(65, 'a'),
      std::string(64, 'A'),  // upper case: the caller gives lower-case digits
      "../" + std::string(61, 'a'),
      std::string(60, 'a') + ".der",
  };
  for (const std::string& name : names) {
    EXPECT_EQ(store.Add(name, "DER"), Platform::Error::InvalidParameter) << name;
    EXPECT_FALSE(store.ContainsExact(name, "DER")) << name;
  }
  EXPECT_EQ(store.Add(kName, ""), Platform::Error::InvalidParameter);
  EXPECT_FALSE(fs::exists(store.Folder()));
}

TEST(CertStoreTest, PrivateFolderIsTightenedAndNeverALink) {
  KeloTest::ScratchFolder folder("kelo-private-folder-");
  fs::create_directories(folder / "open");
  fs::permissions(folder / "open", fs::perms::all);
  EXPECT_TRUE(Platform::EnsurePrivateFolder(folder / "open"));
  EXPECT_EQ(ModeOf(folder / "open"), 0700u);

  EXPECT_TRUE(Platform::EnsurePrivateFolder(folder / "new" / "deeper"));
  EXPECT_EQ(ModeOf(folder / "new" / "deeper"), 0700u);

  fs::create_directory_symlink(folder / "open", folder / "link");
  fs::permissions(folder / "open", fs::perms::all);
  EXPECT_FALSE(Platform::EnsurePrivateFolder(folder / "link"));
  EXPECT_EQ(ModeOf(folder / "open"), 0777u);  // the folder behind the link is left alone

  KeloTest::WriteFile(folder / "file", "x");
  EXPECT_FALSE(Platform::EnsurePrivateFolder(folder / "file"));
}

}  // namespace
}  // namespace cert_store_test
