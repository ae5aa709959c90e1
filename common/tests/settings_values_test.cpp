#include "common/settings/settings_values.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "platform/registry_secret.h"
#include "settings_test_home.h"

namespace settings_values_test {
namespace {

namespace S = Common::Settings;
namespace Keys = Common::Settings::Keys;
namespace Reg = Platform::Registry;

class SettingsValuesTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;

  static std::shared_ptr<S::ISettingsRoot> Root() { return S::GetRoot(Keys::SettingsPath); }
  static std::shared_ptr<S::ISettingsNode> Child(const wchar_t* name) { return Root()->GetChild(name); }
};

// What a fresh user profile reads; shared by the missing-store and broken-store tests.
void ExpectDefaults() {
  EXPECT_TRUE(S::ReadShowPresentation());
  EXPECT_TRUE(S::ReadShowAssociationDialog());
  EXPECT_TRUE(S::ReadUseGpuAcceleratedGraphics());
  EXPECT_TRUE(S::ReadSmoothImages());
  EXPECT_TRUE(S::ReadShowGpuGraphicsFailMessage());
  EXPECT_FALSE(S::ReadAllowAutomaticUpdates());
  EXPECT_FALSE(S::ReadRightToLeftReading());
  EXPECT_FALSE(S::ReadOpenInFullScreen());
  EXPECT_EQ(S::ReadViewLayout(), 1u);
  EXPECT_EQ(S::ReadPageFitting(), 1u);
  EXPECT_EQ(S::ReadMeasurementUnit(), 1u);
  EXPECT_EQ(S::ReadLanguage(), 0u);
  EXPECT_EQ(S::ReadHandler(), 0u);
  EXPECT_EQ(S::ReadQuickAccessControls(), 63);
  EXPECT_EQ(S::ReadInstallFolder(), std::nullopt);
  EXPECT_EQ(S::ReadFileToOpen(), std::nullopt);
  EXPECT_EQ(S::ReadSpecificFolder(), std::nullopt);
  EXPECT_EQ(S::ReadDefaultPageSize(), std::nullopt);
  EXPECT_TRUE(S::ReadCustomTab().empty());
  EXPECT_EQ(S::ReadWindowPosition(), std::nullopt);
  EXPECT_EQ(S::ReadPreviousAssociation(), L"");
  EXPECT_EQ(S::ReadPreviousAssociationWwf(), L"");
  EXPECT_EQ(S::ReadLinkOverride(S::LinkKind::Support), std::nullopt);
  EXPECT_EQ(S::ReadOcrDownloadLinkOverride(), std::nullopt);
  EXPECT_EQ(S::ReadPencilSettings(), std::nullopt);
  EXPECT_EQ(S::ReadClientSettings(L"Word"), std::nullopt);
  EXPECT_TRUE(S::ReadPreviewerEnabled(S::PreviewerHost::Firefox));
  EXPECT_TRUE(S::ReadRuntimeInstances().empty());
  EXPECT_EQ(S::ReadLoginOption(), 0u);
  EXPECT_EQ(S::ReadLoginEMail(), L"");
  EXPECT_EQ(S::ReadLoginPassword(), L"");
}

TEST_F(SettingsValuesTest, AFreshProfileReadsEveryDefaultAndCreatesNothing) {
  ExpectDefaults();
  EXPECT_FALSE(std::filesystem::exists(Reg::StoreFile(Reg::RootKey::CurrentUser)));
}

TEST_F(SettingsValuesTest, ABrokenStoreReadsEveryDefaultAndWritesAreDropped) {
  const std::filesystem::path file = Reg::StoreFile(Reg::RootKey::CurrentUser);
  std::ofstream(file, std::ios::binary) << std::string(3000, '\x5a');
  ExpectDefaults();
  S::WriteViewLayout(3);
  S::WriteShowPresentation(false);
  S::WriteLoginPassword(L"secret");
  S::WriteRuntimeInstance(1, 2, 3, L"01.02.2024 10:00:00");
  EXPECT_EQ(S::ReadViewLayout(), 1u);
  EXPECT_EQ(std::filesystem::file_size(file), 3000u);
}

TEST_F(SettingsValuesTest, WritersAndReadersAgree) {
  S::WriteLanguage(6);
  S::WriteHandler(0x10203);
  S::WriteFileToOpen(L"/home/u/b\u00fccher.pdf");
  S::WriteUseGpuAcceleratedGraphics(false);
  S::WriteSmoothImages(false);
  S::WriteShowAssociationDialog(false);
  S::WriteShowPresentation(false);
  S::WriteAllowAutomaticUpdates(true);
  S::WriteRightToLeftReading(true);
  S::WriteOpenInFullScreen(true);
  S::WriteSpecificFolder(L"/tmp/out");
  S::WritePreviousAssociation(L"Other.Document");
  S::WritePreviousAssociationWwf(L"Other.Wwf");
  S::WriteQuickAccessControls(S::QuickAccess::Open | S::QuickAccess::Print);
  S::WritePageFitting(4);
  S::WriteViewLayout(7);
  S::WriteMeasurementUnit(4);
  S::WriteDefaultPageSize(L"A4");
  S::WritePencilSettings(std::string("\0pencil", 7));
  S::WriteClientSettings(L"Excel", "archive");
  S::WritePreviewerEnabled(S::PreviewerHost::InternetExplorer, false);
  S::WriteLoginOption(2);
  S::WriteLoginEMail(L"user@example.org");
  S::WriteWindowPosition(std::string(44, '\7'));

  EXPECT_EQ(S::ReadLanguage(), 6u);
  EXPECT_EQ(S::ReadHandler(), 0x10203u);
  EXPECT_EQ(S::ReadFileToOpen(), L"/home/u/b\u00fccher.pdf");
  EXPECT_FALSE(S::ReadUseGpuAcceleratedGraphics());
  EXPECT_FALSE(S::ReadSmoothImages());
  EXPECT_FALSE(S::ReadShowAssociationDialog());
  EXPECT_FALSE(S::ReadShowPresentation());
  EXPECT_TRUE(S::ReadAllowAutomaticUpdates());
  EXPECT_TRUE(S::ReadRightToLeftReading());
  EXPECT_TRUE(S::ReadOpenInFullScreen());
  EXPECT_EQ(S::ReadSpecificFolder(), L"/tmp/out");
  EXPECT_EQ(S::ReadPreviousAssociation(), L"Other.Document");
  EXPECT_EQ(S::ReadPreviousAssociationWwf(), L"Other.Wwf");
  EXPECT_EQ(S::ReadQuickAccessControls(), 10);
  EXPECT_EQ(S::ReadPageFitting(), 4u);
  EXPECT_EQ(S::ReadViewLayout(), 7u);
  EXPECT_EQ(S::ReadMeasurementUnit(), 4u);
  EXPECT_EQ(S::ReadDefaultPageSize(), L"A4");
  EXPECT_EQ(S::ReadPencilSettings(), std::string("\0pencil", 7));
  EXPECT_EQ(S::ReadClientSettings(L"Excel"), "archive");
  EXPECT_FALSE(S::ReadPreviewerEnabled(S::PreviewerHost::InternetExplorer));
  EXPECT_TRUE(S::ReadPreviewerEnabled(S::PreviewerHost::Outlook));
  EXPECT_EQ(S::ReadLoginOption(), 2u);
  EXPECT_EQ(S::ReadLoginEMail(), L"user@example.org");
  EXPECT_EQ(S::ReadWindowPosition(), std::string(44, '\7'));

  // The values sit where other programs of the system look for them.
  EXPECT_EQ(Root()->GetUInt(L"Language"), 6u);
  EXPECT_EQ(Child(L"ViewLayout")->GetUInt(L"LayoutValue"), 7u);
  EXPECT_EQ(Child(L"Measurment")->GetUInt(L"MeasurmentUnit"), 4u);
  EXPECT_EQ(Child(L"QuickAccessControls")->GetInt(L"DefaultControls"), 10);
  EXPECT_EQ(Child(L"Previewers Settings")->GetBool(L"IE"), false);
  EXPECT_EQ(Child(L"Plugins Settings")->GetBinaryString(L"Excel"), "archive");
  EXPECT_EQ(Child(L"InkpactLoginDialog")->GetString(L"E-Mail"), L"user@example.org");
  EXPECT_EQ(Root()->GetUInt(L"UseGPUAcceleratedGraphics"), 0u);
}

TEST_F(SettingsValuesTest, NumbersOutOfRangeReadAsOne) {
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
    std::uint32_t (*read)();
    std::uint32_t highest;
  };
  const Case cases[] = {
      {L"ViewLayout", L"LayoutValue", S::ReadViewLayout, 7},
      {L"Measurment", L"MeasurmentUnit", S::ReadMeasurementUnit, 4},
      {L"PageFitting", L"PageFitting", S::ReadPageFitting, 4},
  };
  for (const Case& c : cases) {
    for (std::uint32_t stored : {0u, c.highest, c.highest + 1, c.highest + 2, 0xFFFFFFFFu}) {
      Child(c.key)->SetUInt(c.value, stored);
      EXPECT_EQ(c.read(), stored > c.highest ? 1u : stored) << c.value << " = " << stored;
    }
  }
}

