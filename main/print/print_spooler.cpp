/*
 * Hands each call of the PrintSpooler interface straight to Platform::PrintServer, so Cups() gives
 * jobs the system's print server while a caller may pass another spooler.
 */
#include "main/print/print_spooler.h"

namespace Printing {

namespace {

class CupsSpooler : public PrintSpooler {
 public:
  int CreateJob(const std::string& printer, const std::string& title,
                const Platform::PrintServer::JobOptions& options) override {
    return Platform::PrintServer::CreateJob(printer, title, options);
  }
  bool SendDocument(const std::string& printer, int job, const std::filesystem::path& file) override {
    return Platform::PrintServer::SendDocument(printer, job, file);
  }
  // The print server reports whether the cancel worked; the interface returns nothing, so the
  // result is dropped here.
  void CancelJob(const std::string& printer, int job) override { Platform::PrintServer::CancelJob(printer, job); }
};

}  // namespace

std::shared_ptr<PrintSpooler> PrintSpooler::Cups() { return std::make_shared<CupsSpooler>(); }

}  // namespace Printing
