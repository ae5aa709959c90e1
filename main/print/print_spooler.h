#pragma once
// The print server as a print job sees it: a job opened before its sheets are drawn, its one
// document sent when they are, or the job cancelled.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/print_server.h"

namespace Printing {

class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;
  // The job's id, or 0 when the server refused it.
  virtual int CreateJob(const std::string& printer, const std::string& title,
                        const Platform::PrintServer::JobOptions& options) = 0;
  virtual bool SendDocument(const std::string& printer, int job, const std::filesystem::path& file) = 0;
  virtual void CancelJob(const std::string& printer, int job) = 0;

  // The system's print server.
  static std::shared_ptr<PrintSpooler> Cups();
};

}  // namespace Printing
