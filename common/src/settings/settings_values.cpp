#include "common/settings/settings_values.h"

#include <cwchar>

#include "common/registry.h"
#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"
#include "platform/registry.h"
#include "protected_text.h"
#include "read_or.h"

namespace Common::Settings {

namespace {

std::shared_ptr<ISettingsRoot> Settings() { return GetRoot(Keys::SettingsPath); }

std::shared_ptr<ISettingsNode> Child(const wchar_t* name) { return Settings()->GetChild(name); }

using Detail::ReadOr;
using Detail::WriteQuietly;

bool ReadFlag(const wchar_t* name, bool fallback) {
  return ReadOr(fallback, [&] { return Settings()->GetBool(name); });
}

void WriteFlag(const wchar_t* name, bool value) {
  WriteQuietly([&] { Settings()->SetBool(name, value); });
}

std::optional<std::wstring> ReadText(const std::shared_ptr<ISettingsNode>& node, const wchar_t* name) {
  return ReadOr(std::optional<std::wstring>(), [&] { return std::optional<std::wstring>(node->GetString(name)); });
}

void WriteText(const std::shared_ptr<ISettingsNode>& node, const wchar_t* name, std::wstring_view text) {
  WriteQuietly([&] { node->SetString(name, text); });
}

std::optional<std::string> ReadBytes(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name) {
  return ReadOr(std::optional<std::string>(), [&] { return std::optional<std::string>(node->GetBinaryString(name)); });
}

void WriteBytes(const std::shared_ptr<ISettingsNode>& node, std::wstring_view name, std::string_view bytes) {
  WriteQuietly([&] { node->SetBinary(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); });
}

// A number of a child key where numbers above `highest` are as good as missing.
std::uint32_t ReadChoice(const wchar_t* key, const wchar_t* name, std::uint32_t highest, std::uint32_t fallback) {
  std::uint32_t value = ReadOr(fallback, [&] { return Child(key)->GetUInt(name); });
  return value > highest ? fallback : value;
}

void WriteNumber(const wchar_t* key, const wchar_t* name, std::uint32_t value) {
  WriteQuietly([&] { Child(key)->SetUInt(name, value); });
}

std::shared_ptr<ISettingsRoot> SettingsOr(const std::shared_ptr<ISettingsRoot>& settings) {
  return settings ? settings : Settings();
}

const wchar_t* PreviewerName(PreviewerHost host) {
  switch (host) {
    case PreviewerHost::Outlook: return Keys::OutlookPreviewer;
    case PreviewerHost::InternetExplorer: return Keys::InternetExplorerPreviewer;
    case PreviewerHost::Firefox: return Keys::FirefoxPreviewer;
  }
  return Keys::OutlookPreviewer;
}

// The place a protected text is bound to.
constexpr std::string_view kPasswordContext = "InkpactLoginDialog\\Password";

}  // namespace

std::optional<std::wstring> ReadInstallFolder() { return ReadText(Settings(), Keys::InstallFolder); }
void WriteInstallFolder(std::wstring_view folder) { WriteText(Settings(), Keys::InstallFolder, folder); }

std::uint32_t ReadLanguage() {
  return ReadOr(std::uint32_t{0}, [] { return Settings()->GetUInt(Keys::Language); });
}
void WriteLanguage(std::uint32_t language) {
  WriteQuietly([&] { Settings()->SetUInt(Keys::Language, language); });
}

std::uint32_t ReadHandler() {
  return ReadOr(std::uint32_t{0}, [] { return Settings()->GetUInt(Keys::Handler); });
}
void WriteHandler(std::uint32_t window) {
  WriteQuietly([&] { Settings()->SetUInt(Keys::Handler, window); });
}

std::optional<std::wstring> ReadFileToOpen() { return ReadText(Settings(), Keys::File); }
void WriteFileToOpen(std::wstring_view path) { WriteText(Settings(), Keys::File, path); }

bool ReadUseGpuAcceleratedGraphics() { return ReadFlag(Keys::UseGpuAcceleratedGraphics, true); }
void WriteUseGpuAcceleratedGraphics(bool use) { WriteFlag(Keys::UseGpuAcceleratedGraphics, use); }
bool ReadSmoothImages() { return ReadFlag(Keys::GraphicsSettingsSmoothImages, true); }
void WriteSmoothImages(bool smooth) { WriteFlag(Keys::GraphicsSettingsSmoothImages, smooth); }
bool ReadShowGpuGraphicsFailMessage() { return ReadFlag(Keys::ShowGpuGraphicsFailMessage, true); }
void WriteShowGpuGraphicsFailMessage(bool show) { WriteFlag(Keys::ShowGpuGraphicsFailMessage, show); }
bool ReadShowAssociationDialog() { return ReadFlag(Keys::ShowAssociationDialog, true); }
void WriteShowAssociationDialog(bool show) { WriteFlag(Keys::ShowAssociationDialog, show); }
bool ReadAssociationDialogBoxTicked() { return !ReadFlag(Keys::ShowAssociationDialog, false); }
bool ReadShowPresentation() { return ReadFlag(Keys::ShowPresentation, true); }
void WriteShowPresentation(bool show) { WriteFlag(Keys::ShowPresentation, show); }
bool ReadAllowAutomaticUpdates() { return ReadFlag(Keys::AllowAutomaticUpdates, false); }
void WriteAllowAutomaticUpdates(bool allow) { WriteFlag(Keys::AllowAutomaticUpdates, allow); }
bool ReadRightToLeftReading() { return ReadFlag(Keys::RightToLeftReading, false); }
void WriteRightToLeftReading(bool rightToLeft) { WriteFlag(Keys::RightToLeftReading, rightToLeft); }
bool ReadOpenInFullScreen() { return ReadFlag(Keys::OpenInFullScreen, false); }
void WriteOpenInFullScreen(bool fullScreen) { WriteFlag(Keys::OpenInFullScreen, fullScreen); }

std::uint32_t ReadThumbnailTimeLimit() {
  constexpr std::uint32_t kDefault = 20;
  const std::uint32_t seconds = ReadOr(kDefault, [] { return Settings()->GetUInt(Keys::ThumbnailTimeLimit); });
  return seconds == 0 ? kDefault : seconds;
}
void WriteThumbnailTimeLimit(std::uint32_t seconds) {
  WriteQuietly([&] { Settings()->SetUInt(Keys::ThumbnailTimeLimit, seconds); });
}

std::uint32_t ReadTextFileSizeLimit() {
  constexpr std::uint32_t kDefault = 64;
  const std::uint32_t megabytes = ReadOr(kDefault, [] { return Settings()->GetUInt(Keys::TextFileSizeLimit); });
  return megabytes == 0 ? kDefault : megabytes;
}
void WriteTextFileSizeLimit(std::uint32_t megabytes) {
  WriteQuietly([&] { Settings()->SetUInt(Keys::TextFileSizeLimit, megabytes); });
}

std::optional<std::wstring> ReadSpecificFolder() { return ReadText(Settings(), Keys::SpecificFolder); }
void WriteSpecificFolder(std::wstring_view folder) { WriteText(Settings(), Keys::SpecificFolder, folder); }

std::vector<std::uint32_t> ReadCustomTab() {
  std::string bytes = ReadBytes(Settings(), Keys::CustomTab).value_or(std::string());
  std::vector<std::uint32_t> commands;
  if (bytes.size() % 4 != 0) return commands;
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t command = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      command |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    commands.push_back(command);
  }
  return commands;
}

