#include "core/objects/model/pdf_object_reference.h"

#include "core/objects/base/output_buffer.h"

namespace Core {

void PDFObjectReference::Save(OutputBuffer& out) {
  if (!IsWritableNumber(number_)) {
    // No object can carry this number; null keeps the surrounding entry well formed.
    out.Write("null", 4);
    return;
  }
  out.WriteInteger(number_);
  out.PutChar(' ');
  out.WriteUnsigned(generation_);
  out.Write(" R", 2);
}

bool PDFObjectReference::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Reference) return false;
  const auto* reference = static_cast<const PDFObjectReference*>(other);
  return reference->generation_ == generation_ && reference->number_ == number_;
}

}  // namespace Core
