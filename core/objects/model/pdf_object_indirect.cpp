#include "core/objects/model/pdf_object_indirect.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

void PDFObjectIndirect::Save(OutputBuffer& out) {
  if (!PDFObjectReference::IsWritableNumber(number_)) return;
  out.WriteInteger(number_);
  out.PutChar(' ');
  out.WriteUnsigned(generation_);
  out.Write(" obj\r\n", 6);
  if (value_) {
    value_->Save(out);
  } else {
    out.Write("null", 4);
  }
  out.Write("\r\nendobj\r\n", 10);
}

std::unique_ptr<PDFObject> PDFObjectIndirect::Clone() const {
  throw CCore_Exception(CoreError::NotOffered, "Indirect objects can not be cloned");
}

bool PDFObjectIndirect::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Indirect) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectIndirect::IsEqual",
                    "Object type isn't Indirect");
  }
  const auto* indirect = static_cast<const PDFObjectIndirect*>(other);
  if (indirect->generation_ != generation_ || indirect->number_ != number_) return false;
  if (!value_ || !indirect->value_) return value_ == indirect->value_;
  return value_->IsEqual(indirect->value_.get());
}

}  // namespace Core
