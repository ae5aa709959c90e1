// kelo_print_job_bench FILE QUEUE: prints every page of FILE on the print server's QUEUE as the
// print dialog's Print does (each sheet drawn by the printer device at the print manager's
// resolution into a PDF spool file, sent as the one document of a job named after the file), and
// prints "job=N pages=P ms=T spool_bytes=B" once the server has taken the document: T from the
// job's start to then, B the spool file's size. print_job_vs_lp.sh waits for the job to complete.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "common/product_name.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/pdf_core.h"
#include "main/print/print_job.h"
#include "main/print/print_manager.h"
#include "main/print/print_spooler.h"
#include "main/print/spool_print_sheets.h"
#include "platform/print_server.h"
#include "testing/open_document.h"

namespace PrintJobBench {
namespace {

// A spooler that remembers the size of the document it sends.
class MeasuredSpooler : public Printing::PrintSpooler {
 public:
  explicit MeasuredSpooler(std::shared_ptr<Printing::PrintSpooler> server) : server_(std::move(server)) {}

  int CreateJob(const std::string& printer, const std::string& title,
                const Platform::PrintServer::JobOptions& options) override {
    return server_->CreateJob(printer, title, options);
  }
  bool SendDocument(const std::string& printer, int job, const std::filesystem::path& file) override {
    std::error_code ignored;
    bytes = std::filesystem::file_size(file, ignored);
    return server_->SendDocument(printer, job, file);
  }
  void CancelJob(const std::string& printer, int job) override { server_->CancelJob(printer, job); }

  std::uintmax_t bytes = 0;

 private:
  std::shared_ptr<Printing::PrintSpooler> server_;
};

// Opened with the services the program's documents have: every kind of font, shading and pattern.
std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  if (!document->Load(path)) return nullptr;
  return document;
}

int Run(const std::filesystem::path& path, const std::string& queue) {
  Core::PDFCore::Initialize({}, "", Common::kProductNameW);
  auto document = Open(path);
  if (!document) {
    std::fprintf(stderr, "%s: cannot be opened\n", path.c_str());
    return 1;
  }
  const auto began = std::chrono::steady_clock::now();
  Printing::PrintSettings settings;
  settings.printer = queue;
  for (int i = 0; i < document->GetPageCount(); ++i) settings.pages.push_back(i);
  auto spooler = std::make_shared<MeasuredSpooler>(Printing::PrintSpooler::Cups());
  auto sheets = Printing::SpoolPrintSheets::ToPrinter(spooler, queue, path.filename().string(), {},
                                                      Printing::PrintManager::kPrinterDpi);
  if (!sheets) {
    std::fprintf(stderr, "%s: the print server refused the job\n", queue.c_str());
    return 1;
  }
  const int job = sheets->Job();
  Printing::PrintJob print(*document, settings, *sheets, {});
  if (print.PrintPages({}) != Printing::PrintJob::Outcome::Printed) {
    std::fprintf(stderr, "%s: the job failed\n", path.c_str());
    return 1;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  std::printf("job=%d pages=%zu ms=%.1f spool_bytes=%ju\n", job, settings.pages.size(), took.count(), spooler->bytes);
  return 0;
}

}  // namespace
}  // namespace PrintJobBench

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE QUEUE\n", argv[0]);
    return 2;
  }
  return PrintJobBench::Run(argv[1], argv[2]);
}
