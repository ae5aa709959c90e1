#include "core/forms/fields/signature_form_field.h"

#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

SignatureFormField::SignatureFormField(FormField* parent, AcroForm& form) : FormField(parent, form) {
  SetKind(kSignature);
}

SignatureFormField::SignatureFormField(FormField* parent, std::wstring name, AcroForm& form)
    : FormField(parent, std::move(name), 0, form) {
  SetKind(kSignature);
}

const PDFObjectDictionary* SignatureFormField::GetSignatureValue() const {
  const PDFObjectReference* own = FindReference();
  if (!own) return nullptr;
  PDFFile& file = GetFile();
  const PDFObject* object = file.LoadObjByRef(*own);
  if (!object || object->GetType() != EPOT_Dictionary) return nullptr;
  const PDFObject* value = FieldEntries::Resolved(static_cast<const PDFObjectDictionary&>(*object), "V", &file);
  return value && value->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(value) : nullptr;
}

void SignatureFormField::WriteEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("FT", std::make_unique<PDFObjectName>("Sig"));
}

std::shared_ptr<WidgetAnnotation> SignatureFormField::NewWidget() {
  return std::make_shared<SignatureWidgetAnnotation>(GetForm().GetDocument().GetRepository().get());
}

std::shared_ptr<FormField> SignatureFormField::CreateKid(const PDFObjectDictionary& dictionary) {
  if (!IsFieldDictionary(dictionary)) return nullptr;
  return std::make_shared<SignatureFormField>(this, GetForm());
}

}  // namespace Core
