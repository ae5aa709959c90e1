#pragma once
// SubmitForm: the target and the fields to send. Sending belongs to the form.

#include <memory>

#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_form_fields.h"
#include "core/document/files/pdf_file_specification.h"

namespace Core {

class PDFActionSubmitForm : public PDFAction {
 public:
  PDFActionSubmitForm(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  std::shared_ptr<PDFFileSpecification> GetFileSpecification() const { return fileSpecification_; }
  const std::vector<FieldReference>& GetFields() const { return fields_.fields; }
  std::int32_t GetFlags() const { return fields_.flags; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "F", "Fields", "Flags"}; }

 private:
  std::shared_ptr<PDFFileSpecification> fileSpecification_;
  PDFActionFormFields fields_;
};

}  // namespace Core
