#include "core/objects/wrappers/cpdf_array.h"

#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"

namespace Core {

CPDF_Array::CPDF_Array(const PDFObject* object, CoreErrorCode errorCode, std::string_view message) {
  const PDFObjectType type = object ? object->GetType() : EPOT_Null;
  if (type == EPOT_Array) {
    array_ = CloneAs(static_cast<const PDFObjectArray&>(*object));
  } else if (type == EPOT_Reference) {
    reference_ = CloneAs(static_cast<const PDFObjectReference&>(*object));
  } else {
    KELO_CORE_THROW(CDocument_Exception, errorCode, "Core::CPDF_Array::Init", std::string(message));
  }
}

CPDF_Array::CPDF_Array(const CPDF_Array& other) : PDFObjectWrapper(other), array_(CloneAs(other.array_)) {}

CPDF_Array& CPDF_Array::operator=(const CPDF_Array& other) {
  if (this != &other) {
    PDFObjectWrapper::operator=(other);
    array_ = CloneAs(other.array_);
  }
  return *this;
}

PDFObjectArray* CPDF_Array::Get_Array(IObjectSource* file) {
  if (array_) return array_.get();
  if (!reference_) return nullptr;
  PDFObject* object = reference_->Resolve(file);
  if (!object || object->GetType() == EPOT_Null) return nullptr;
  if (object->GetType() != EPOT_Array) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::CPDF_Array::Get_Array",
                    "Reference is not Array");
  }
  return static_cast<PDFObjectArray*>(object);
}

void CPDF_Array::SetArray(const PDFObjectArray& array) { array_ = CloneAs(array); }

std::shared_ptr<PDFObjectReference> CPDF_Array::MakeIndirect(IObjectStore& file) {
  if (!array_) return reference_ ? CloneAs(*reference_) : nullptr;
  std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(std::move(array_));
  reference_ = reference ? CloneAs(*reference) : nullptr;
  return reference;
}

}  // namespace Core
