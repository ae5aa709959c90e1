/*
 * Describes the running kernel from uname and finds a package's version in a status file of
 * stanzas; both return an empty string when they have no answer.
 */
#include "platform/system_facts.h"

#include <sys/utsname.h>

#include <fstream>

namespace Platform {

std::string KernelDescription() {
  utsname name{};
  if (::uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release + " " + name.version + " " + name.machine;
}

std::string InstalledPackageVersion(const std::string& package, const std::filesystem::path& statusFile) {
  std::ifstream in(statusFile);
  std::string line;
  // Stanzas are separated by empty lines; the fields of the one for the package are read.
  bool inPackage = false, installed = false;
  std::string version;
  const auto finish = [&] { return inPackage && installed && !version.empty(); };
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (finish()) return version;
      inPackage = installed = false;
      version.clear();
    } else if (line.rfind("Package: ", 0) == 0) {
      inPackage = line.substr(9) == package;
    } else if (line.rfind("Status: ", 0) == 0) {
      // 18 is the length of "Status: " plus " installed" and keeps size() - 10 from wrapping. The
      // leading space turns away "not-installed".
      installed = line.size() >= 18 && line.compare(line.size() - 10, 10, " installed") == 0;
    } else if (line.rfind("Version: ", 0) == 0) {
      version = line.substr(9);
    }
  }
  // The last stanza may end with the file instead of an empty line.
  return finish() ? version : std::string();
}

}  // namespace Platform
