#include <gtest/gtest.h>

#include "common/registry.h"
#include "settings_test_home.h"

namespace registry_routines_test {
namespace {

namespace Reg = Platform::Registry;
namespace Registry = Common::Registry;
using KeloTest::WinExCode;
using Reg::RootKey;
using Reg::ValueType;

constexpr RootKey kMachine = RootKey::LocalMachine;
constexpr wchar_t kKey[] = L"Software\\Vendor\\Product";

class RegistryRoutinesTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;

  static void Put(std::wstring_view name, ValueType type, const std::string& data) {
    ASSERT_EQ(Reg::SetValue(kMachine, kKey, name, type, data), 0u);
  }
};

TEST_F(RegistryRoutinesTest, ExistenceTests) {
  EXPECT_FALSE(Registry::KeyExists(kMachine, kKey));
  EXPECT_EQ(WinExCode([] { Registry::ValueExists(kMachine, kKey, L"Path"); }), 2) << "a missing key";
  Put(L"Path", ValueType::String, Reg::StringData(L"/opt/vendor"));
  EXPECT_TRUE(Registry::KeyExists(kMachine, L"software\\VENDOR"));
  EXPECT_TRUE(Registry::ValueExists(kMachine, kKey, L"path"));
  EXPECT_FALSE(Registry::ValueExists(kMachine, kKey, L"Other"));
  EXPECT_EQ(WinExCode([] { Registry::KeyExists(kMachine, L"\\bad"); }), 87);
}

TEST_F(RegistryRoutinesTest, ReadsOfForeignValues) {
  Put(L"Count", ValueType::Dword, Reg::DwordData(42));
  Put(L"Folder", ValueType::ExpandString, Reg::StringData(L"%USERPROFILE%\\Documents"));
  Put(L"Name", ValueType::String, Reg::StringData(L"Vendor \u00e9"));
  Put(L"Zero", ValueType::String, std::string());
  Put(L"Blob", ValueType::Binary, "abcd");

  EXPECT_EQ(Registry::ReadDwordValue(kMachine, kKey, L"Count"), 42u);
  EXPECT_EQ(Registry::ReadString(kMachine, kKey, L"Folder"), L"%USERPROFILE%\\Documents");
  EXPECT_EQ(Registry::ReadString(kMachine, kKey, L"Name"), L"Vendor \u00e9");
  EXPECT_EQ(Registry::ReadString(kMachine, kKey, L"Zero"), L"");
  auto array = Registry::ReadStringValue(kMachine, kKey, L"Name");
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(std::wstring(array.get()), L"Vendor \u00e9");
  EXPECT_EQ(Registry::ReadStringValue(kMachine, kKey, L"Zero"), nullptr);

  EXPECT_EQ(WinExCode([] { Registry::ReadDwordValue(kMachine, kKey, L"Blob"); }), 12);
  EXPECT_EQ(WinExCode([] { Registry::ReadString(kMachine, kKey, L"Count"); }), 12);
  EXPECT_EQ(WinExCode([] { Registry::ReadString(kMachine, kKey, L"Missing"); }), 2);
  EXPECT_EQ(WinExCode([] { Registry::ReadDwordValue(kMachine, L"Software\\None", L"Count"); }), 2);
}

TEST_F(RegistryRoutinesTest, WritesAndDeletes) {
  Registry::WriteUserString(L"Software\\Classes\\.pdf", L"", L"KeloPDF.Document");
  EXPECT_EQ(Registry::ReadString(RootKey::CurrentUser, L"Software\\Classes\\.pdf", L""), L"KeloPDF.Document");
  // A plain write replaces whatever was there, whatever its type.
  ASSERT_EQ(Reg::SetValue(RootKey::CurrentUser, L"Software\\Classes\\.pdf", L"n", ValueType::Dword, Reg::DwordData(1)),
            0u);
  Registry::WriteUserString(L"Software\\Classes\\.pdf", L"n", L"text");
  EXPECT_EQ(Registry::ReadString(RootKey::CurrentUser, L"Software\\Classes\\.pdf", L"n"), L"text");

  Registry::DeleteValue(RootKey::CurrentUser, L"Software\\Classes\\.pdf", L"n");
  EXPECT_EQ(WinExCode([] { Registry::DeleteValue(RootKey::CurrentUser, L"Software\\Classes\\.pdf", L"n"); }), 2);
  EXPECT_EQ(WinExCode([] { Registry::DeleteValue(RootKey::CurrentUser, L"Software\\None", L"n"); }), 2);

  Registry::WriteUserString(L"Software\\Classes\\.pdf\\OpenWithList\\a\\b", L"x", L"1");
  Registry::DeleteKeyTree(RootKey::CurrentUser, L"Software\\Classes\\.pdf");
  EXPECT_FALSE(Registry::KeyExists(RootKey::CurrentUser, L"Software\\Classes\\.pdf"));
  EXPECT_TRUE(Registry::KeyExists(RootKey::CurrentUser, L"Software\\Classes"));
  Registry::DeleteKeyTree(RootKey::CurrentUser, L"Software\\Classes\\.pdf");  // missing: no error

  EXPECT_EQ(WinExCode([] { Registry::SetKeyFullAccess(L"Software\\Classes\\.wwf"); }), 2);
  Registry::WriteUserString(L"Software\\Classes\\.wwf", L"", L"x");
  EXPECT_EQ(WinExCode([] { Registry::SetKeyFullAccess(L"Software\\Classes\\.wwf"); }), -1);
}

}  // namespace
}  // namespace registry_routines_test
