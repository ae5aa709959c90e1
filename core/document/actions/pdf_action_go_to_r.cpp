#include "core/document/actions/pdf_action_go_to_r.h"

#include "common/text_conversion.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionGoToR::PDFActionGoToR(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kGoToR) {
  constexpr const char* kFunction = "Core::PDFActionGoToR::PDFActionGoToR";
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  const PDFObject* d = dictionary ? dictionary->Get("D") : nullptr;
  if (!d) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing, kFunction,
                    "Required Action.D (GoToR Action)");
  }
  destination_ = ReadDestination(*d);
  const PDFObject* f = GetResolved("F");
  if (!f) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing, kFunction,
                    "Required Action.F (GoToR Action)");
  }
  // A plain string names the file as well as a dictionary does; dropping it would lose the target.
  if (f->GetType() == EPOT_Dictionary || f->GetType() == EPOT_Literal || f->GetType() == EPOT_HexString) {
    fileSpecification_ = std::make_shared<PDFFileSpecification>();
    fileSpecification_->Load(f, &file_);
  }
}

PDFActionGoToR::PDFActionGoToR(IObjectStore& file, CPDF_Root* catalog, CPDF_Destination destination,
                               const std::string& fileName)
    : PDFAction(file, catalog, nullptr, kGoToR),
      destination_(std::make_shared<CPDF_Destination>(std::move(destination))),
      fileSpecification_(std::make_shared<PDFFileSpecification>(0, Common::AnsiToWide(fileName))) {}

void PDFActionGoToR::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  if (destination_) dictionary.Set("D", destination_->ToArray());
  if (fileSpecification_) dictionary.Set("F", *fileSpecification_->Save(file_));
}

}  // namespace Core
