#include "core/document/actions/pdf_action_reset_form.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionResetForm::PDFActionResetForm(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kResetForm) {
  if (const PDFObjectDictionary* dictionary = GetLoadedDictionary()) fields_.Load(*dictionary, &file_);
}

void PDFActionResetForm::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  fields_.Write(dictionary);
}

}  // namespace Core
