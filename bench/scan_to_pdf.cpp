// One scan into a new PDF document as the program runs it after the wizard's Scan: the manager
// over the scanning library, the first scanner in colour at the given resolution, every feeder
// page into one document, which is copied to OUTPUT where the program would open it. Prints the
// pages and the seconds from Scan to the finished document.
//
//   kelo_scan_to_pdf DPI OUTPUT
// bench/scan_to_pdf_vs_scanimage.sh points SANE at the test device.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_host.h"

namespace {

namespace fs = std::filesystem;

// The program's host without windows: nothing is asked, the document is kept where it was made.
struct BenchScanHost : Scanner::ScanHost {
  void EnableOwner(bool) override {}
  void ShowMessage(const std::wstring&) override { failed = true; }
  bool AskYesNo(const std::wstring&) override { return false; }
  int AskButtons(const std::wstring&, const std::vector<std::pair<std::wstring, int>>&) override { return 0; }
  bool ChooseSaveFile(fs::path&, const std::wstring&, const std::wstring&) override { return false; }
  std::wstring Text(const std::wstring&, const std::wstring& fallback) override { return fallback; }
  void OpenAsNew(const fs::path& path, const std::wstring&, bool) override { result = path; }
  void OpenFile(const fs::path& path) override { result = path; }
  bool IsOpenInWorkspace(const fs::path&) override { return false; }
  bool OpenDocumentAllowsInsert(const fs::path&) override { return false; }
  bool AppendToOpenDocument(const fs::path&, Core::Document&) override { return false; }
  void ShowFiles(const fs::path&) override {}
  fs::path TemporaryFolder() override { return fs::temp_directory_path(); }
  fs::path EmptyTemplatePath() override { return templatePath; }

  fs::path templatePath;
  fs::path result;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelo_scan_to_pdf DPI OUTPUT\n");
    return 2;
  }
  BenchScanHost host;
  host.templatePath = fs::path(KELO_SOURCE_DIR) / "main/document/resources/Templates/Empty.template";
  Scanner::CreateFromScannerManager manager(nullptr, host);
  manager.InitTwain();
  const auto& scanners = manager.GetScannerInfoStore();
  if (scanners.empty()) {
    std::fprintf(stderr, "kelo_scan_to_pdf: no scanner\n");
    return 1;
  }
  Scanner::ScanData& data = *manager.GetScanData();
  data.scannerName = scanners.front().name;
  data.dpi = std::atoi(argv[1]);
  data.outputKind = Scanner::ScanData::NewDocument;
  manager.CreateNewPDFFileBuilder();
  const auto start = std::chrono::steady_clock::now();
  manager.DisableOwner();
  manager.StartAcquisition();
  while (manager.IsScanning())
    if (!manager.ProcessMessage(nullptr)) std::this_thread::yield();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (host.failed || host.result.empty()) {
    std::fprintf(stderr, "kelo_scan_to_pdf: the scan failed\n");
    return 1;
  }
  std::error_code error;
  fs::copy_file(host.result, argv[2], fs::copy_options::overwrite_existing, error);
  if (error) return 1;
  std::printf("%s in %.3f s\n", argv[2], seconds);
  return 0;
}
