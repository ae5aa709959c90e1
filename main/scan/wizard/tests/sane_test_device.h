#pragma once
// SANE's test device for the scanning tests: SANE reads its configuration folder once per process,
// so one folder serves the whole program, and its dll.conf names only the test backend, so that no
// real scanner is probed. Each test writes the device's settings before its job opens SANE.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace KeloTest {

inline const std::filesystem::path& SaneTestFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelo_scan_sane_XXXXXX").string();
    std::filesystem::path made = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    setenv("SANE_CONFIG_DIR", made.c_str(), 1);
    std::ofstream(made / "dll.conf") << "test\n";
    return made;
  }();
  return folder;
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
