#include "platform/mime_defaults.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace Platform {

namespace {
namespace fs = std::filesystem;

constexpr std::string_view DefaultSection = "[Default Applications]";
// Lists and desktop entries are small; a larger file is not one of them.
constexpr std::uintmax_t MaxFileSize = 4u << 20;

// The folders of a colon-separated environment list, or `fallback` when it is unset or empty.
std::vector<fs::path> FolderList(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string text = value && *value ? value : fallback;
  std::vector<fs::path> folders;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ':');)
    if (!item.empty() && item[0] == '/') folders.emplace_back(item);
  return folders;
}

fs::path DataHome() {
  if (const char* value = std::getenv("XDG_DATA_HOME"); value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? fs::path(home) / ".local/share" : fs::path();
}

bool ReadLines(const fs::path& file, std::vector<std::string>& lines) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > MaxFileSize || ec) return false;
  std::ifstream in(file);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

std::string Trim(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  return text;
}

bool IsSection(const std::string& line) { return !line.empty() && line[0] == '['; }

// The key of a "key=value" line, trimmed; empty for other lines.
std::string KeyOf(const std::string& line) {
  const std::size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : Trim(line.substr(0, equals));
}

// The first desktop entry that one list names for the type.
bool DefaultInList(const fs::path& list, const std::string& mimeType, std::string& desktopId) {
  std::vector<std::string> lines;
  if (!ReadLines(list, lines)) return false;
  bool inDefaults = false;
  for (const std::string& line : lines) {
    if (IsSection(line)) {
      inDefaults = Trim(line) == DefaultSection;
    } else if (inDefaults && KeyOf(line) == mimeType) {
      std::string value = Trim(line.substr(line.find('=') + 1));
      value = value.substr(0, value.find(';'));
      if (value.empty()) return false;
      desktopId = value;
      return true;
    }
  }
  return false;
}

fs::path UserList() {
  fs::path config = GetUserConfigFolder();
  return config.empty() ? fs::path() : config / "mimeapps.list";
}

// Rewrites the user's list with the type's line in "[Default Applications]" replaced by `line`,
// or dropped when `line` is empty; the section is added when missing.
ErrorCode RewriteUserList(const std::string& mimeType, const std::string& line) {
  const fs::path list = UserList();
  if (list.empty()) return Error::PathNotFound;
  std::vector<std::string> lines;
  ReadLines(list, lines);
  std::vector<std::string> out;
  bool inDefaults = false;
  bool placed = line.empty();
  for (const std::string& current : lines) {
    if (IsSection(current)) {
      if (inDefaults && !placed) {
        out.push_back(line);
        placed = true;
      }
      inDefaults = Trim(current) == DefaultSection;
    } else if (inDefaults && KeyOf(current) == mimeType) {
      if (!placed) out.push_back(line);
      placed = true;
      continue;
    }
    out.push_back(current);
  }
  if (!placed) {
    if (!inDefaults) out.emplace_back(DefaultSection);
    out.push_back(line);
  }
  std::error_code ec;
  fs::create_directories(list.parent_path(), ec);
  std::string text;
  for (const std::string& current : out) text += current + "\n";
  AtomicFile file;
  if (ErrorCode code = file.Create(list); code != Error::Success) return code;
  if (ErrorCode code = file.Write(text.data(), text.size()); code != Error::Success) return code;
  return file.Commit();
}

}  // namespace

std::string MimeTypeOfExtension(const std::string& extension) {
  std::string wanted = extension.empty() || extension[0] != '.' ? "." + extension : extension;
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
  if (wanted == ".") return {};
  const std::string glob = "*" + wanted;
  // globs2 lines are "weight:type:glob[:flags]", heaviest first within each file.
  std::string best;
  int bestWeight = -1;
  for (const fs::path& folder : FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
    std::vector<std::string> lines;
    if (!ReadLines(folder / "mime/globs2", lines)) continue;
    for (const std::string& line : lines) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t first = line.find(':');
      const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
      if (second == std::string::npos) continue;
      std::string pattern = line.substr(second + 1);
      pattern = pattern.substr(0, pattern.find(':'));
      if (pattern != glob) continue;
      const int weight = std::atoi(line.substr(0, first).c_str());
      if (weight > bestWeight) {
        bestWeight = weight;
        best = line.substr(first + 1, second - first - 1);
      }
    }
  }
  if (!best.empty()) return best;
  // The types the program opens itself, for a system without shared-mime-info.
  if (wanted == ".pdf") return "application/pdf";
  if (wanted == ".wwf") return "application/x-wwf";
  return {};
}

ErrorCode ReadUserDefaultApplication(const std::string& mimeType, std::string& desktopId) {
  const fs::path list = UserList();
  return !list.empty() && DefaultInList(list, mimeType, desktopId) ? Error::Success : Error::FileNotFound;
}

ErrorCode ReadSystemDefaultApplication(const std::string& mimeType, std::string& desktopId) {
  for (const fs::path& folder : FolderList("XDG_CONFIG_DIRS", "/etc/xdg"))
    if (DefaultInList(folder / "mimeapps.list", mimeType, desktopId)) return Error::Success;
  std::vector<fs::path> data = {DataHome()};
  for (const fs::path& folder : FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) data.push_back(folder);
  for (const fs::path& folder : data)
    if (!folder.empty() && DefaultInList(folder / "applications/mimeapps.list", mimeType, desktopId))
      return Error::Success;
  return Error::FileNotFound;
}

ErrorCode WriteUserDefaultApplication(const std::string& mimeType, const std::string& desktopId) {
  if (mimeType.empty() || desktopId.empty() || desktopId.find_first_of("\n\r;=") != std::string::npos)
    return Error::InvalidParameter;
  return RewriteUserList(mimeType, mimeType + "=" + desktopId + ";");
}

ErrorCode RemoveUserDefaultApplication(const std::string& mimeType) {
  std::string current;
  if (ReadUserDefaultApplication(mimeType, current) != Error::Success) return Error::FileNotFound;
  return RewriteUserList(mimeType, "");
}

ErrorCode ReadDesktopEntryCommand(const std::string& desktopId, std::string& command) {
  if (desktopId.empty() || desktopId.find('/') != std::string::npos || desktopId == "." || desktopId == "..")
    return Error::InvalidParameter;
  std::vector<fs::path> data = {DataHome()};
  for (const fs::path& folder : FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) data.push_back(folder);
  for (const fs::path& folder : data) {
    std::vector<std::string> lines;
    if (folder.empty() || !ReadLines(folder / "applications" / desktopId, lines)) continue;
    bool inEntry = false;
    for (const std::string& line : lines) {
      if (IsSection(line)) {
        inEntry = Trim(line) == "[Desktop Entry]";
      } else if (inEntry && KeyOf(line) == "Exec") {
        command = Trim(line.substr(line.find('=') + 1));
        return command.empty() ? Error::FileNotFound : Error::Success;
      }
    }
    // The first entry of that name hides the others.
    return Error::FileNotFound;
  }
  return Error::FileNotFound;
}

}  // namespace Platform
