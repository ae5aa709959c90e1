#pragma once
// GoToR: a destination in another file.

#include <memory>
#include <string>

#include "core/document/actions/pdf_action.h"
#include "core/document/files/pdf_file_specification.h"
#include "core/document/names/destination.h"

namespace Core {

class PDFActionGoToR : public PDFAction {
 public:
  // Raises COutline_Hierarchy_Exception (40) without D or F. A D that names no destination leaves
  // the destination empty; F is read as a string or a dictionary.
  PDFActionGoToR(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);
  // Built in code: the file is a path in the system's narrow encoding.
  PDFActionGoToR(IObjectStore& file, CPDF_Root* catalog, CPDF_Destination destination, const std::string& fileName);

  std::shared_ptr<CPDF_Destination> GetDestination() const { return destination_; }
  std::shared_ptr<PDFFileSpecification> GetFileSpecification() const { return fileSpecification_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "D", "F"}; }

 private:
  std::shared_ptr<CPDF_Destination> destination_;
  std::shared_ptr<PDFFileSpecification> fileSpecification_;
};

}  // namespace Core
