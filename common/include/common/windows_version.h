#pragma once
// The release of the system as one small code that callers compare with. The classification of a
// reported version is kept apart from the probe, so that it can be given any version; on Linux the
// probe reports a release newer than every one the table knows.

#include <cstdint>
#include <optional>

namespace Common {

class WindowsVersion {
 public:
  enum Code : int {
    Unknown = 0,
    Windows95 = 1,
    Windows98 = 2,
    WindowsMe = 3,
    WindowsNT351 = 4,
    WindowsNT40 = 5,
    Windows2000 = 6,
    Windows2000Server = 7,
    WindowsXP = 8,
    WindowsXPProfessionalX64 = 9,
    WindowsServer2003 = 10,
    WindowsVista = 11,
    WindowsServer2008 = 12,
    WindowsServer2008R2 = 13,
    Windows7 = 14,
    Newer = 15,
  };

  // What a version query reports.
  struct Info {
    enum PlatformId : std::uint32_t { Win32s = 0, Windows9x = 1, NT = 2 };
    enum ProductType : std::uint8_t { Unspecified = 0, Workstation = 1, DomainController = 2, Server = 3 };
    std::uint32_t platformId = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint8_t productType = Unspecified;
  };

  // Detects the running system.
  WindowsVersion();
  // Classifies a reported version; nothing stands for a failed query and gives Unknown.
  explicit WindowsVersion(const std::optional<Info>& reported);

  int GetCode() const { return code_; }

  // The code of a reported version: the exact (major, minor) pair in the table of its family and
  // product type, Newer for a pair that table lacks, Unknown for a platform that is neither.
  static int Classify(const Info& info);

 private:
  int code_ = Unknown;
};

}  // namespace Common
