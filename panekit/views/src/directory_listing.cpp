#include "panekit/views/directory_listing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Panekit {

namespace fs = std::filesystem;

namespace {

// File systems of the kernel's own state, not of files.
const std::set<std::string>& PseudoFileSystems() {
  static const std::set<std::string> types{"proc",     "sysfs",       "cgroup",          "cgroup2",     "devpts",
                                           "devtmpfs", "mqueue",      "debugfs",         "tracefs",     "securityfs",
                                           "pstore",   "bpf",         "configfs",        "fusectl",     "hugetlbfs",
                                           "autofs",   "binfmt_misc", "efivarfs",        "rpc_pipefs",  "nsfs",
                                           "ramfs",    "selinuxfs",   "fuse.gvfsd-fuse", "fuse.portal", "tmpfs"};
  return types;
}

// Mount points under these belong to the system.
bool IsSystemPlace(const std::string& at) {
  for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/boot/efi", "/snap"}) {
    const std::string p(prefix);
    if (at == p || at.rfind(p + "/", 0) == 0) {
      return !(at.rfind("/run/media/", 0) == 0);
    }
  }
  return false;
}

// The mounts file writes a space in a name as \040.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits = text.substr(i + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
        i += 3;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::vector<std::string> DirectoryListing::Roots() {
  std::vector<std::string> roots{"/"};
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0' && std::string(home) != "/") {
    roots.emplace_back(home);
  }
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, at, type;
    if (!(fields >> device >> at >> type)) continue;
    at = Unescape(at);
    if (PseudoFileSystems().count(type) != 0 || IsSystemPlace(at)) continue;
    bool known = false;
    for (const auto& root : roots) known = known || root == at;
    std::error_code error;
    if (!known && fs::is_directory(at, error)) roots.push_back(at);
  }
  return roots;
}

void DirectoryListing::List(const std::string& folder, std::vector<std::string>& folders,
                            std::vector<std::string>& files) {
  std::error_code error;
  fs::directory_iterator it(fs::path(folder), error);
  // An error while listing ends the listing; what came before stays.
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code test;
    const bool folderEntry = it->is_directory(test);
    if (test && test != std::errc::no_such_file_or_directory) continue;
    (folderEntry ? folders : files).push_back(it->path().native());
  }
}

bool DirectoryListing::HasEntries(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error) || error) return false;
  fs::directory_iterator it(fs::path(path), error);
  return !error && it != fs::directory_iterator();
}

bool DirectoryListing::IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error) && !error;
}

std::wstring NativePathToWide(const std::string& bytes) {
  std::wstring out;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char lead = at(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length != 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (at(i + k) & 0xC0) == 0x80;
      code = (code << 6) | (at(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no UTF-8 either.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
    if (!valid) {
      out.push_back(static_cast<wchar_t>(0xDC00 + lead));
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(code));
    i += length;
  }
  return out;
}

std::string WidePathToNative(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    if (code >= 0xDC80 && code <= 0xDCFF) {
      out.push_back(static_cast<char>(code - 0xDC00));
    } else if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace Panekit
