#include "core/document/actions/pdf_action_submit_form.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionSubmitForm::PDFActionSubmitForm(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kSubmitForm) {
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  if (!dictionary) return;
  fields_.Load(*dictionary, &file_);
  if (const PDFObject* f = dictionary->Get("F")) {
    fileSpecification_ = std::make_shared<PDFFileSpecification>();
    fileSpecification_->Load(f, &file_);
  }
}

void PDFActionSubmitForm::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  if (fileSpecification_) dictionary.Set("F", *fileSpecification_->Save(file_));
  fields_.Write(dictionary);
}

}  // namespace Core