void WriteCustomTab(const std::vector<std::uint32_t>& commands) {
  std::string bytes;
  bytes.reserve(commands.size() * 4);
  for (std::uint32_t command : commands) bytes += Platform::Registry::DwordData(command);
  WriteBytes(Settings(), Keys::CustomTab, bytes);
}

std::optional<std::string> ReadWindowPosition() {
  std::optional<std::string> placement = ReadBytes(Settings(), Keys::WindowPosition);
  // One named result, so it is returned in place rather than moved.
  if (placement && placement->size() != kWindowPlacementSize) placement.reset();
  return placement;
}
void WriteWindowPosition(std::string_view placement) { WriteBytes(Settings(), Keys::WindowPosition, placement); }

std::wstring ReadPreviousAssociation() {
  return ReadText(Settings(), Keys::PreviousAssociation).value_or(std::wstring());
}
void WritePreviousAssociation(std::wstring_view handler) { WriteText(Settings(), Keys::PreviousAssociation, handler); }
std::wstring ReadPreviousAssociationWwf() {
  return ReadText(Settings(), Keys::PreviousAssociationWwf).value_or(std::wstring());
}
void WritePreviousAssociationWwf(std::wstring_view handler) {
  WriteText(Settings(), Keys::PreviousAssociationWwf, handler);
}

