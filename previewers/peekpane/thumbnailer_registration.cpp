#include "previewers/peekpane/thumbnailer_registration.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/atomic_file.h"

namespace Peekpane {

namespace {

// One argument of an Exec line: quoted when it holds a character the desktop-entry rules reserve,
// with the characters that stay special inside quotes escaped, then "%" doubled as field codes
// require and every backslash doubled as the key file's string escapes require.
std::string ExecArgument(const std::string& argument) {
  constexpr char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";
  std::string quoted = argument;
  if (argument.find_first_of(kReserved) != std::string::npos) {
    quoted = "\"";
    for (char c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
      quoted.push_back(c);
    }
    quoted.push_back('"');
  }
  std::string escaped;
  for (char c : quoted) {
    if (c == '%')
      escaped += "%%";
    else if (c == '\\')
      escaped += "\\\\";
    else
      escaped.push_back(c);
  }
  return escaped;
}

std::filesystem::path EntryPath() {
  const std::filesystem::path folder = ThumbnailerRegistration::EntryFolder();
  return folder.empty() ? folder : folder / ThumbnailerRegistration::kEntryName;
}

}  // namespace

std::filesystem::path ThumbnailerRegistration::EntryFolder() {
  const char* data = ::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::filesystem::path(data) / "thumbnailers";
  const char* home = ::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "thumbnailers";
  return {};
}

std::string ThumbnailerRegistration::EntryText(const std::filesystem::path& program) {
  const std::string exec = ExecArgument(program.string());
  std::string text = "[Thumbnailer Entry]\n";
  text += "TryExec=" + exec + "\n";
  text += "Exec=" + exec + " -s %s %i %o\n";
  text += "MimeType=application/pdf;application/x-kelo-wwf;\n";
  return text;
}

std::string ThumbnailerRegistration::Register(const std::filesystem::path& program) {
  if (!program.is_absolute()) return "the program's own path is not known";
  if (program.string().find('\n') != std::string::npos) return "the program's path holds a line break";
  const std::filesystem::path entry = EntryPath();
  if (entry.empty()) return "neither XDG_DATA_HOME nor HOME names a folder";
  std::error_code error;
  std::filesystem::create_directories(entry.parent_path(), error);
  if (error) return "cannot make " + entry.parent_path().string() + ": " + error.message();
  // The atomic-write helper replaces the file behind a link; a link here is removed instead.
  if (std::filesystem::is_symlink(entry, error) && ::unlink(entry.c_str()) != 0)
    return "cannot replace the link " + entry.string();
  const std::string text = EntryText(program);
  Platform::AtomicFile file;
  if (file.Create(entry, 0644u) != Platform::Error::Success ||
      file.Write(text.data(), text.size()) != Platform::Error::Success || file.Commit() != Platform::Error::Success)
    return "cannot write " + entry.string();
  return {};
}

std::string ThumbnailerRegistration::Unregister() {
  const std::filesystem::path entry = EntryPath();
  if (entry.empty()) return "neither XDG_DATA_HOME nor HOME names a folder";
  if (::unlink(entry.c_str()) != 0 && errno != ENOENT) return "cannot remove " + entry.string();
  return {};
}

}  // namespace Peekpane
