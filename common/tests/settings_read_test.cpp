#include "common/settings/settings_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "common/settings/settings_node.h"
#include "platform/registry.h"
#include "settings_test_home.h"

namespace settings_read_test {
namespace {

namespace S = Common::Settings;
namespace Reg = Platform::Registry;

constexpr wchar_t kPath[] = L"Software\\Kelo PDF 5\\Settings\\Read";

std::shared_ptr<S::ISettingsNode> Node() { return S::CreateNode(Reg::RootKey::CurrentUser, kPath); }

// One reader of the road: whether it gave a value, and whether that value is the one stored by `store`.
struct Reader {
  const char* name;
  std::function<void(const S::ISettingsNode&)> store;  // a good value under L"v"
  std::function<void(const S::ISettingsNode&)> storeOtherType;  // a value of another type under L"v"
  std::function<bool(const std::shared_ptr<S::ISettingsNode>&)> gives;  // a value came back
  std::function<bool(const std::shared_ptr<S::ISettingsNode>&)> givesStored;  // the good value came back
};

std::vector<Reader> Readers() {
  const auto setNumber = [](const S::ISettingsNode& node) { node.SetUInt(L"v", 7); };
  const auto setText = [](const S::ISettingsNode& node) { node.SetString(L"v", L"seven"); };
  return {
      {"ReadUInt", setNumber, setText, [](auto& node) { return S::ReadUInt(node, L"v").has_value(); },
       [](auto& node) { return S::ReadUInt(node, L"v") == 7u; }},
      {"ReadInt", [](const S::ISettingsNode& node) { node.SetInt(L"v", -7); }, setText,
       [](auto& node) { return S::ReadInt(node, L"v").has_value(); },
       [](auto& node) { return S::ReadInt(node, L"v") == -7; }},
      {"ReadBool", [](const S::ISettingsNode& node) { node.SetBool(L"v", true); }, setText,
       [](auto& node) { return S::ReadBool(node, L"v").has_value(); },
       [](auto& node) { return S::ReadBool(node, L"v") == true; }},
      {"ReadString", setText, setNumber, [](auto& node) { return S::ReadString(node, L"v").has_value(); },
       [](auto& node) { return S::ReadString(node, L"v") == std::wstring(L"seven"); }},
      {"ReadBinary",
       [](const S::ISettingsNode& node) {
         const std::uint8_t bytes[] = {1, 0, 2};
         node.SetBinary(L"v", bytes, sizeof bytes);
       },
       setNumber, [](auto& node) { return S::ReadBinary(node, L"v").has_value(); },
       [](auto& node) { return S::ReadBinary(node, L"v") == std::string("\1\0\2", 3); }},
  };
}

TEST(SettingsReadTest, EveryReaderGivesNoValueWhereTheStoredOneCannotBeRead) {
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.name);
    {
      KeloTest::TempStoreHome home;
      EXPECT_FALSE(reader.gives(nullptr)) << "no node";
      EXPECT_FALSE(reader.gives(Node())) << "no key";
      Node()->SetUInt(L"other", 1);
      EXPECT_FALSE(reader.gives(Node())) << "no value";
      reader.storeOtherType(*Node());
      EXPECT_FALSE(reader.gives(Node())) << "a value of another type";
      Node()->DeleteValue(L"v");
      reader.store(*Node());
      EXPECT_TRUE(reader.givesStored(Node())) << "a good value";
    }
    {
      // A store file that is no settings database at all.
      KeloTest::TempStoreHome home;
      std::ofstream(Reg::StoreFile(Reg::RootKey::CurrentUser), std::ios::binary) << std::string(3000, '\x5a');
      EXPECT_FALSE(reader.gives(Node())) << "a damaged store";
    }
  }
}

TEST(SettingsReadTest, ChildNamesOfAMissingKeyOrADamagedStoreAreNone) {
  {
    KeloTest::TempStoreHome home;
    EXPECT_TRUE(S::ReadChildNames(nullptr).empty());
    EXPECT_TRUE(S::ReadChildNames(Node()).empty());
    Node()->GetChild(L"b")->SetUInt(L"x", 1);
    Node()->GetChild(L"a")->SetUInt(L"x", 1);
    EXPECT_EQ(S::ReadChildNames(Node()), (std::vector<std::wstring>{L"a", L"b"}));
  }
  KeloTest::TempStoreHome home;
  std::ofstream(Reg::StoreFile(Reg::RootKey::CurrentUser), std::ios::binary) << std::string(3000, '\x5a');
  EXPECT_TRUE(S::ReadChildNames(Node()).empty());
}

}  // namespace
}  // namespace settings_read_test
