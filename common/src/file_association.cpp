#include "common/file_association.h"

#include <functional>

#include "common/registry.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/mime_defaults.h"

namespace Common {

namespace {

constexpr wchar_t PreviousPdf[] = L"previous association";
constexpr wchar_t PreviousWwf[] = L"previous association wwf";

// One step of a change: a failure of its own is skipped and the next step runs.
void Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const WinEx&) {}
}

void Check(Platform::ErrorCode code) {
  if (code != Platform::Error::Success) KELO_THROW_WIN32(code);
}

std::string MimeTypeOf(const std::wstring& extension) {
  std::string type = Platform::MimeTypeOfExtension(WideToUtf8(extension));
  if (type.empty()) KELO_THROW_WIN32(Platform::Error::FileNotFound);
  return type;
}

std::wstring UserChoice(const std::wstring& extension) {
  std::string desktopId;
  Check(Platform::ReadUserDefaultApplication(MimeTypeOf(extension), desktopId));
  return Utf8ToWide(desktopId);
}

void SetUserChoice(const std::wstring& extension, const std::wstring& desktopId) {
  Check(Platform::WriteUserDefaultApplication(MimeTypeOf(extension), WideToUtf8(desktopId)));
}

void ClearUserChoice(const std::wstring& extension) {
  Check(Platform::RemoveUserDefaultApplication(MimeTypeOf(extension)));
}

}  // namespace

std::wstring DesktopEntryOfProgId(const std::wstring& progId) {
  std::wstring id = progId;
  for (wchar_t& c : id) {
    const bool kept = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
                      c == L'-' || c == L'_';
    if (!kept) c = L'-';
  }
  return id + L".desktop";
}

std::wstring GetProgIdOfExtension(const std::wstring& extension) {
  std::wstring result;
  Guarded([&] { result = UserChoice(extension); });
  if (result.empty()) {
    Guarded([&] {
      std::string desktopId;
      Check(Platform::ReadSystemDefaultApplication(MimeTypeOf(extension), desktopId));
      result = Utf8ToWide(desktopId);
    });
  }
  return result;
}

std::wstring GetShellCommand(const std::wstring& verb, const std::wstring& progId) {
  // Desktop entries carry one command, the one that opens a file.
  if (verb != L"open" || progId.empty()) return {};
  std::string command;
  if (Platform::ReadDesktopEntryCommand(WideToUtf8(progId), command) != Platform::Error::Success) return {};
  return Utf8ToWide(command);
}

std::wstring ProgramNameOfCommand(const std::wstring& command) {
  std::wstring program;
  if (!command.empty() && command[0] == L'"') {
    const std::size_t close = command.find(L'"', 1);
    program = command.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
  } else {
    program = command.substr(0, command.find(L' '));
  }
  const wchar_t separator = program.find(L'/') != std::wstring::npos    ? L'/'
                            : program.find(L'\\') != std::wstring::npos ? L'\\'
                                                                        : L':';
  const std::size_t slash = program.rfind(separator);
  std::wstring name = slash == std::wstring::npos ? program : program.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

std::wstring GetHandlerProgramName(const std::wstring& extension) {
  const std::wstring progId = GetProgIdOfExtension(extension);
  std::wstring command = GetShellCommand(L"open", progId);
  if (command.empty()) command = GetShellCommand(L"read", progId);
  return command.empty() ? std::wstring() : ProgramNameOfCommand(command);
}

FileAssociation::FileAssociation(std::wstring applicationName, std::wstring progId, std::wstring settingsKeyPath)
    : applicationName_(std::move(applicationName)),
      progId_(std::move(progId)),
      settingsKeyPath_(std::move(settingsKeyPath)) {}

bool FileAssociation::IsCurrentHandler() const {
  return GetProgIdOfExtension(L".pdf") == DesktopEntryOfProgId(progId_);
}

void FileAssociation::MakeDefault() const {
  // The user's list is the user's own file: taking it over needs no change of access rights.
  struct Target {
    const wchar_t* extension;
    std::wstring desktopId;
    const wchar_t* previousValue;
  };
  const Target targets[] = {{L".pdf", DesktopEntryOfProgId(progId_), PreviousPdf},
                            {L".wwf", DesktopEntryOfProgId(progId_ + L".WWF"), PreviousWwf}};
  for (const Target& target : targets) {
    const std::wstring current = GetProgIdOfExtension(target.extension);
    if (current != target.desktopId)
      Guarded([&] { Registry::WriteUserString(settingsKeyPath_, target.previousValue, current); });
    Guarded([&] { SetUserChoice(target.extension, target.desktopId); });
  }
  // Applications read mimeapps.list afresh: there is no one to notify.
}

void FileAssociation::RestorePrevious() const {
  if (!IsCurrentHandler()) return;
  const std::pair<const wchar_t*, const wchar_t*> targets[] = {{L".pdf", PreviousPdf}, {L".wwf", PreviousWwf}};
  for (const auto& target : targets) {
    // Plain names rather than a structured binding: clang 14 cannot capture those in lambdas.
    const wchar_t* const extension = target.first;
    const wchar_t* const previousValue = target.second;
    const std::wstring previous =
        Settings::ReadString(Settings::CreateNode(Registry::RootKey::CurrentUser, settingsKeyPath_), previousValue)
            .value_or(std::wstring());
    if (!previous.empty())
      Guarded([&] { SetUserChoice(extension, previous); });
    else
      Guarded([&] { ClearUserChoice(extension); });
  }
}

}  // namespace Common
