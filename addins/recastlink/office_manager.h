#pragma once
// A program that prints documents for a conversion. It remembers the documents it opened itself
// and closes them all when it goes.

#include <string>
#include <vector>

namespace RecasterLib {

class OfficeManager {
 public:
  virtual ~OfficeManager() = default;
  // True when the document was handed to the printer.
  virtual bool PrintDocument(const std::wstring& path) = 0;
  virtual void CloseDocument(const std::wstring& name) = 0;
  // Run by every manager's destructor.
  void CloseAllDocuments();

 protected:
  void Remember(const std::wstring& name) { opened_.push_back(name); }

 private:
  std::vector<std::wstring> opened_;
};

}  // namespace RecasterLib
