#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "testing/temp_store_home.h"

namespace registry_test {
namespace {

namespace Reg = Platform::Registry;
using Reg::RootKey;
using Reg::ValueType;

constexpr RootKey kUser = RootKey::CurrentUser;

class RegistryTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;

  static std::vector<std::wstring> SubKeys(std::wstring_view path) {
    std::vector<std::wstring> names;
    EXPECT_EQ(Reg::EnumSubKeys(kUser, path, names), 0u);
    return names;
  }
  static std::vector<std::wstring> Values(std::wstring_view path) {
    std::vector<std::wstring> names;
    EXPECT_EQ(Reg::EnumValues(kUser, path, names), 0u);
    return names;
  }
  static void Put(std::wstring_view path, std::wstring_view name, std::wstring_view text) {
    ASSERT_EQ(Reg::SetValue(kUser, path, name, ValueType::String, Reg::StringData(text)), 0u);
  }
};

TEST_F(RegistryTest, EveryValueTypeReadsBackAsWritten) {
  struct Case {
    ValueType type;
    std::string data;
  };
  const std::vector<Case> cases = {
      {ValueType::String, Reg::StringData(L"caf\u00e9 \U0001F600")},
      {ValueType::ExpandString, Reg::StringData(L"%HOME%/x")},
      {ValueType::Binary, std::string("\0\1\2\0\xff", 5)},
      {ValueType::Binary, std::string()},
      {ValueType::Dword, Reg::DwordData(0xDEADBEEF)},
      {ValueType::MultiString, std::string("a\0bc\0\0", 6)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::wstring name = L"v" + std::to_wstring(i);
    ASSERT_EQ(Reg::SetValue(kUser, L"Software\\Test", name, cases[i].type, cases[i].data), 0u);
    Reg::Value value;
    ASSERT_EQ(Reg::QueryValue(kUser, L"Software\\Test", name, value), 0u) << i;
    EXPECT_EQ(value.type, cases[i].type) << i;
    EXPECT_EQ(value.data, cases[i].data) << i;
  }
  EXPECT_EQ(Platform::GetLastError(), 0u);
}

TEST_F(RegistryTest, StringsAreStoredAsUtf8EndingInNul) {
  EXPECT_EQ(Reg::StringData(L"caf\u00e9"), std::string("caf\xC3\xA9\0", 6));
  EXPECT_EQ(Reg::StringData(L""), std::string("\0", 1));
  EXPECT_EQ(Reg::DwordData(0x01020304), std::string("\x04\x03\x02\x01", 4));
  // Text ends at the first NUL, or at the end of data that carry none.
  EXPECT_EQ(Reg::TextOfData(std::string("abc", 3)), L"abc");
  EXPECT_EQ(Reg::TextOfData(std::string("ab\0cd", 5)), L"ab");
  EXPECT_EQ(Reg::TextOfData(std::string("\xC3(x", 3)), L"\uFFFD(x");
  EXPECT_EQ(Reg::StringData(std::wstring(1, static_cast<wchar_t>(0xD800))), std::string("\xEF\xBF\xBD\0", 4));
  EXPECT_EQ(Reg::TextOfData(Reg::StringData(L"\U0001F600\u00df")), L"\U0001F600\u00df");
}

TEST_F(RegistryTest, MissingKeysAndValuesAnswerTwoAndReadsCreateNothing) {
  Reg::Value value;
  EXPECT_EQ(Reg::QueryValue(kUser, L"Software\\Nothing", L"x", value), Platform::Error::FileNotFound);
  EXPECT_EQ(Platform::GetLastError(), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::OpenKey(kUser, L"Software\\Nothing"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::OpenKey(kUser, L""), 0u) << "the root of a hive always exists";
  std::vector<std::wstring> names;
  EXPECT_EQ(Reg::EnumSubKeys(kUser, L"Software", names), Platform::Error::FileNotFound);
  EXPECT_FALSE(std::filesystem::exists(Reg::StoreFile(kUser)));

  Put(L"Software\\Test", L"here", L"1");
  EXPECT_EQ(Reg::QueryValue(kUser, L"Software\\Test", L"absent", value), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::DeleteValue(kUser, L"Software\\Test", L"absent"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::DeleteValue(kUser, L"Software\\Gone", L"here"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::DeleteTree(kUser, L"Software\\Gone"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::ClearKey(kUser, L"Software\\Gone"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::QueryValue(kUser, L"Software\\Test", L"here", value), 0u);
  EXPECT_EQ(Platform::GetLastError(), 0u);
}

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  Put(L"Software\\\u00c4rger", L"Name", L"first");
  Put(L"SOFTWARE\\\u00e4RGER", L"NAME", L"second");
  Put(L"software\\Other", L"x", L"y");
  Reg::Value value;
  ASSERT_EQ(Reg::QueryValue(kUser, L"software\\\u00e4rger", L"name", value), 0u);
  EXPECT_EQ(Reg::TextOfData(value.data), L"second");
  EXPECT_EQ(SubKeys(L""), std::vector<std::wstring>{L"Software"});
  EXPECT_EQ(SubKeys(L"Software"), (std::vector<std::wstring>{L"Other", L"\u00c4rger"}));
  EXPECT_EQ(Values(L"Software\\\u00c4rger"), std::vector<std::wstring>{L"Name"});
  // Case folding is per character: the sharp s is not "ss".
  Put(L"Software\\Stra\u00dfe", L"v", L"1");
  EXPECT_EQ(Reg::OpenKey(kUser, L"Software\\Strasse"), Platform::Error::FileNotFound);
}

TEST_F(RegistryTest, EnumerationOrderIsStable) {
  for (const wchar_t* name : {L"gamma", L"Alpha", L"beta"}) {
    ASSERT_EQ(Reg::CreateKey(kUser, std::wstring(L"Root\\") + name), 0u);
  }
  EXPECT_EQ(SubKeys(L"Root"), (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  Put(L"Root", L"z", L"1");
  Put(L"Root", L"a", L"2");
  Put(L"Root", L"m", L"3");
  Put(L"Root", L"Z", L"rewritten");  // an overwrite keeps its place
  EXPECT_EQ(Values(L"Root"), (std::vector<std::wstring>{L"z", L"a", L"m"}));
  EXPECT_EQ(SubKeys(L"Root\\Alpha"), std::vector<std::wstring>{});
}

TEST_F(RegistryTest, TypeKeepingWritesRefuseAnotherTypeAndChangeNothing) {
  Put(L"K", L"v", L"text");
  EXPECT_EQ(Reg::SetValue(kUser, L"K", L"v", ValueType::Dword, Reg::DwordData(5), Reg::TypeRule::KeepStoredType),
            Platform::Error::InvalidAccess);
  Reg::Value value;
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), 0u);
  EXPECT_EQ(value.type, ValueType::String);
  EXPECT_EQ(Reg::TextOfData(value.data), L"text");

  EXPECT_EQ(Reg::SetValue(kUser, L"K", L"v", ValueType::String, Reg::StringData(L"new"), Reg::TypeRule::KeepStoredType),
            0u);
  EXPECT_EQ(Reg::SetValue(kUser, L"K\\New", L"w", ValueType::Dword, Reg::DwordData(1), Reg::TypeRule::KeepStoredType),
            0u)
      << "a missing key or value passes the type test";
  EXPECT_EQ(Reg::SetValue(kUser, L"K", L"v", ValueType::Dword, Reg::DwordData(5)), 0u);
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), 0u);
  EXPECT_EQ(value.type, ValueType::Dword);
}

TEST_F(RegistryTest, DeletingKeysTreesAndContents) {
  Put(L"A\\Key\\Sub\\Deep", L"v", L"1");
  Put(L"A\\Key", L"v", L"1");
  for (const wchar_t* sibling : {L"A\\Key2", L"A\\Key_x", L"A\\Key]", L"A\\Key["}) Put(sibling, L"v", L"keep");

  EXPECT_EQ(Reg::DeleteKey(kUser, L"A\\Key"), Platform::Error::AccessDenied) << "a key with sub-keys stays";
  EXPECT_EQ(Reg::OpenKey(kUser, L"A\\Key\\Sub\\Deep"), 0u);
  EXPECT_EQ(Reg::DeleteKey(kUser, L"A\\Key\\Sub\\Deep"), 0u);
  EXPECT_EQ(Reg::OpenKey(kUser, L"A\\Key\\Sub\\Deep"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::DeleteKey(kUser, L""), Platform::Error::AccessDenied);
  EXPECT_EQ(Reg::DeleteTree(kUser, L""), Platform::Error::AccessDenied);

  Put(L"A\\Key\\Sub\\Deep\\Deeper", L"v", L"1");
  EXPECT_EQ(Reg::DeleteTree(kUser, L"a\\KEY"), 0u);
  EXPECT_EQ(Reg::OpenKey(kUser, L"A\\Key"), Platform::Error::FileNotFound);
  EXPECT_EQ(SubKeys(L"A"), (std::vector<std::wstring>{L"Key2", L"Key[", L"Key]", L"Key_x"}));
  Reg::Value value;
  EXPECT_EQ(Reg::QueryValue(kUser, L"A\\Key2", L"v", value), 0u);
  // A key created again starts empty: no value of the deleted tree comes back.
  ASSERT_EQ(Reg::CreateKey(kUser, L"A\\Key\\Sub"), 0u);
  EXPECT_EQ(Reg::QueryValue(kUser, L"A\\Key", L"v", value), Platform::Error::FileNotFound);

  Put(L"A", L"top", L"1");
  ASSERT_EQ(Reg::ClearKey(kUser, L"A"), 0u);
  EXPECT_EQ(Reg::OpenKey(kUser, L"A"), 0u);
  EXPECT_EQ(SubKeys(L"A"), std::vector<std::wstring>{});
  EXPECT_EQ(Values(L"A"), std::vector<std::wstring>{});
}

TEST_F(RegistryTest, MalformedPathsAreRefused) {
  for (const wchar_t* path : {L"\\A", L"A\\\\B", L"A\\\\"}) {
    EXPECT_EQ(Reg::CreateKey(kUser, path), Platform::Error::InvalidParameter) << path;
    EXPECT_NE(Reg::LastErrorDetail().find("empty component"), std::string::npos);
  }
  ASSERT_EQ(Reg::CreateKey(kUser, L"A\\B\\"), 0u) << "one trailing separator is allowed";
  EXPECT_EQ(Reg::OpenKey(kUser, L"A\\B"), 0u);
}

TEST_F(RegistryTest, HivesAreSeparateFilesInOneFolder) {
  ASSERT_EQ(Reg::SetValue(RootKey::LocalMachine, L"K", L"v", ValueType::Dword, Reg::DwordData(1)), 0u);
  EXPECT_EQ(Reg::OpenKey(kUser, L"K"), Platform::Error::FileNotFound);
  EXPECT_EQ(Reg::StoreFile(RootKey::LocalMachine).parent_path(), home_.Folder());
  EXPECT_TRUE(std::filesystem::exists(Reg::StoreFile(RootKey::LocalMachine)));
  EXPECT_NE(Reg::StoreFile(RootKey::ClassesRoot), Reg::StoreFile(RootKey::Users));
}

TEST_F(RegistryTest, StoreFilesAreTheUsersOnly) {
  std::filesystem::path nested = home_.Folder() / "deeper" / "store";
  setenv("KELO_PDF_HOME", nested.c_str(), 1);
  Put(L"K", L"v", L"1");
  struct stat info {};
  ASSERT_EQ(stat(nested.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((home_.Folder() / "deeper").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  for (const std::string suffix : {"", "-wal", "-shm"}) {
    std::string file = Reg::StoreFile(kUser).string() + suffix;
    ASSERT_EQ(stat(file.c_str(), &info), 0) << file;
    EXPECT_EQ(info.st_mode & 0077, 0u) << file;
  }
}

TEST_F(RegistryTest, FullAccessRestoresTheUsersPermissions) {
  Put(L"K", L"v", L"1");
  const std::filesystem::path file = Reg::StoreFile(kUser);
  ASSERT_EQ(chmod(file.c_str(), 0400), 0);
  ASSERT_EQ(Reg::SetKeyFullAccess(kUser, L"K"), 0u);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Reg::SetKeyFullAccess(kUser, L"Missing"), Platform::Error::FileNotFound);
}

TEST_F(RegistryTest, FollowsTheStoreFolderWhenTheEnvironmentChanges) {
  Put(L"K", L"v", L"in A");
  KeloTest::TempStoreHome other;  // points KELO_PDF_HOME elsewhere
  Reg::Value value;
  EXPECT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), Platform::Error::FileNotFound);
  Put(L"K", L"v", L"in B");
  setenv("KELO_PDF_HOME", home_.Folder().c_str(), 1);
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), 0u);
  EXPECT_EQ(Reg::TextOfData(value.data), L"in A");
}

TEST_F(RegistryTest, AStoreRemovedUnderneathIsNotWrittenIntoTheVoid) {
  Put(L"K", L"v", L"old");
  const std::filesystem::path file = Reg::StoreFile(kUser);
  for (const std::string suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  Reg::Value value;
  EXPECT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), Platform::Error::FileNotFound);
  Put(L"K", L"v", L"new");
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(Reg::QueryValue(kUser, L"K", L"v", value), 0u);
  EXPECT_EQ(Reg::TextOfData(value.data), L"new");
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
  constexpr int kThreads = 8;
  constexpr int kWrites = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kWrites; ++i) {
        std::wstring path = L"Threads\\T" + std::to_wstring(t);
        EXPECT_EQ(Reg::SetValue(kUser, path, L"v" + std::to_wstring(i), ValueType::Dword, Reg::DwordData(i)), 0u);
        Reg::Value value;
        EXPECT_EQ(Reg::QueryValue(kUser, path, L"v" + std::to_wstring(i), value), 0u);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(SubKeys(L"Threads").size(), static_cast<std::size_t>(kThreads));
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(Values(L"Threads\\T" + std::to_wstring(t)).size(), std::size_t{kWrites});
}

}  // namespace
}  // namespace registry_test
