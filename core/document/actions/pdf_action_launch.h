#pragma once
// Launch: a file to open or a program to run. Kept, never run here: running it is the view's
// decision, with the user's consent.

#include <memory>
#include <string>

#include "core/document/actions/pdf_action.h"
#include "core/document/files/pdf_file_specification.h"

namespace Core {

class PDFActionLaunch : public PDFAction {
 public:
  // With a Win dictionary its F, D, O and P are read (O "open" unless given) and the action's own
  // F is not; without one, F is required (COutline_Hierarchy_Exception, 40).
  PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);
  // Built in code: the file is a path in the system's narrow encoding.
  PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const std::string& fileName);
  // Built in code from a path as this system spells it.
  PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const std::wstring& path);

  std::shared_ptr<PDFFileSpecification> GetFileSpecification() const { return fileSpecification_; }
  const std::string& GetWinFile() const { return winFile_; }
  const std::string& GetWinDirectory() const { return winDirectory_; }
  const std::string& GetWinOperation() const { return winOperation_; }
  const std::string& GetWinParameters() const { return winParameters_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override;

 private:
  std::shared_ptr<PDFFileSpecification> fileSpecification_;
  bool fromWin_ = false;
  std::string winFile_;
  std::string winDirectory_;
  std::string winOperation_;
  std::string winParameters_;
};

}  // namespace Core
