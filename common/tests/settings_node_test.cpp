#include "common/settings/settings_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>

#include "common/registry.h"
#include "common/settings/root_accessor.h"
#include "settings_test_home.h"

namespace settings_node_test {
namespace {

namespace Reg = Platform::Registry;
using Common::Settings::CreateNode;
using Common::Settings::ISettingsNode;
using KeloTest::WinExCode;
using Reg::RootKey;

constexpr wchar_t kPath[] = L"Software\\Kelo PDF 5\\Settings";

class SettingsNodeTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
  std::shared_ptr<Common::Settings::ISettingsRoot> node_ = CreateNode(RootKey::CurrentUser, kPath);

  static Reg::Value Stored(std::wstring_view path, std::wstring_view name) {
    Reg::Value value;
    EXPECT_EQ(Reg::QueryValue(RootKey::CurrentUser, path, name, value), 0u);
    return value;
  }
};

TEST_F(SettingsNodeTest, AMissingValueRaisesCodeTwoWithTheFullMessage) {
  try {
    node_->GetUInt(L"Language");
    FAIL() << "nothing was raised";
  } catch (const Common::WinEx& error) {
    const std::wregex layout(
        L"Win32 error in file common/src/settings/settings_node\\.cpp in line [1-9][0-9]* code = 2\\. "
        L"Message: The system cannot find the file specified\\.\n\\.");
    EXPECT_TRUE(std::regex_match(error.Message(), layout))
        << std::string(error.Message().begin(), error.Message().end());
  }
  // The write then creates the key and the value.
  node_->SetUInt(L"Language", 3);
  EXPECT_EQ(node_->GetUInt(L"Language"), 3u);
  EXPECT_TRUE(Common::Registry::KeyExists(RootKey::CurrentUser, kPath));
}

TEST_F(SettingsNodeTest, EveryTypedOperationRefusesAValueOfAnotherType) {
  node_->SetString(L"text", L"kept");
  node_->SetUInt(L"number", 4);
  const std::uint8_t bytes[] = {1, 2};
  node_->SetBinary(L"bytes", bytes, sizeof bytes);
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t size = 0;
  const std::vector<std::pair<const char*, std::function<void()>>> refused = {
      {"GetUInt", [&] { node_->GetUInt(L"text"); }},
      {"GetInt", [&] { node_->GetInt(L"text"); }},
      {"GetBool", [&] { node_->GetBool(L"bytes"); }},
      {"GetString", [&] { node_->GetString(L"number"); }},
      {"GetBinaryString", [&] { node_->GetBinaryString(L"number"); }},
      {"GetBinary", [&] { node_->GetBinary(L"text", buffer, size); }},
      {"SetUInt", [&] { node_->SetUInt(L"text", 1); }},
      {"SetInt", [&] { node_->SetInt(L"bytes", 1); }},
      {"SetBool", [&] { node_->SetBool(L"text", true); }},
      {"SetString", [&] { node_->SetString(L"number", L"x"); }},
      {"SetBinary", [&] { node_->SetBinary(L"text", bytes, 1); }},
  };
  for (const auto& [label, call] : refused) EXPECT_EQ(WinExCode(call), 12) << label;
  EXPECT_EQ(node_->GetString(L"text"), L"kept");
  EXPECT_EQ(node_->GetUInt(L"number"), 4u);
  EXPECT_EQ(node_->GetBinaryString(L"bytes"), std::string("\1\2", 2));
  // Deleting a value needs no type; afterwards any type may be written.
  node_->DeleteValue(L"text");
  node_->SetUInt(L"text", 9);
  EXPECT_EQ(node_->GetUInt(L"text"), 9u);
}

TEST_F(SettingsNodeTest, NumbersAndBooleans) {
  node_->SetBool(L"on", true);
  node_->SetBool(L"off", false);
  EXPECT_EQ(Stored(kPath, L"on").data, Reg::DwordData(1));
  EXPECT_EQ(Stored(kPath, L"off").data, Reg::DwordData(0));
  EXPECT_EQ(Stored(kPath, L"on").type, Reg::ValueType::Dword);
  node_->SetUInt(L"seven", 7);
  EXPECT_TRUE(node_->GetBool(L"seven"));
  EXPECT_FALSE(node_->GetBool(L"off"));
  node_->SetInt(L"signed", -5);
  EXPECT_EQ(node_->GetInt(L"signed"), -5);
  EXPECT_EQ(node_->GetUInt(L"signed"), 0xFFFFFFFBu);
  // Numbers of other sizes written by other programs: short ones widen, long ones are refused.
  ASSERT_EQ(Reg::SetValue(RootKey::CurrentUser, kPath, L"short", Reg::ValueType::Dword, std::string("\x05\x01", 2)),
            0u);
  EXPECT_EQ(node_->GetUInt(L"short"), 0x105u);
  ASSERT_EQ(Reg::SetValue(RootKey::CurrentUser, kPath, L"long", Reg::ValueType::Dword, std::string(8, '\1')), 0u);
  EXPECT_EQ(WinExCode([&] { node_->GetUInt(L"long"); }), 234);
}

TEST_F(SettingsNodeTest, Strings) {
  node_->SetString(L"empty", L"");
  EXPECT_EQ(Stored(kPath, L"empty").data, std::string(1, '\0')) << "the empty text is stored as its NUL";
  EXPECT_EQ(node_->GetString(L"empty"), L"");
  node_->SetString(L"words", L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F4C4");
  EXPECT_EQ(node_->GetString(L"words"), L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F4C4");
  // Text written by others without a terminating NUL is read whole, and nothing after a NUL.
  ASSERT_EQ(Reg::SetValue(RootKey::CurrentUser, kPath, L"bare", Reg::ValueType::String, "abc"), 0u);
  EXPECT_EQ(node_->GetString(L"bare"), L"abc");
  ASSERT_EQ(Reg::SetValue(RootKey::CurrentUser, kPath, L"cut", Reg::ValueType::String, std::string("ab\0cd", 5)), 0u);
  EXPECT_EQ(node_->GetString(L"cut"), L"ab");
}

TEST_F(SettingsNodeTest, BinaryValues) {
  const std::uint8_t bytes[] = {0, 255, 7, 0};
  node_->SetBinary(L"data", bytes, sizeof bytes);
  EXPECT_EQ(node_->GetBinaryString(L"data"), std::string("\0\xff\x07\0", 4));
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t size = 0;
  node_->GetBinary(L"data", buffer, size);
  ASSERT_EQ(size, sizeof bytes);
  EXPECT_EQ(std::memcmp(buffer.get(), bytes, size), 0);
  node_->SetBinary(L"none", nullptr, 0);
  node_->GetBinary(L"none", buffer, size);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(WinExCode([&] { node_->SetBinary(L"bad", nullptr, 3); }), 87);
}

TEST_F(SettingsNodeTest, ChildrenAreListedAndDeleted) {
  EXPECT_EQ(WinExCode([&] { node_->GetChildNames(); }), 2) << "a missing key";
  EXPECT_EQ(WinExCode([&] { node_->DeleteValue(L"x"); }), 2);
  node_->SetUInt(L"own", 1);
  EXPECT_EQ(node_->GetChildNames(), nullptr) << "no sub-keys gives no list";

  node_->GetChild(L"Links")->SetString(L"product", L"https://example.org/");
  node_->GetChild(L"Tree")->GetChild(L"One\\Two")->GetChild(L"Three")->SetUInt(L"deep", 1);
  node_->GetChild(L"Alpha")->SetUInt(L"v", 1);
  auto names = node_->GetChildNames();
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(*names, (std::vector<std::wstring>{L"Alpha", L"Links", L"Tree"}));

  EXPECT_EQ(WinExCode([&] { node_->DeleteChild(L"Tree\\One"); }), 13);
  EXPECT_TRUE(Common::Registry::KeyExists(RootKey::CurrentUser, std::wstring(kPath) + L"\\Tree\\One"));
  node_->DeleteChild(L"");
  EXPECT_EQ(node_->GetChildNames()->size(), 3u);
  node_->DeleteChild(L"Missing");
  node_->DeleteChild(L"tree");  // three levels below, removed as a whole
  EXPECT_EQ(*node_->GetChildNames(), (std::vector<std::wstring>{L"Alpha", L"Links"}));
  EXPECT_FALSE(Common::Registry::KeyExists(RootKey::CurrentUser, std::wstring(kPath) + L"\\Tree\\One\\Two\\Three"));

  node_->Clear();
  EXPECT_TRUE(Common::Registry::KeyExists(RootKey::CurrentUser, kPath));
  EXPECT_EQ(node_->GetChildNames(), nullptr);
  EXPECT_EQ(WinExCode([&] { node_->GetUInt(L"own"); }), 2);
  auto gone = CreateNode(RootKey::CurrentUser, L"Software\\Nowhere");
  EXPECT_EQ(WinExCode([&] { gone->Clear(); }), 2);
}

TEST_F(SettingsNodeTest, NodesHoldNothingOpen) {
  auto other = CreateNode(RootKey::CurrentUser, kPath);
  node_->SetUInt(L"shared", 1);
  EXPECT_EQ(other->GetUInt(L"shared"), 1u);
  Common::Registry::DeleteKeyTree(RootKey::CurrentUser, L"Software\\Kelo PDF 5");
  EXPECT_EQ(WinExCode([&] { node_->GetUInt(L"shared"); }), 2);
  other->SetUInt(L"shared", 2);
  EXPECT_EQ(node_->GetUInt(L"shared"), 2u);
  // Nodes of other root keys are separate.
  auto machine = CreateNode(RootKey::LocalMachine, kPath);
  EXPECT_EQ(WinExCode([&] { machine->GetUInt(L"shared"); }), 2);
}

TEST_F(SettingsNodeTest, NamedChildren) {
  const std::vector<std::pair<std::shared_ptr<ISettingsNode>, std::wstring>> children = {
      {node_->GetLinks(), L"Links"},
      {node_->GetPluginsSettings(), L"Plugins Settings"},
      {node_->GetPreviewersSettings(), L"Previewers Settings"},
      {node_->GetAnnotationSettings(), L"Annotation Settings"},
      {node_->GetPdfPrinter(), L"PDF Printer"},
      {node_->GetStartDialogState(), L"Start Dialog State"},
  };
  for (const auto& [child, name] : children) {
    child->SetUInt(L"marker", 1);
    EXPECT_TRUE(Common::Registry::ValueExists(RootKey::CurrentUser, std::wstring(kPath) + L"\\" + name, L"marker"));
  }
}

TEST_F(SettingsNodeTest, TheRootAccessorSharesOneNodePerPath) {
  auto first = Common::Settings::GetRoot(kPath);
  EXPECT_EQ(Common::Settings::GetRoot(kPath), first);
  auto other = Common::Settings::GetRoot(L"Software\\Elsewhere");
  EXPECT_NE(other, first);
  first->SetUInt(L"still", 1);
  EXPECT_EQ(first->GetUInt(L"still"), 1u);
  EXPECT_NE(Common::Settings::GetRoot(kPath), first) << "the path changed in between";
  EXPECT_EQ(Common::Settings::GetRoot(kPath)->GetUInt(L"still"), 1u);
}

TEST_F(SettingsNodeTest, AStoreThatIsNoDatabaseRaisesCorruptStore) {
  std::ofstream(Reg::StoreFile(RootKey::CurrentUser), std::ios::binary) << std::string(4096, 'x');
  EXPECT_EQ(WinExCode([&] { node_->GetUInt(L"Language"); }), 1009);
  EXPECT_EQ(WinExCode([&] { node_->SetUInt(L"Language", 1); }), 1009);
  try {
    node_->GetString(L"File");
    FAIL() << "nothing was raised";
  } catch (const Common::WinEx& error) {
    EXPECT_NE(error.Message().find(L"Message: The configuration registry database is corrupt.\n."), std::wstring::npos);
  }
}

}  // namespace
}  // namespace settings_node_test
