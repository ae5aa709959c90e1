/*
 * Finds the user's configuration, data and documents folders from the XDG settings first and the
 * home folder second. An empty path means "no answer" at each step, which sends the caller on to
 * its next source. The data and documents folders are created when missing, while the
 * configuration folder is only named.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace Platform {

namespace {
namespace fs = std::filesystem;

// An environment value that names an absolute path; empty otherwise (XDG ignores relative ones).
fs::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return fs::path(value);
}

fs::path HomeFolder() {
  if (fs::path home = AbsoluteFromEnv("HOME"); !home.empty()) return home;
  // Without a usable HOME the password database is asked. getpwuid_r stores the strings that entry
  // points to in this buffer, so pw_dir is copied into a path before the buffer goes.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return fs::path(found->pw_dir);
  }
  return {};
}

fs::path ConfigHome(const fs::path& home) {
  if (fs::path config = AbsoluteFromEnv("XDG_CONFIG_HOME"); !config.empty()) return config;
  return home.empty() ? fs::path() : home / ".config";
}

// Creates the folder and its parents; the last level gets `mode`. False when it is not a folder afterwards.
bool EnsureFolder(const fs::path& folder, fs::perms mode) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder.parent_path(), ec);
  // The umask still applies: perms::all under umask 022 gives 0755. EEXIST passes because another
  // process may have made the folder meanwhile; the check below then refuses a plain file of that
  // name.
  if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
  return fs::is_directory(folder, ec);
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path.
fs::path DocumentsFromUserDirs(const fs::path& home) {
  const fs::path config = ConfigHome(home);
  if (config.empty()) return {};
  std::ifstream file(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(file, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return {};
      // "$HOME/Docs" leaves "/Docs" here. The leading slashes must go, since home / "/Docs" would
      // drop home altogether. "$HOMEX" is refused, and "$HOME" alone gives the home folder itself.
      std::string rest = value.substr(5);
      if (!rest.empty() && rest.front() != '/') return {};
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      return rest.empty() ? home : home / rest;
    }
    return value.front() == '/' ? fs::path(value) : fs::path();
  }
  return {};
}
}  // namespace

fs::path GetUserConfigFolder() { return ConfigHome(HomeFolder()); }

fs::path GetUserDataFolder() {
  fs::path folder = AbsoluteFromEnv("XDG_DATA_HOME");
  if (folder.empty()) {
    const fs::path home = HomeFolder();
    if (home.empty()) return {};
    folder = home / ".local" / "share";
  }
  return EnsureFolder(folder, fs::perms::owner_all) ? folder : fs::path();
}

fs::path GetDocumentsFolder() {
  const fs::path home = HomeFolder();
  fs::path folder = DocumentsFromUserDirs(home);
  if (folder.empty()) {
    if (home.empty()) return {};
    folder = home / "Documents";
  }
  return EnsureFolder(folder, fs::perms::all) ? folder : fs::path();
}

}  // namespace Platform
