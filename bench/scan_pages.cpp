// One acquisition through the scanning library, as the workspace program runs it: the first
// scanner, the given resolution in colour, every page of its feeder as pixel records (or as BMP
// files with a pattern). Prints the pages and the seconds the acquisition took.
//
//   kelo_scan_pages DPI [PATTERN]
// The scanner is whatever SANE lists first (bench/scan_vs_scanimage.sh points it at the test device).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/product_name.h"
#include "scanbridge/scanbridge.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kelo_scan_pages DPI [PATTERN]\n");
    return 2;
  }
  const int dpi = std::atoi(argv[1]);
  const auto start = std::chrono::steady_clock::now();
  Twain::Scanbridge scanner;
  scanner.Init(nullptr, Common::kProductName, "5.0", "Kelo", "Kelo PDF");
  if (argc == 3) scanner.SetResultBMPPath(argv[2]);
  if (!scanner.OpenDSourceManager() || !scanner.SetCurrentSource(0) || !scanner.OpenDSource()) {
    std::fprintf(stderr, "kelo_scan_pages: no scanner opens\n");
    return 1;
  }
  if (argc == 3) scanner.SwitchToFileTransferMode();
  scanner.SetColorMode(Twain::ScannerInfo::Color);
  scanner.SetDPI(dpi);
  if (!scanner.Enable(false)) return 1;
  while (scanner.IsDSourceOpen() && !scanner.IsComplite()) {
    if (!scanner.ProcessMessage(nullptr, nullptr)) std::this_thread::yield();
  }
  const std::size_t pages = argc == 3 ? scanner.GetImagePathStore().size() : scanner.GetBitmapStore().size();
  scanner.CloseAll();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu pages in %.3f s\n", pages, seconds);
  return pages ? 0 : 1;
}
