#include "addins/shellpop/pdf_shellpop.h"

#include <exception>
#include <system_error>
#include <utility>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/child_process.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"

namespace Shellpop {

namespace {

namespace fs = std::filesystem;

constexpr char kConvertText[] = "Convert to PDF";
constexpr char kConvertAndMailText[] = "Convert to PDF and Email";
constexpr char kConvertIcon[] = "kelo-pdf-5-convert";
constexpr char kConvertAndMailIcon[] = "kelo-pdf-5-convert-mail";
constexpr char kWorkspaceProgram[] = "kelo-pdf-5";

bool StartDetached(const fs::path& program, const std::vector<std::string>& arguments) {
  // The started program runs on by itself: the handle is let go at once, nothing waits for it.
  Platform::ChildProcess process;
  return process.Start(program, arguments, {}) == Platform::Error::Success;
}

// A regular file that someone may run. The start would fail on anything else, but only after
// "SendMail" and the rest had been taken for a start.
bool IsRunnable(const fs::path& program) {
  std::error_code error;
  const fs::file_status status = fs::status(program, error);
  if (error || !fs::is_regular_file(status)) return false;
  constexpr fs::perms anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return (status.permissions() & anyExecute) != fs::perms::none;
}

}  // namespace

std::string LowerCaseExtension(const fs::path& file) {
  const std::string& text = file.native();
  const std::size_t slash = text.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  std::string extension = text.substr(dot);
  // Only A to Z: other letters compare as they are.
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

fs::path WorkspaceProgramIn(const fs::path& folder) {
  if (!folder.is_absolute()) return {};
  std::string program = folder.native();
  if (program.back() != '/') program += '/';
  return fs::path(program + kWorkspaceProgram);
}

CPDFShellpop::CPDFShellpop() : CPDFShellpop(StartDetached, Platform::ProgramFolder().value_or(fs::path())) {}

CPDFShellpop::CPDFShellpop(ProgramStarter starter, fs::path programFolder)
    : starter_(std::move(starter)), programFolder_(std::move(programFolder)) {}

ShellResult CPDFShellpop::Initialize(const std::vector<fs::path>& files) {
  if (files.empty() || files.front().empty()) return kInvalidArgument;
  // Only the first file counts; it stays the selected one even when the commands do not apply.
  selectedFile_ = files.front();
  const std::string extension = LowerCaseExtension(selectedFile_);
  if (extension.empty() || extension == ".pdf") return kInvalidArgument;
  return kOk;
}

ShellResult CPDFShellpop::QueryContextMenu(IMenu& menu, unsigned index, unsigned firstCommandId,
                                           unsigned /*lastCommandId*/, unsigned flags) {
  if (flags & kMenuDefaultOnly) return SuccessWithCode(0);
  menu.InsertSeparator(index, firstCommandId);
  menu.InsertItem(index + 1, firstCommandId + 1, kConvertText);
  menu.SetItemIcon(index + 1, kConvertIcon);
  menu.InsertItem(index + 2, firstCommandId + 2, kConvertAndMailText);
  menu.SetItemIcon(index + 2, kConvertAndMailIcon);
  menu.InsertSeparator(index + 3, firstCommandId + 3);
  return SuccessWithCode(4);
}

ShellResult CPDFShellpop::InvokeCommand(const CommandInvocation& invocation) {
  const unsigned* offset = std::get_if<unsigned>(&invocation.verb);
  if (!offset) return kInvalidArgument;
  if (*offset != 1 && *offset != 2) return kOk;
  try {
    return ConvertSelectedFile(*offset == 2) ? kOk : kFail;
  } catch (const std::exception&) {
    // Whatever else went wrong, nothing was started: a failure, never a success.
    return kFail;
  }
}

ShellResult CPDFShellpop::GetCommandString(unsigned commandOffset, CommandStringKind /*kind*/,
                                           std::string& text) const {
  if (commandOffset != 0) return kInvalidArgument;
  text.clear();
  return kOk;
}

bool CPDFShellpop::ConvertSelectedFile(bool sendMail) {
  namespace Keys = Common::Settings::Keys;
  // Written before the program is looked up: it stays set when the start fails.
  if (sendMail) {
    try {
      Common::Settings::GetRoot(Keys::SettingsPath)->SetBool(Keys::SendMail, true);
    } catch (const Common::WinEx&) {
      return false;
    }
  }
  const std::optional<std::wstring> folder =
      Common::Settings::ReadString(Common::Settings::GetRoot(Keys::SettingsPath), Keys::InstallFolder);
  // A relative folder would be found from wherever the file manager runs: never taken.
  fs::path program = folder ? WorkspaceProgramIn(Platform::ToPath(*folder)) : fs::path();
  if (program.empty() || !IsRunnable(program)) program = WorkspaceProgramIn(programFolder_);
  if (program.empty() || !IsRunnable(program)) return false;
  // The file is one element of the argument vector: its name is never read as words or switches.
  return starter_(program, {selectedFile_.native()});
}

}  // namespace Shellpop
