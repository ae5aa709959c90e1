#include "core/objects/model/pdf_object_number.h"

#include <cmath>
#include <limits>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

void PDFObjectInt::Save(OutputBuffer& out) { out.WriteInteger(value_); }

bool PDFObjectInt::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Int) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectInt::IsEqual", "Object type isn't Int");
  }
  return static_cast<const PDFObjectInt*>(other)->value_ == value_;
}

void PDFObjectReal::Save(OutputBuffer& out) {
  if (asRead_) {
    out.WriteDecimal(*asRead_);
  } else {
    out.WriteReal(value_);
  }
}

bool PDFObjectReal::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Real) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectReal::IsEqual",
                    "Object type isn't Real");
  }
  return static_cast<const PDFObjectReal*>(other)->value_ == value_;
}

std::int64_t PDFObjectReal::AsInteger() const {
  // A plain conversion is undefined outside the 64-bit range; hostile files carry such values.
  if (std::isnan(value_)) return 0;
  if (value_ >= 9223372036854775808.0f) return std::numeric_limits<std::int64_t>::max();
  if (value_ < -9223372036854775808.0f) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value_);
}

}  // namespace Core
