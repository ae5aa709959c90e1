#include "common/installer/msi_installer.h"

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/tests/files/unprivileged.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace msi_installer_test {
namespace {

namespace fs = std::filesystem;
using Common::MSIInstaller;

// What the installer reports when a package fails a check.
const std::wstring failed =
    L"fatal ERROR: MsiInstallProduct return error code 1603. More info: "
    L"https://learn.microsoft.com/windows/win32/msi/error-codes";

std::vector<int> g_calls;

MSIInstaller MakeInstaller(const std::string& key = std::string(32, '\0')) {
  g_calls.clear();
  return MSIInstaller([](int value) { g_calls.push_back(value); }, key);
}

// The text of the Error a call raises, with "fatal " in front for a FatalError; "" for none.
template <typename Call>
std::wstring Raised(Call call) {
  try {
    call();
  } catch (const MSIInstaller::FatalError& error) {
    return L"fatal " + error.Message();
  } catch (const MSIInstaller::Error& error) {
    return error.Message();
  }
  return L"";
}

TEST(MSIInstallerTest, HandlerAnswersAndErrorTexts) {
  struct Case {
    unsigned type;
    const wchar_t* text;
    int answer;
    const wchar_t* error;
  };
  const Case cases[] = {
      {0x00000000, L"disk gone", 0, L"ERROR: INSTALLMESSAGE_FATALEXIT.disk gone"},
      {0x01000000, L"bad", 0, L"ERROR: INSTALLMESSAGE_ERROR.bad"},
      {0x02000123, L"careful", 0, L"WARNING: INSTALLMESSAGE_WARNING.careful"},
      {0x03000000, L"x", 1, L""},
      {0x04000000, L"x", 1, L""},
      {0x05000000, L"x", 0, L""},
      {0x06000000, L"x", 0, L""},
      {0x07000000, L"x", 1, L""},
      {0x08000000, L"x", 1, L""},
      {0x09000000, L"x", 1, L""},
      {0x0A000000, L"1: 1 2: 3 3: 4", 1, L""},
      {0x0B000000, L"1: 2 2: 5", 1, L""},
      {0x0B000000, L"1: 2 2: 99999999999999999999", 0,
       L"ERROR: WStrToInt(sourceStr) - ::wcstol failed. Error handling."},
      {0x0A000000, L"1: 0 2: 0x100000000", 0, L"ERROR: WStrToInt(sourceStr) - ::wcstol failed. Error handling."},
      {0x0C000000, L"x", 1, L""},
      {0x0D000000, L"x", 1, L""},
      {0x0E000000, L"x", 1, L""},
      {0x0F000000, L"x", 0, L""},
  };
  MSIInstaller installer = MakeInstaller();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type);
    const std::wstring text = c.text;
    int answer = -1;
    EXPECT_EQ(c.error, Raised([&] { answer = MSIInstaller::HandleMessage(c.type, &text); }));
    if (*c.error == L'\0') {
      EXPECT_EQ(c.answer, answer);
    }
  }
  // A message without text answers 0, even a fatal exit.
  EXPECT_EQ(0, MSIInstaller::HandleMessage(0x00000000, nullptr));
}

