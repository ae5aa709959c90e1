#include "core/objects/wrappers/cpdf_dictionary.h"

#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"

namespace Core {

CPDF_Dictionary::CPDF_Dictionary(const PDFObject* object, CoreErrorCode errorCode, std::string_view message) {
  const PDFObjectType type = object ? object->GetType() : EPOT_Null;
  if (type == EPOT_Dictionary) {
    dictionary_ = CloneAs(static_cast<const PDFObjectDictionary&>(*object));
  } else if (type == EPOT_Reference) {
    reference_ = CloneAs(static_cast<const PDFObjectReference&>(*object));
  } else {
    KELO_CORE_THROW(CDocument_Exception, errorCode, "Core::CPDF_Dictionary::CPDF_Dictionary", std::string(message));
  }
}

CPDF_Dictionary::CPDF_Dictionary(const PDFObjectReference& reference)
    : PDFObjectWrapper(std::make_unique<PDFObjectReference>(reference.GetNumber(), reference.GetGeneration())) {}

CPDF_Dictionary::CPDF_Dictionary(const CPDF_Dictionary& other)
    : PDFObjectWrapper(other), dictionary_(CloneAs(other.dictionary_)) {}

CPDF_Dictionary::CPDF_Dictionary(const CPDF_Dictionary* other) {
  if (other) *this = *other;
}

CPDF_Dictionary& CPDF_Dictionary::operator=(const CPDF_Dictionary& other) {
  if (this != &other) {
    PDFObjectWrapper::operator=(other);
    dictionary_ = CloneAs(other.dictionary_);
  }
  return *this;
}

PDFObjectDictionary* CPDF_Dictionary::Get_Dictionary(IObjectSource* file) {
  if (dictionary_) return dictionary_.get();
  if (!reference_) return nullptr;
  PDFObject* object = reference_->Resolve(file);
  if (!object || object->GetType() == EPOT_Null) return nullptr;
  if (object->GetType() != EPOT_Dictionary) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::CPDF_Dictionary::Get_Dictionary",
                    "Reference is not Dictionary");
  }
  return static_cast<PDFObjectDictionary*>(object);
}

std::shared_ptr<PDFObject> CPDF_Dictionary::Save() const {
  if (dictionary_) return dictionary_->Clone();
  if (reference_) return reference_->Clone();
  KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotSave, "Core::CPDF_Dictionary::Save",
                  "Can't save dictionary. Wrong format");
}

std::shared_ptr<PDFObjectReference> CPDF_Dictionary::MakeIndirect(IObjectStore& file) {
  if (!dictionary_) return reference_ ? CloneAs(*reference_) : nullptr;
  std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(std::move(dictionary_));
  reference_ = reference ? CloneAs(*reference) : nullptr;
  return reference;
}

}  // namespace Core