TEST_F(SettingsValuesTest, TheCustomTabIsWholeNumbersOrNothing) {
  S::WriteCustomTab({57600, 57601, 0xFFFFFFFF});
  EXPECT_EQ(S::ReadCustomTab(), (std::vector<std::uint32_t>{57600, 57601, 0xFFFFFFFF}));
  EXPECT_EQ(Root()->GetBinaryString(L"Custom Tab").size(), 12u);
  const std::uint8_t ten[10] = {0, 225, 0, 0, 1, 225, 0, 0, 9, 9};
  Root()->SetBinary(L"Custom Tab", ten, sizeof ten);
  EXPECT_TRUE(S::ReadCustomTab().empty());
  Root()->SetBinary(L"Custom Tab", ten, 8);
  EXPECT_EQ(S::ReadCustomTab(), (std::vector<std::uint32_t>{57600, 57601}));
  // A placement record of the wrong size is no placement.
  Root()->SetBinary(L"Window Position", ten, sizeof ten);
  EXPECT_EQ(S::ReadWindowPosition(), std::nullopt);
}

TEST_F(SettingsValuesTest, AMistypedValueReadsAsMissingAndIsNotOverwritten) {
  Root()->SetString(L"ShowGPUGraphicsFailMessage", L"no");
  EXPECT_TRUE(S::ReadShowGpuGraphicsFailMessage());
  S::WriteShowGpuGraphicsFailMessage(false);  // refused by the type test, dropped
  EXPECT_TRUE(S::ReadShowGpuGraphicsFailMessage());
  EXPECT_EQ(Root()->GetString(L"ShowGPUGraphicsFailMessage"), L"no");

  Child(L"ViewLayout")->SetString(L"LayoutValue", L"3");
  EXPECT_EQ(S::ReadViewLayout(), 1u);
  Root()->SetUInt(L"File", 5);
  EXPECT_EQ(S::ReadFileToOpen(), std::nullopt);
  Root()->SetString(L"Custom Tab", L"abcd");
  EXPECT_TRUE(S::ReadCustomTab().empty());
  Child(L"Previewers Settings")->SetString(L"Outlook", L"0");
  EXPECT_TRUE(S::ReadPreviewerEnabled(S::PreviewerHost::Outlook));
}