TEST(MSIInstallerTest, ProgressMessagesDriveTheCallback) {
  struct Case {
    const char* name;
    int divisor;
    std::vector<std::wstring> messages;
    std::vector<int> calls;
  };
  const Case cases[] = {
      {"report before a reset calls nothing", 10, {L"1: 2 2: 50"}, {}},
      {"forward reset then reports", 10, {L"1: 0 2: 1000 3: 0 4: 0", L"1: 2 2: 50", L"1: 2 2: 0x32"}, {5, 10}},
      {"backward reset gives negative values", 10, {L"1: 0 2: 1000 3: 1 4: 0", L"1: 2 2: 25"}, {-2}},
      {"octal number", 1, {L"1: 0 2: 10 3: 0 4: 0", L"1: 2 2: 010"}, {8}},
      {"subtypes 1 and 3 change nothing",
       1,
       {L"1: 0 2: 10 3: 0 4: 0", L"1: 1 2: 7 3: 1", L"1: 3 2: 9", L"1: 2 2: 1"},
       {1}},
      {"reset clears the accumulated ticks",
       1,
       {L"1: 0 2: 9 3: 0 4: 0", L"1: 2 2: 4", L"1: 0 2: 9 3: 0 4: 0", L"1: 2 2: 1"},
       {4, 1}},
      {"field 1 of two digits is ignored", 1, {L"1: 0 2: 9 3: 0 4: 0", L"1: 22 2: 4"}, {}},
      {"label out of range is ignored", 1, {L"1: 0 2: 9 3: 0 4: 0", L"5: 2 2: 4"}, {}},
      {"no divisor passes the ticks", 0, {L"1: 0 2: 9 3: 0 4: 0", L"1: 2 2: 7"}, {7}},
      {"value without digits is 0", 1, {L"1: 0 2: 9 3: 0 4: 0", L"1: 2 2: abc"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MSIInstaller installer = MakeInstaller();
    MSIInstaller::SetDivisor(c.divisor);
    for (const std::wstring& message : c.messages) EXPECT_EQ(1, MSIInstaller::HandleMessage(0x0A000000, &message));
    EXPECT_EQ(c.calls, g_calls);
  }
}

// A signed package made in the test: ZIP entries, the signature beside it.
class MSIInstallerPackageTest : public testing::Test {
 public:
  MSIInstallerPackageTest() {
    signer_.AccessPrivateKey().GenerateRandom(rng_);
    CryptoPP::ed25519::Verifier verifier(signer_);
    const auto& key = dynamic_cast<const CryptoPP::ed25519PublicKey&>(verifier.GetPublicKey());
    publicKey_.assign(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()), 32);
  }

  // An entry's name as stored, with the flag that says it is UTF-8 (else it is code page 437).
  struct Member {
    std::string name;
    std::string data;
    bool utf8 = false;
  };

  fs::path MakePackage(const std::vector<Member>& entries) {
    constexpr unsigned long kUtf8NameFlag = 1ul << 11;
    const fs::path path = folder_ / "ocr-addin.zip";
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(nullptr, zip);
    for (const auto& [name, data, utf8] : entries) {
      zipOpenNewFileInZip4(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0, -MAX_WBITS,
                           DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, utf8 ? kUtf8NameFlag : 0);
      zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
      zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    Sign(path);
    return path;
  }

  void Sign(const fs::path& path) {
    const std::string bytes = ReadAll(path);
    std::string signature(64, '\0');
    signer_.SignMessage(rng_, reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                        reinterpret_cast<CryptoPP::byte*>(signature.data()));
    std::ofstream(path.string() + ".sig", std::ios::binary) << signature;
  }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Quoted: the folder may have blanks in its name.
  std::wstring TargetOption() const { return L"TARGETDIR=\"" + Platform::FromPath(folder_ / "target") + L"\""; }

  CryptoPP::AutoSeededRandomPool rng_;
  CryptoPP::ed25519::Signer signer_;
  std::string publicKey_;
  KeloTest::ScratchFolder folder_{"kelo-msi-"};
};

TEST_F(MSIInstallerPackageTest, InstallsASignedPackageWithProgress) {
  const std::string big(6000, 'x');
  const std::string small(4000, 'y');
  const fs::path package = MakePackage({{"bin/engine.so", big}, {"README", small}, {"data/", ""}});
  MSIInstaller installer = MakeInstaller(publicKey_);
  installer.Install(Platform::FromPath(package), TargetOption());
  EXPECT_TRUE(installer.Started());
  EXPECT_EQ(big, ReadAll(folder_ / "target/bin/engine.so"));
  EXPECT_EQ(small, ReadAll(folder_ / "target/README"));
  EXPECT_TRUE(fs::is_directory(folder_ / "target/data"));
  EXPECT_FALSE(fs::exists(folder_ / "target.partial"));
  // Percent of the total size, one report per piece written.
  EXPECT_EQ((std::vector<int>{60, 100}), g_calls);
}

TEST_F(MSIInstallerPackageTest, APackageThatFailsACheckInstallsNothing) {
  struct Case {
    const char* name;
    std::function<fs::path(MSIInstallerPackageTest&)> make;
    bool otherKey;
    std::wstring error;
  };
  const Case cases[] = {
      {"tampered after signing",
       [](MSIInstallerPackageTest& t) {
         fs::path p = t.MakePackage({{"a.txt", std::string(300, 'a')}});
         std::string bytes = ReadAll(p);
         bytes[bytes.size() / 2] ^= 1;
         std::ofstream(p, std::ios::binary) << bytes;
         return p;
       },
       false, failed},
      {"signed by another key",
       [](MSIInstallerPackageTest& t) {
         return t.MakePackage({{"a.txt", "a"}});
       },
       true, failed},
      {"no signature",
       [](MSIInstallerPackageTest& t) {
         fs::path p = t.MakePackage({{"a.txt", "a"}});
         fs::remove(p.string() + ".sig");
         return p;
       },
       false, failed},
      {"entry climbing out of the target",
       [](MSIInstallerPackageTest& t) {
         return t.MakePackage({{"a.txt", "a"}, {"../evil", "x"}});
       },
       false, failed},
      {"absolute entry",
       [](MSIInstallerPackageTest& t) {
         return t.MakePackage({{"/tmp/evil", "x"}});
       },
       false, failed},
      {"signed bytes that are no archive",
       [](MSIInstallerPackageTest& t) {
         fs::path p = t.folder_ / "junk.zip";
         std::ofstream(p, std::ios::binary) << "not a zip";
         t.Sign(p);
         return p;
       },
       false, L"fatal ERROR: MsiOpenDatabase return ERROR_CREATE_FAILED - The database could not be created."},
      {"an archive of no entries", [](MSIInstallerPackageTest& t) { return t.MakePackage({}); }, false,
       L"fatal ERROR: MsiOpenDatabase return ERROR_CREATE_FAILED - The database could not be created."},
      {"missing package", [](MSIInstallerPackageTest& t) { return t.folder_ / "none.zip"; }, false,
       L"fatal ERROR: MsiOpenDatabase return ERROR_OPEN_FAILED - The database could not be opened as requested."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path package = c.make(*this);
    MSIInstaller installer = MakeInstaller(c.otherKey ? std::string(32, '\x01') : publicKey_);
    EXPECT_EQ(c.error, Raised([&] { installer.Install(Platform::FromPath(package), TargetOption()); }));
    EXPECT_FALSE(fs::exists(folder_ / "target"));
    EXPECT_FALSE(fs::exists(folder_ / "target.partial"));
    EXPECT_FALSE(fs::exists(folder_.Path().parent_path() / "evil"));
    EXPECT_TRUE(g_calls.empty());
  }
}

// A name is read as its entry says (UTF-8 under the flag, else code page 437) and installed under
// its UTF-8 form; decoded, it must still keep to the target.
TEST_F(MSIInstallerPackageTest, EntryNamesInstallUnderTheirUtf8Form) {
  const std::string cafe = "Caf\xC3\xA9/\xC3\xA9t\xC3\xA9.txt";
  struct Case {
    const char* name;
    std::string stored;
    bool utf8;
    std::string installed;  // empty: the package is refused
  };
  const Case cases[] = {
      {"UTF-8 under its flag", cafe, true, cafe},
      {"code page 437 without it", "Caf\x82/\x82t\x82.txt", false, cafe},
      {"climbing out through a non-ASCII folder", "Caf\xC3\xA9/../../x", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder_ / "target";
    fs::remove_all(target);
    const fs::path package = MakePackage({{c.stored, "text", c.utf8}});
    MSIInstaller installer = MakeInstaller(publicKey_);
    EXPECT_EQ(c.installed.empty() ? failed : L"",
              Raised([&] { installer.Install(Platform::FromPath(package), TargetOption()); }));
    std::vector<std::string> files;
    if (fs::exists(target)) {
      for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), target).string());
    }
    EXPECT_EQ(c.installed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.installed}, files);
    if (!c.installed.empty()) {
      EXPECT_EQ("text", ReadAll(target / c.installed));
    }
    EXPECT_FALSE(fs::exists(folder_ / "x"));
  }
}

