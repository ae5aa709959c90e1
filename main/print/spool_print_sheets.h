#pragma once
// The sheets of a job drawn by the printer device into a PDF file: a spool file in this process's
// temporary folder that goes to a job opened on the print server, or the file the user chose,
// which the device replaces whole once every sheet is drawn. Aborted, or destroyed before
// Finish, it leaves the chosen file as it was, cancels the job and removes the spool file.

#include <filesystem>
#include <memory>
#include <string>

#include "main/print/print_sheets.h"
#include "main/print/print_spooler.h"
#include "platform/print_server.h"

namespace Graphics {
class PrintDevice;
}

namespace Printing {

class SpoolPrintSheets : public PrintSheets {
 public:
  // A job on `printer`; null when the server refuses it or no spool file can be made.
  static std::unique_ptr<SpoolPrintSheets> ToPrinter(std::shared_ptr<PrintSpooler> spooler, const std::string& printer,
                                                     const std::string& title,
                                                     const Platform::PrintServer::JobOptions& options, float dpi);
  // The chosen file; null when it cannot be started beside its target.
  static std::unique_ptr<SpoolPrintSheets> ToFile(const std::filesystem::path& file, float dpi);
  ~SpoolPrintSheets() override;

  bool BeginSheet(float width, float height) override;
  std::shared_ptr<Graphics::RenderTarget> Target() override;
  float Dpi() const override { return dpi_; }
  bool EndSheet() override;
  bool Finish() override;
  void Abort() override;

  int Job() const { return job_; }

 private:
  SpoolPrintSheets(std::shared_ptr<PrintSpooler> spooler, std::string printer, int job, std::filesystem::path file,
                   float dpi);
  void RemoveSpool();

  std::shared_ptr<PrintSpooler> spooler_;
  std::string printer_;
  int job_ = 0;
  std::filesystem::path file_;
  float dpi_;
  std::shared_ptr<Graphics::PrintDevice> device_;
  bool done_ = false;
};

}  // namespace Printing
