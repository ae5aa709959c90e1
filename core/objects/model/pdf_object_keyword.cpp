#include "core/objects/model/pdf_object_keyword.h"

#include "core/objects/base/core_exception.h"

namespace Core {

void PDFObjectKeyword::Save(OutputBuffer&) {
  KELO_CORE_THROW(CCore_Exception, CoreError::NotOffered, "Core::PDFObjectKeyword::Save",
                  "Object keyword save is not implemented yet");
}

bool PDFObjectKeyword::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Keyword) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectKeyword::IsEqual",
                    "Object type isn't Keyword");
  }
  return static_cast<const PDFObjectKeyword*>(other)->code_ == code_;
}

}  // namespace Core
