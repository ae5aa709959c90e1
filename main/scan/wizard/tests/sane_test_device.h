#pragma once
// SANE's test device for the scanning tests: SANE reads its configuration folder once per process,
// so one folder serves the whole program, and its dll.conf names only the test backend, so that no
// real scanner is probed. Each test writes the device's settings before its job opens SANE.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace KeloTest {

// Made at the first call and removed when the process ends.
inline const std::filesystem::path& SaneTestFolder() {
  static const struct Folder {
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "kelo_scan_sane_XXXXXX").string();
      if (mkdtemp(pattern.data())) path = pattern;
      setenv("SANE_CONFIG_DIR", path.c_str(), 1);
      std::ofstream(path / "dll.conf") << "test\n";
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  } folder;
  return folder.path;
}

// One colour-pattern device at 75 dpi; `source` empty for its flatbed (one page a batch), else
// "Automatic Document Feeder" (ten pages).
inline void ConfigureSaneTestDevice(const std::string& source) {
  std::ofstream(SaneTestFolder() / "test.conf", std::ios::trunc)
      << "number_of_devices 1\nresolution_min 75.0\nresolution_max 1200.0\nresolution 75.0\n"
      << "test-picture \"Color pattern\"\nread-delay true\nread-delay-duration 1000\n"
      << (source.empty() ? std::string() : "scan-source \"" + source + "\"\n");
}

}  // namespace KeloTest