TEST_F(SettingsValuesTest, RunningInstancesAreRegisteredByWindowHandle) {
  EXPECT_EQ(S::RuntimeInstanceKeyName(0xabcd), L"0x0000abcd");
  EXPECT_EQ(S::RuntimeInstanceKeyName(0x80000001u), L"0x80000001");
  S::WriteRuntimeInstance(0xabcd, 4711, 4712, L"24.12.2023 18:30:00");
  S::WriteRuntimeInstance(0x80000001u, -1, 7, L"25.12.2023 08:00:00");
  Child(L"RuntimeParams")->GetChild(L"0x00000005")->SetUInt(L"Other", 1);

  auto instances = S::ReadRuntimeInstances();
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_EQ(instances[0].keyName, L"0x00000005");
  EXPECT_EQ(instances[0].mainWindowHandle, std::nullopt);
  EXPECT_EQ(instances[1].keyName, L"0x0000abcd");
  EXPECT_EQ(instances[1].mainWindowHandle, 0xabcd);
  EXPECT_EQ(instances[1].processId, 4711);
  EXPECT_EQ(instances[1].threadId, 4712);
  EXPECT_EQ(instances[1].startTime, L"24.12.2023 18:30:00");
  EXPECT_EQ(instances[2].mainWindowHandle, static_cast<std::int32_t>(0x80000001u));
  EXPECT_EQ(instances[2].processId, -1);

  S::DeleteRuntimeInstance(L"0x0000abcd");
  S::DeleteRuntimeInstance(L"0x0000abcd");
  EXPECT_EQ(S::ReadRuntimeInstances().size(), 2u);
}

TEST_F(SettingsValuesTest, LinkOverridesByKind) {
  const std::pair<S::LinkKind, const wchar_t*> kinds[] = {
      {S::LinkKind::Support, L"SUPPORT_LINK"},  {S::LinkKind::Product, L"product"},
      {S::LinkKind::OnlineHelp, L"onlinehelp"}, {S::LinkKind::Privacy, L"privacy"},
      {S::LinkKind::Feedback, L"feedback"},     {S::LinkKind::Compare, L"compare"},
      {S::LinkKind::Install, L"install"},       {S::LinkKind::Uninstall, L"UNINSTALL_LINK"},
      {S::LinkKind::Join, L"JOIN_LINK"},
  };
  for (const auto& [kind, name] : kinds) {
    Root()->GetLinks()->SetString(name, std::wstring(L"https://example.org/") + name);
  }
  for (const auto& [kind, name] : kinds) {
    EXPECT_EQ(S::ReadLinkOverride(kind), std::wstring(L"https://example.org/") + name);
  }
  Root()->GetLinks()->SetString(L"OCR_DOWNLOAD_LINK", L"https://example.org/ocr");
  EXPECT_EQ(S::ReadOcrDownloadLinkOverride(), L"https://example.org/ocr");
  EXPECT_EQ(S::ReadLinkOverride(static_cast<S::LinkKind>(10)), std::nullopt);
}

