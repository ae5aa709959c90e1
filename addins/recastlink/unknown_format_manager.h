#pragma once
// Any other file, handed to the print server for the user's default printer, which the
// conversion service has just made the virtual printer. That queue passes the data on unfiltered
// and the server engine reads PostScript and PDF only, so other data is not printed: it would come
// back as an empty page reported as a success.

#include <string>

#include "addins/recastlink/office_manager.h"

namespace RecasterLib {

class UnknownFormatManager : public OfficeManager {
 public:
  ~UnknownFormatManager() override { CloseAllDocuments(); }
  // True when the print server took the job; false for a file that is not PostScript or PDF.
  bool PrintDocument(const std::wstring& path) override;
  void CloseDocument(const std::wstring&) override {}
};

}  // namespace RecasterLib
