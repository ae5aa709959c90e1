#pragma once
// Any other file, handed to the print server for the user's default printer, which the
// conversion service has just made the virtual printer. The print server's filters read it.

#include <string>

#include "addins/recastlink/office_manager.h"

namespace RecasterLib {

class UnknownFormatManager : public OfficeManager {
 public:
  ~UnknownFormatManager() override { CloseAllDocuments(); }
  // True when the print server took the job.
  bool PrintDocument(const std::wstring& path) override;
  void CloseDocument(const std::wstring&) override {}
};

}  // namespace RecasterLib
