#pragma once
// Word, Excel and PowerPoint documents as the office suite (LibreOffice) prints them: "soffice"
// run headless on a profile of its own, so that it never meets the user's running suite, printing
// straight to the virtual printer's queue. The suite it starts ends with the print.

#include <chrono>
#include <filesystem>
#include <string>

#include "addins/recastlink/office_manager.h"

namespace RecasterLib {

// The print server's queue of the virtual printer "Kelo PDF 5".
inline constexpr char kVirtualPrinterQueue[] = "Kelo_PDF_5";

class OfficeSuiteManager : public OfficeManager {
 public:
  // A suite that has not printed by then is taken to hang and is stopped.
  static constexpr std::chrono::minutes kDefaultRunLimit{5};

  explicit OfficeSuiteManager(std::string queue = kVirtualPrinterQueue,
                              std::chrono::milliseconds runLimit = kDefaultRunLimit);
  ~OfficeSuiteManager() override;
  OfficeSuiteManager(const OfficeSuiteManager&) = delete;
  OfficeSuiteManager& operator=(const OfficeSuiteManager&) = delete;

  // False when the suite is not installed, the file is not there, or the suite failed or ran
  // past its limit.
  bool PrintDocument(const std::wstring& path) override;
  void CloseDocument(const std::wstring& name) override;

 private:
  std::string queue_;
  std::chrono::milliseconds runLimit_;
  std::filesystem::path profile_;
};

}  // namespace RecasterLib