TEST_F(SettingsValuesTest, ServicesReadTheSessionUsersHive) {
  auto sessionUser = S::CreateNode(Reg::RootKey::Users, std::wstring(L"1000\\") + Keys::SettingsPath);
  S::WriteClientSettings(L"Word", "theirs", sessionUser);
  S::WritePreviewerEnabled(S::PreviewerHost::Outlook, false, sessionUser);
  EXPECT_EQ(S::ReadClientSettings(L"Word", sessionUser), "theirs");
  EXPECT_FALSE(S::ReadPreviewerEnabled(S::PreviewerHost::Outlook, sessionUser));
  EXPECT_EQ(S::ReadClientSettings(L"Word"), std::nullopt);
  EXPECT_TRUE(S::ReadPreviewerEnabled(S::PreviewerHost::Outlook));
}

TEST_F(SettingsValuesTest, TheTextConvertersValuesAreWrittenWhateverWasThere) {
  Root()->SetString(L"Start Convertion", L"old");
  S::WriteStartConvertion(1);
  S::WriteAppRun(0);
  S::WriteConvertedFileName(L"/tmp/out.pdf");
  S::WriteSendMail(true);
  EXPECT_EQ(Root()->GetUInt(L"Start Convertion"), 1u);
  EXPECT_EQ(Root()->GetUInt(L"AppRun"), 0u);
  EXPECT_EQ(Root()->GetString(L"File Name"), L"/tmp/out.pdf");
  EXPECT_TRUE(Root()->GetBool(L"SendMail"));
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SettingsValuesTest, ThePasswordIsNeverStoredInTheClear) {
  const std::wstring password = L"correct horse \u00e9 battery";
  S::WriteLoginPassword(password);
  EXPECT_EQ(S::ReadLoginPassword(), password);

  auto dialog = Child(L"InkpactLoginDialog");
  const std::wstring stored = dialog->GetString(L"Password");
  EXPECT_EQ(stored.rfind(L"kelo-protected:1:", 0), 0u) << "the stored text is marked";
  EXPECT_EQ(stored.find(L"horse"), std::wstring::npos);
  const std::filesystem::path file = Reg::StoreFile(Reg::RootKey::CurrentUser);
  for (const std::string suffix : {"", "-wal"}) {
    EXPECT_EQ(FileBytes(file.string() + suffix).find("horse"), std::string::npos) << suffix;
  }
  struct stat info {};
  ASSERT_EQ(stat(Reg::SecretKeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Each write seals afresh; the empty password too.
  S::WriteLoginPassword(password);
  EXPECT_NE(dialog->GetString(L"Password"), stored);
  S::WriteLoginPassword(L"");
  EXPECT_EQ(S::ReadLoginPassword(), L"");
  EXPECT_NE(dialog->GetString(L"Password"), L"");
}

TEST_F(SettingsValuesTest, APasswordThatCannotBeOpenedReadsAsEmpty) {
  S::WriteLoginPassword(L"secret");
  auto dialog = Child(L"InkpactLoginDialog");
  std::wstring stored = dialog->GetString(L"Password");

  std::wstring tampered = stored;
  tampered[tampered.size() / 2 + 10] = tampered[tampered.size() / 2 + 10] == L'A' ? L'B' : L'A';
  dialog->SetString(L"Password", tampered);
  EXPECT_EQ(S::ReadLoginPassword(), L"");
  for (const wchar_t* broken : {L"kelo-protected:1:", L"kelo-protected:1:!!!!", L"kelo-protected:1:QUJD"}) {
    dialog->SetString(L"Password", broken);
    EXPECT_EQ(S::ReadLoginPassword(), L"") << broken;
  }
  // Another store's key cannot open it.
  dialog->SetString(L"Password", stored);
  std::filesystem::remove(Reg::SecretKeyFile());
  EXPECT_EQ(S::ReadLoginPassword(), L"");
  // Text without the mark was written in the clear by something else and reads as it stands.
  dialog->SetString(L"Password", L"plain");
  EXPECT_EQ(S::ReadLoginPassword(), L"plain");
}

}  // namespace
}  // namespace settings_values_test
