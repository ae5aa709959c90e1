#include "core/objects/model/pdf_object_null.h"

#include "core/objects/base/output_buffer.h"

namespace Core {

void PDFObjectNull::Save(OutputBuffer& out) { out.Write("null", 4); }

bool PDFObjectNull::IsEqual(const PDFObject* other) const { return other && other->GetType() == EPOT_Null; }

}  // namespace Core
