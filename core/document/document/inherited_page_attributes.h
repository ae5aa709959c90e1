#pragma once
// The attributes a page inherited in the document it was copied from, which complete it where
// neither its own dictionary nor its new node sets them.

#include <memory>

#include "common/math/rectangle.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

struct InheritedPageAttributes {
  // A reference in this document's file; may be null.
  std::shared_ptr<PDFObjectReference> resources;
  // Empty when unset.
  Math::Rectangle mediaBox;
  Math::Rectangle cropBox;
  // -1 when unset.
  int rotate = -1;
};

}  // namespace Core
