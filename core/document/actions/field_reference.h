#pragma once
// One entry of a form action's Fields list: a field given by its dictionary's reference, or by
// its full name.

#include <memory>
#include <string>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

struct FieldReference {
  std::shared_ptr<PDFObjectReference> reference;
  std::wstring fullName;
  bool byName = false;
};

}  // namespace Core
