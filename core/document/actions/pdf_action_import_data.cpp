#include "core/document/actions/pdf_action_import_data.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionImportData::PDFActionImportData(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kImportData) {
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  if (const PDFObject* f = dictionary ? dictionary->Get("F") : nullptr) {
    fileSpecification_ = std::make_shared<PDFFileSpecification>();
    fileSpecification_->Load(f, &file_);
  }
}

void PDFActionImportData::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  if (fileSpecification_) dictionary.Set("F", *fileSpecification_->Save(file_));
}

}  // namespace Core
