#pragma once
// SANE's test device for the tests of the scanning library. SANE_CONFIG_DIR points at a private
// folder (made on first use, for the whole test program) whose dll.conf names only the `test`
// backend, so that no real scanner is probed; test.conf sets up the device before the next
// start of SANE.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scanbridge/scanbridge.h"

namespace ScanbridgeTest {

class TestDevice {
 public:
  static const std::filesystem::path& Folder();
  // test.conf: the settings every test starts from (two devices, resolutions 75 to 1200 at 250
  // dpi, the colour pattern, a pause after each write of the device's reader), then `extra` lines.
  static void Configure(const std::vector<std::string>& extra = {});
  // dll.conf with the given text.
  static void SetBackends(const std::string& text);
  // Whether SANE lists the test device.
  static bool Available();
};

// Opens the named device as the workspace program does: Init (unless `init` is false, for a
// further acquisition of the same job), the manager, the choice of device, the source.
bool OpenDevice(Twain::Scanbridge& scanner, const std::string& name = "test:0", bool init = true);
// Runs the caller's loop: ProcessMessage until the acquisition completes or the source closes
// (bounded in time, so that a fault fails instead of hanging).
void RunUntilComplete(Twain::Scanbridge& scanner);
// A pixel record as PIL's "L" (grey and line art) or "RGB" bytes.
std::string PixelBytes(const Twain::Bitmap& image);

}  // namespace ScanbridgeTest

#define KELO_REQUIRE_SANE_TEST_DEVICE()              \
  switch (0)                                         \
  case 0:                                            \
  default:                                           \
    if (::ScanbridgeTest::TestDevice::Available()) { \
    } else                                           \
      GTEST_SKIP() << "SANE's test backend is not installed (libsane1 brings it)"