TEST_F(MSIInstallerPackageTest, TargetFolderIsAWholeArgument) {
  const fs::path package = MakePackage({{"README", "new"}});
  const std::string target = (folder_ / "target").string();
  const std::string spaced = (folder_ / "OCR add-in").string();
  // The scratch folder itself may have blanks in its name.
  const std::string quoted = "\"" + target + "\"";
  const std::wstring invalid =
      L"fatal ERROR: MsiOpenDatabase return ERROR_INVALID_PARAMETER - One of the parameters was invalid.";
  struct Case {
    std::string commandLine;
    std::string installedIn;  // empty: nothing installed
    std::wstring error;
  };
  const Case cases[] = {
      {"XTARGETDIR=" + spaced + " TARGETDIR=" + quoted, target, L""},
      {"TARGETDIR=" + quoted + " XTARGETDIR=" + spaced, target, L""},
      {"REBOOT=ReallySuppress TARGETDIR=\"" + spaced + "\" ALLUSERS=1", spaced, L""},
      {"TARGETDIR=\"" + spaced, "", invalid},
      {"TARGETDIR=" + quoted + " NAME=\"unclosed", "", invalid},
      {"TARGETDIR=relative/folder", "", invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    MSIInstaller installer = MakeInstaller(publicKey_);
    EXPECT_EQ(c.error,
              Raised([&] { installer.Install(Platform::FromPath(package), Common::Utf8ToWide(c.commandLine)); }));
    std::vector<std::string> created;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      if (entry.is_directory()) created.push_back(entry.path().string());
    }
    EXPECT_EQ(c.installedIn.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.installedIn}, created);
    if (!c.installedIn.empty()) {
      EXPECT_EQ("new", ReadAll(fs::path(c.installedIn) / "README"));
    }
    fs::remove_all(c.installedIn);
  }
}