void WriteSendMail(bool send) { WriteFlag(Keys::SendMail, send); }

void WriteStartConvertion(std::uint32_t started) {
  Platform::Registry::SetValue(Platform::Registry::RootKey::CurrentUser, Keys::SettingsPath, Keys::StartConvertion,
                               Platform::Registry::ValueType::Dword, Platform::Registry::DwordData(started));
}
void WriteAppRun(std::uint32_t running) {
  Platform::Registry::SetValue(Platform::Registry::RootKey::CurrentUser, Keys::SettingsPath, Keys::AppRun,
                               Platform::Registry::ValueType::Dword, Platform::Registry::DwordData(running));
}
void WriteConvertedFileName(std::wstring_view pdfPath) {
  WriteQuietly([&] { Registry::WriteUserString(Keys::SettingsPath, Keys::FileName, pdfPath); });
}

std::wstring RuntimeInstanceKeyName(std::uint32_t mainWindow) {
  wchar_t name[16] = {};
  std::swprintf(name, 16, L"0x%.8x", mainWindow);
  return name;
}

void WriteRuntimeInstance(std::uint32_t mainWindow, std::int32_t processId, std::int32_t threadId,
                          std::wstring_view startTime) {
  WriteQuietly([&] {
    auto instance = Child(Keys::RuntimeParams)->GetChild(RuntimeInstanceKeyName(mainWindow));
    instance->SetInt(Keys::MainWindowHandle, static_cast<std::int32_t>(mainWindow));
    instance->SetInt(Keys::ProcessId, processId);
    instance->SetInt(Keys::ThreadId, threadId);
    instance->SetString(Keys::StartTime, startTime);
  });
}

std::vector<RuntimeInstance> ReadRuntimeInstances() {
  std::vector<RuntimeInstance> instances;
  auto runtime = Child(Keys::RuntimeParams);
  auto names = ReadOr(std::shared_ptr<std::vector<std::wstring>>(), [&] { return runtime->GetChildNames(); });
  if (!names) return instances;
  for (const std::wstring& name : *names) {
    auto node = runtime->GetChild(name);
    auto number = [&](const wchar_t* value) {
      return ReadOr(std::optional<std::int32_t>(), [&] { return std::optional<std::int32_t>(node->GetInt(value)); });
    };
    instances.push_back({name, number(Keys::MainWindowHandle), number(Keys::ProcessId), number(Keys::ThreadId),
                         ReadText(node, Keys::StartTime)});
  }
  return instances;
}

void DeleteRuntimeInstance(std::wstring_view keyName) {
  WriteQuietly([&] { Child(Keys::RuntimeParams)->DeleteChild(keyName); });
}

std::int32_t ReadQuickAccessControls() {
  return ReadOr(QuickAccess::All, [] { return Child(Keys::QuickAccessControls)->GetInt(Keys::DefaultControls); });
}
void WriteQuickAccessControls(std::int32_t buttons) {
  WriteQuietly([&] { Child(Keys::QuickAccessControls)->SetInt(Keys::DefaultControls, buttons); });
}

std::uint32_t ReadPageFitting() { return ReadChoice(Keys::PageFittingKey, Keys::PageFitting, 4, 1); }
void WritePageFitting(std::uint32_t mode) { WriteNumber(Keys::PageFittingKey, Keys::PageFitting, mode); }

std::uint32_t ReadViewLayout() { return ReadChoice(Keys::ViewLayout, Keys::LayoutValue, 7, 1); }
void WriteViewLayout(std::uint32_t layout) { WriteNumber(Keys::ViewLayout, Keys::LayoutValue, layout); }

