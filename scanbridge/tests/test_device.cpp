#include "test_device.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "sane_calls.h"

namespace ScanbridgeTest {
namespace fs = std::filesystem;
namespace {

// The folder lives as long as the program; SANE reads SANE_CONFIG_DIR once per process.
struct ConfigFolder {
  ConfigFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelo_sane_XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    setenv("SANE_CONFIG_DIR", path.c_str(), 1);
  }
  ~ConfigFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
}

}  // namespace

const fs::path& TestDevice::Folder() {
  static ConfigFolder folder;
  return folder.path;
}

void TestDevice::Configure(const std::vector<std::string>& extra) {
  // The test backend's reader is a thread that it cancels asynchronously once the last bytes are
  // read; caught while it frees and ends, it can leave the C library's locks held for the whole
  // process. A short delay after each write keeps it waiting, safely, at that moment.
  std::string text =
      "number_of_devices 2\nresolution_min 75.0\nresolution_max 1200.0\nresolution 250.0\n"
      "test-picture \"Color pattern\"\nread-delay true\nread-delay-duration 1000\n";
  for (const std::string& line : extra) text += line + "\n";
  Write(Folder() / "test.conf", text);
  SetBackends("test\n");
}

void TestDevice::SetBackends(const std::string& text) { Write(Folder() / "dll.conf", text); }

bool TestDevice::Available() {
  static const bool available = [] {
    Configure();
    const Twain::SaneCalls& sane = Twain::RealSane();
    SANE_Int version = 0;
    if (sane.init(&version) != SANE_STATUS_GOOD) return false;
    bool found = false;
    const SANE_Device** devices = nullptr;
    if (sane.getDevices(&devices) == SANE_STATUS_GOOD && devices)
      for (const SANE_Device** d = devices; *d; ++d) found = found || std::string((*d)->name) == "test:0";
    sane.exit();
    return found;
  }();
  return available;
}

bool OpenDevice(Twain::Scanbridge& scanner, const std::string& name, bool init) {
  if (init) scanner.Init(nullptr, "Kelo PDF 5", "5.0", "Kelo", "Kelo PDF");
  return scanner.OpenDSourceManager() && scanner.SetCurrentSource(name) && scanner.OpenDSource();
}

void RunUntilComplete(Twain::Scanbridge& scanner) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (scanner.IsDSourceOpen() && !scanner.IsComplite() && std::chrono::steady_clock::now() < deadline) {
    if (!scanner.ProcessMessage(nullptr, nullptr)) std::this_thread::yield();
  }
}

std::string PixelBytes(const Twain::Bitmap& image) {
  if (image.bitsPerPixel != 1)
    return std::string(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  std::string grey;
  grey.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto byte = image.pixels[y * image.bytesPerLine + x / 8];
      grey.push_back(static_cast<char>(byte & (0x80 >> (x % 8)) ? 0 : 255));
    }
  return grey;
}

}  // namespace ScanbridgeTest
