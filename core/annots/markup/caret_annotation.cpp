/*
 * Writes the Subtype name Caret, the only entry this class sets itself.
 */
#include "core/annots/markup/caret_annotation.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

void CaretAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>("Caret"));
}

}  // namespace Core