TEST_F(MSIInstallerPackageTest, AnExistingTargetIsReplacedWholeOrKept) {
  const fs::path target = folder_ / "target";
  const auto fill = [&] {
    fs::remove_all(target);
    fs::create_directories(target / "data");
    std::ofstream(target / "old.txt") << "old";
    std::ofstream(target / "data" / "settings") << "kept";
  };
  const auto kept = [&] {
    return ReadAll(target / "old.txt") == "old" && ReadAll(target / "data" / "settings") == "kept" &&
           std::distance(fs::recursive_directory_iterator(target), fs::recursive_directory_iterator()) == 3;
  };
  struct Case {
    const char* name;
    std::function<fs::path(MSIInstallerPackageTest&)> make;
    std::wstring error;
  };
  const Case cases[] = {
      {"complete package replaces the folder",
       [](MSIInstallerPackageTest& t) {
         return t.MakePackage({{"README", "new"}});
       },
       L""},
      {"package failing its signature",
       [](MSIInstallerPackageTest& t) {
         fs::path p = t.MakePackage({{"README", "new"}});
         std::ofstream(p, std::ios::app) << "tail";
         return p;
       },
       failed},
      {"entry failing its checksum while unpacking",
       [](MSIInstallerPackageTest& t) {
         fs::path p = t.MakePackage({{"README", "new"}, {"big.bin", std::string(5000, 'z')}});
         std::string bytes = ReadAll(p);
         const std::size_t data = bytes.find("big.bin") + 7;
         bytes[data + 2] ^= 0x55;
         std::ofstream(p, std::ios::binary) << bytes;
         t.Sign(p);
         return p;
       },
       failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    const fs::path package = c.make(*this);
    MSIInstaller installer = MakeInstaller(publicKey_);
    EXPECT_EQ(c.error, Raised([&] { installer.Install(Platform::FromPath(package), TargetOption()); }));
    if (c.error.empty()) {
      EXPECT_EQ("new", ReadAll(target / "README"));
      EXPECT_FALSE(fs::exists(target / "old.txt"));
    } else {
      EXPECT_TRUE(kept());
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      if (entry.is_directory()) left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(std::vector<std::string>{"target"}, left) << "nothing left beside the target";
  }
}

// The new folder cannot take the target's place: a folder of the unpacking's name, owned by
// another user in a sticky folder, can be filled but not renamed. Only an unprivileged installer
// meets that refusal, so the installation runs under another user.
TEST_F(MSIInstallerPackageTest, AFolderThatCannotBeSwappedInLeavesTheOldOneWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own the blocking folder";
  const fs::path package = MakePackage({{"README", "new"}});
  const fs::path target = folder_ / "target";
  fs::create_directories(target / "data");
  std::ofstream(target / "old.txt") << "old";
  std::ofstream(target / "data" / "settings") << "kept";
  const uid_t nobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(target))
    ASSERT_EQ(0, ::lchown(entry.path().c_str(), nobody, nobody));
  ASSERT_EQ(0, ::lchown(target.c_str(), nobody, nobody));
  fs::create_directory(folder_ / "target.partial");
  fs::permissions(folder_ / "target.partial", fs::perms::all);
  fs::permissions(folder_.Path(), fs::perms::all | fs::perms::sticky_bit);

  const bool refused = CommonTest::RunUnprivileged([&] {
    MSIInstaller installer([](int) {}, publicKey_);
    const std::wstring error = Raised([&] { installer.Install(Platform::FromPath(package), TargetOption()); });
    return error.starts_with(L"fatal ERROR: MsiInstallProduct return error code 1603.");
  });
  EXPECT_TRUE(refused);
  EXPECT_EQ("old", ReadAll(target / "old.txt"));
  EXPECT_EQ("kept", ReadAll(target / "data" / "settings"));
  EXPECT_FALSE(fs::exists(target / "README"));
}

}  // namespace
}  // namespace msi_installer_test
