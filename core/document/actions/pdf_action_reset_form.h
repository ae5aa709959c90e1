#pragma once
// ResetForm: the fields to reset (or, with the exclude flag, to leave as they are).

#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_form_fields.h"

namespace Core {

class PDFActionResetForm : public PDFAction {
 public:
  PDFActionResetForm(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  const std::vector<FieldReference>& GetFields() const { return fields_.fields; }
  std::int32_t GetFlags() const { return fields_.flags; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "Fields", "Flags"}; }

 private:
  PDFActionFormFields fields_;
};

}  // namespace Core
