#include "core/annots/optional_content/ocg.h"

#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

OCG::OCG(PDFFile& file, const PDFObject& object) : file_(file) {
  if (object.GetType() == EPOT_Reference) reference_ = CloneAs(static_cast<const PDFObjectReference&>(object));
  const PDFObject* resolved = object.Resolve(&file_);
  if (!resolved || resolved->GetType() != EPOT_Dictionary)
    throw CDocument_Exception(ObjectError::WrongKind, "Bad object type");
  LoadDictionary(static_cast<const PDFObjectDictionary&>(*resolved));
}

void OCG::LoadDictionary(const PDFObjectDictionary& dictionary) {
  if (const PDFObject* type = dictionary.Get("Type")) {
    if (type->GetType() != EPOT_Name)
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::OCG::LoadDictionary",
                      "OCG: Object type isn't name");
    if (!static_cast<const PDFObjectName&>(*type).Is("OCG"))
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongSort, "Core::OCG::LoadDictionary",
                      "OCG: Object value is not OCG");
  }
  if (const PDFObject* name = dictionary.Get("Name")) {
    const PDFObject* resolved = name->Resolve(&file_);
    if (resolved && (resolved->GetType() == EPOT_Literal || resolved->GetType() == EPOT_HexString))
      name_ = static_cast<const PDFObjectString&>(*resolved).GetUnicodeText();
  }
  LoadIntent(dictionary);
  if (const PDFObject* usage = dictionary.Get("Usage")) {
    if (usage->GetType() != EPOT_Dictionary && usage->GetType() != EPOT_Reference)
      KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCG::LoadDictionary",
                      "OCG: Object Usage isn't dictionary");
    const PDFObject* resolved = usage->Resolve(&file_);
    if (resolved && resolved->GetType() == EPOT_Dictionary)
      usage_ = CloneAs(static_cast<const PDFObjectDictionary&>(*resolved));
  }
  loaded_ = CloneAs(dictionary);
}

void OCG::LoadIntent(const PDFObjectDictionary& dictionary) {
  intent_.reset();
  const PDFObject* intent = dictionary.Get("Intent");
  if (!intent) return;
  const PDFObject* resolved = intent->Resolve(&file_);
  if (!resolved || resolved->GetType() == EPOT_Null) return;
  if (resolved->GetType() != EPOT_Name && resolved->GetType() != EPOT_Array)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCG::LoadIntent",
                    "OCG: Object intent isn't name or array");
  intent_ = resolved->Clone();
}

std::unique_ptr<PDFObjectDictionary> OCG::SaveDictionary() const {
  auto dictionary = loaded_ ? CloneAs(*loaded_) : std::make_unique<PDFObjectDictionary>();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("OCG"));
  dictionary->Set("Name", std::make_unique<PDFObjectLiteral>(std::wstring_view(name_)));
  dictionary->Detach("Intent");
  dictionary->Detach("Usage");
  if (intent_) dictionary->Set("Intent", intent_->Clone());
  if (usage_) dictionary->Set("Usage", usage_->Clone());
  return dictionary;
}

std::unique_ptr<PDFObjectReference> OCG::Save() {
  std::shared_ptr<PDFObject> dictionary = SaveDictionary();
  if (reference_) {
    file_.SetIndirectObject(std::move(dictionary), reference_->GetNumber());
  } else {
    reference_ = CloneAs(*file_.AddIndirectObject(std::move(dictionary)));
  }
  return CloneAs(*reference_);
}

}  // namespace Core
