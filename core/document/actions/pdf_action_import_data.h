#pragma once
// ImportData: the form-data file to import. Importing belongs to the form.

#include <memory>

#include "core/document/actions/pdf_action.h"
#include "core/document/files/pdf_file_specification.h"

namespace Core {

class PDFActionImportData : public PDFAction {
 public:
  PDFActionImportData(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  std::shared_ptr<PDFFileSpecification> GetFileSpecification() const { return fileSpecification_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "F"}; }

 private:
  std::shared_ptr<PDFFileSpecification> fileSpecification_;
};

}  // namespace Core
