#pragma once
// A signature field (FT Sig). Its signature dictionary (V) is kept in the file as read and
// written back unchanged; the field itself has no value to set or reset.

#include "core/forms/fields/form_field.h"

namespace Core {

class SignatureFormField : public FormField {
 public:
  SignatureFormField(FormField* parent, AcroForm& form);
  SignatureFormField(FormField* parent, std::wstring name, AcroForm& form);

  // No signature dictionary in V.
  bool IsUnsigned() const { return GetSignatureValue() == nullptr; }

  // IWidgetFieldState.
  const PDFObjectDictionary* GetSignatureValue() const override;

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnedKeys() const override { return {"FT"}; }
  std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary) override;
  std::shared_ptr<WidgetAnnotation> NewWidget() override;
};

}  // namespace Core
