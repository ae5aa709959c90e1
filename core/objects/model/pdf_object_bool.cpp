#include "core/objects/model/pdf_object_bool.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

void PDFObjectBool::Save(OutputBuffer& out) {
  if (value_) {
    out.Write("true", 4);
  } else {
    out.Write("false", 5);
  }
}

bool PDFObjectBool::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Bool) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectBool::IsEqual",
                    "Object type isn't Bool");
  }
  return static_cast<const PDFObjectBool*>(other)->value_ == value_;
}

}  // namespace Core
