#pragma once
// Word, Excel and PowerPoint documents as the office suite (LibreOffice) prints them: "soffice"
// run headless on a profile of its own, so that it never meets the user's running suite, printing
// straight to the virtual printer's queue. The suite it starts ends with the print.

#include <filesystem>
#include <string>

#include "addins/recastlink/office_manager.h"

namespace RecasterLib {

// The print server's queue of the virtual printer "Kelo PDF 5".
inline constexpr char kVirtualPrinterQueue[] = "Kelo_PDF_5";

class OfficeSuiteManager : public OfficeManager {
 public:
  explicit OfficeSuiteManager(std::string queue = kVirtualPrinterQueue);
  ~OfficeSuiteManager() override;
  OfficeSuiteManager(const OfficeSuiteManager&) = delete;
  OfficeSuiteManager& operator=(const OfficeSuiteManager&) = delete;

  // False when the suite is not installed, the file is not there, or the suite failed.
  bool PrintDocument(const std::wstring& path) override;
  void CloseDocument(const std::wstring& name) override;

 private:
  std::string queue_;
  std::filesystem::path profile_;
};

}  // namespace RecasterLib
