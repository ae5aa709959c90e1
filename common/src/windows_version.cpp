#include "common/windows_version.h"

#include <map>
#include <utility>

namespace Common {

namespace {
using Table = std::map<std::pair<std::uint32_t, std::uint32_t>, int>;

// NT 3.51 and 4.0 have no server codes of their own: they are in both NT tables.
const Table& WorkstationTable() {
  static const Table table = {
      {{3, 51}, WindowsVersion::WindowsNT351},
      {{4, 0}, WindowsVersion::WindowsNT40},
      {{5, 0}, WindowsVersion::Windows2000},
      {{5, 1}, WindowsVersion::WindowsXP},
      {{5, 2}, WindowsVersion::WindowsXPProfessionalX64},
      {{6, 0}, WindowsVersion::WindowsVista},
      {{6, 1}, WindowsVersion::Windows7},
  };
  return table;
}

const Table& ServerTable() {
  static const Table table = {
      {{3, 51}, WindowsVersion::WindowsNT351},     {{4, 0}, WindowsVersion::WindowsNT40},
      {{5, 0}, WindowsVersion::Windows2000Server}, {{5, 2}, WindowsVersion::WindowsServer2003},
      {{6, 0}, WindowsVersion::WindowsServer2008}, {{6, 1}, WindowsVersion::WindowsServer2008R2},
  };
  return table;
}

const Table& Windows9xTable() {
  static const Table table = {
      {{4, 0}, WindowsVersion::Windows95},
      {{4, 10}, WindowsVersion::Windows98},
      {{4, 90}, WindowsVersion::WindowsMe},
  };
  return table;
}
}  // namespace

WindowsVersion::WindowsVersion() : code_(Newer) {}

WindowsVersion::WindowsVersion(const std::optional<Info>& reported) : code_(reported ? Classify(*reported) : Unknown) {}

int WindowsVersion::Classify(const Info& info) {
  const Table* table = nullptr;
  if (info.platformId == Info::Windows9x) {
    table = &Windows9xTable();
  } else if (info.platformId == Info::NT) {
    const bool server = info.productType == Info::DomainController || info.productType == Info::Server;
    table = server ? &ServerTable() : &WorkstationTable();
  } else {
    return Unknown;
  }
  auto it = table->find({info.majorVersion, info.minorVersion});
  return it == table->end() ? Newer : it->second;
}

}  // namespace Common