std::uint32_t ReadMeasurementUnit() { return ReadChoice(Keys::Measurment, Keys::MeasurmentUnit, 4, 1); }
void WriteMeasurementUnit(std::uint32_t unit) { WriteNumber(Keys::Measurment, Keys::MeasurmentUnit, unit); }

std::optional<std::wstring> ReadDefaultPageSize() {
  return ReadText(Child(Keys::DefaultPageSizes), Keys::DefaultPageSize);
}
void WriteDefaultPageSize(std::wstring_view name) {
  WriteText(Child(Keys::DefaultPageSizes), Keys::DefaultPageSize, name);
}

std::optional<std::wstring> ReadLinkOverride(LinkKind kind) {
  static constexpr const wchar_t* kNames[] = {Keys::SupportLink, Keys::ProductLink,   Keys::OnlineHelpLink,
                                              Keys::PrivacyLink, Keys::FeedbackLink,  Keys::CompareLink,
                                              Keys::InstallLink, Keys::UninstallLink, Keys::JoinLink};
  auto index = static_cast<std::size_t>(kind) - 1;
  if (index >= std::size(kNames)) return std::nullopt;
  return ReadText(Settings()->GetLinks(), kNames[index]);
}

std::optional<std::wstring> ReadOcrDownloadLinkOverride() {
  return ReadText(Settings()->GetLinks(), Keys::OcrDownloadLink);
}

std::optional<std::string> ReadPencilSettings() { return ReadBytes(Settings()->GetAnnotationSettings(), Keys::Pencil); }
void WritePencilSettings(std::string_view archive) {
  WriteBytes(Settings()->GetAnnotationSettings(), Keys::Pencil, archive);
}

std::optional<std::string> ReadClientSettings(std::wstring_view application,
                                              const std::shared_ptr<ISettingsRoot>& settings) {
  return ReadBytes(SettingsOr(settings)->GetPluginsSettings(), application);
}
void WriteClientSettings(std::wstring_view application, std::string_view archive,
                         const std::shared_ptr<ISettingsRoot>& settings) {
  WriteBytes(SettingsOr(settings)->GetPluginsSettings(), application, archive);
}

bool ReadPreviewerEnabled(PreviewerHost host, const std::shared_ptr<ISettingsRoot>& settings) {
  return ReadOr(true, [&] { return SettingsOr(settings)->GetPreviewersSettings()->GetBool(PreviewerName(host)); });
}
void WritePreviewerEnabled(PreviewerHost host, bool enabled, const std::shared_ptr<ISettingsRoot>& settings) {
  WriteQuietly([&] { SettingsOr(settings)->GetPreviewersSettings()->SetBool(PreviewerName(host), enabled); });
}

std::uint32_t ReadLoginOption() {
  return ReadOr(std::uint32_t{0}, [] { return Child(Keys::LoginDialog)->GetUInt(Keys::LoginOption); });
}
void WriteLoginOption(std::uint32_t option) {
  WriteQuietly([&] { Child(Keys::LoginDialog)->SetUInt(Keys::LoginOption, option); });
}

std::wstring ReadLoginEMail() { return ReadText(Child(Keys::LoginDialog), Keys::LoginEMail).value_or(std::wstring()); }
void WriteLoginEMail(std::wstring_view email) { WriteText(Child(Keys::LoginDialog), Keys::LoginEMail, email); }

std::wstring ReadLoginPassword() {
  std::optional<std::wstring> stored = ReadText(Child(Keys::LoginDialog), Keys::LoginPassword);
  if (!stored) return std::wstring();
  if (stored->compare(0, Detail::kProtectedMark.size(), Detail::kProtectedMark) != 0) {
    return *stored;  // written in the clear by something else: still the user's password
  }
  return Detail::UnprotectText(*stored, kPasswordContext).value_or(std::wstring());
}

void WriteLoginPassword(std::wstring_view password) {
  // Without the key nothing is written: the password never reaches the store in the clear.
  if (std::optional<std::wstring> sealed = Detail::ProtectText(password, kPasswordContext)) {
    WriteText(Child(Keys::LoginDialog), Keys::LoginPassword, *sealed);
  }
}

}  // namespace Common::Settings
