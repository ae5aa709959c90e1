/*
 * Draws a job's sheets as the pages of one PDF through a Graphics::PrintDevice, then sends that
 * PDF to the print server or leaves it as the result. Objects come from ToPrinter or ToFile, and
 * job_ tells the two apart: 0 means a plain file with no spooler. A sheet is begun, drawn through
 * Target and ended; after the last one Finish or Abort settles the outcome once, which done_
 * records.
 */
#include "main/print/spool_print_sheets.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "graphics/exception.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/print_device.h"
#include "platform/temp_files.h"

namespace Printing {

namespace {

constexpr float kTenthsPerInch = 254.0f;
constexpr float kPointsPerInch = 72.0f;

// Sheet sizes are in tenths of a millimetre: an A4 width of 2100 gives 2100 / 254 * 72, about
// 595.3 points.
float ToPoints(float tenths) { return tenths / kTenthsPerInch * kPointsPerInch; }

std::filesystem::path NewSpoolPath() {
  // Atomic and shared by the whole process, so jobs started on different threads still get
  // different names: print-1.pdf, then print-2.pdf.
  static std::atomic<int> made{0};
  const std::filesystem::path folder = Platform::InstanceTempFolder();
  if (folder.empty()) return {};
  return folder / ("print-" + std::to_string(++made) + ".pdf");
}

// Turns the device's exception into null, which both factories pass on to their caller.
std::shared_ptr<Graphics::PrintDevice> OpenDevice(const std::filesystem::path& file, float dpi) {
  try {
    return std::make_shared<Graphics::PrintDevice>(file, Graphics::PrintDevice::Format::Pdf, dpi);
  } catch (const Graphics::Exception&) {
    return nullptr;
  }
}

}  // namespace

SpoolPrintSheets::SpoolPrintSheets(std::shared_ptr<PrintSpooler> spooler, std::string printer, int job,
                                   std::filesystem::path file, float dpi)
    : spooler_(std::move(spooler)), printer_(std::move(printer)), job_(job), file_(std::move(file)), dpi_(dpi) {}

std::unique_ptr<SpoolPrintSheets> SpoolPrintSheets::ToPrinter(std::shared_ptr<PrintSpooler> spooler,
                                                              const std::string& printer, const std::string& title,
                                                              const Platform::PrintServer::JobOptions& options,
                                                              float dpi) {
  const std::filesystem::path spool = NewSpoolPath();
  if (spool.empty() || !spooler) return nullptr;
  auto device = OpenDevice(spool, dpi);
  if (!device) return nullptr;
  // The job is opened after the local steps that can fail, so their early returns leave no job
  // waiting on the server.
  const int job = spooler->CreateJob(printer, title, options);
  if (job == 0) return nullptr;
  std::unique_ptr<SpoolPrintSheets> sheets(new SpoolPrintSheets(std::move(spooler), printer, job, spool, dpi));
  sheets->device_ = std::move(device);
  return sheets;
}

std::unique_ptr<SpoolPrintSheets> SpoolPrintSheets::ToFile(const std::filesystem::path& file, float dpi) {
  auto device = OpenDevice(file, dpi);
  if (!device) return nullptr;
  // Job 0 keeps Finish and Abort from using the null spooler and from deleting the chosen file.
  std::unique_ptr<SpoolPrintSheets> sheets(new SpoolPrintSheets(nullptr, {}, 0, file, dpi));
  sheets->device_ = std::move(device);
  return sheets;
}

SpoolPrintSheets::~SpoolPrintSheets() {
  if (!done_) Abort();
}

bool SpoolPrintSheets::BeginSheet(float width, float height) {
  if (!device_) return false;
  try {
    device_->BeginPage(ToPoints(width), ToPoints(height));
    return true;
  } catch (const Graphics::Exception&) {
    return false;
  }
}

std::shared_ptr<Graphics::RenderTarget> SpoolPrintSheets::Target() {
  return device_ ? std::make_shared<Graphics::GdiDeviceRenderTarget>(device_) : nullptr;
}

bool SpoolPrintSheets::EndSheet() {
  if (!device_ || !device_->IsPageOpen()) return false;
  device_->EndPage();
  return true;
}

bool SpoolPrintSheets::Finish() {
  if (done_ || !device_) return false;
  // Set before anything else, so that the destructor cannot cancel a job already sent.
  done_ = true;
  const bool closed = device_->Close();
  device_.reset();
  bool delivered = closed;
  if (job_ != 0) {
    // A PDF that did not close properly is not sent: the && skips SendDocument and the job is
    // cancelled below.
    delivered = closed && spooler_->SendDocument(printer_, job_, file_);
    if (!delivered) spooler_->CancelJob(printer_, job_);
    RemoveSpool();
  }
  return delivered;
}

void SpoolPrintSheets::Abort() {
  if (done_) return;
  done_ = true;
  // The device never closed leaves its target as it was.
  device_.reset();
  if (job_ != 0) {
    spooler_->CancelJob(printer_, job_);
    RemoveSpool();
  }
}

void SpoolPrintSheets::RemoveSpool() {
  // With an error code the removal does not throw on a file system error, which matters because
  // the destructor can reach this through Abort.
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

}  // namespace Printing
