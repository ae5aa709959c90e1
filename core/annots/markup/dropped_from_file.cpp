/*
 * Picks out annotations whose object has gone from the file and flags their appearance forms for
 * writing.
 */
#include "core/annots/markup/dropped_from_file.h"

#include <memory>

#include "core/annots/annotations/annotation.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/file/pdf_file.h"

namespace Core {

bool IsDroppedFromFile(const Annotation& annotation, PDFFile* file) {
  return annotation.GetReference() && file && !file->HasObject(*annotation.GetReference());
}

void MarkAppearancesChanged(Annotation& annotation) {
  AppearanceDictionary& appearances = annotation.GetAppearanceDictionary();
  // Pointers, so the three maps are walked in place rather than copied.
  for (const AppearanceDictionary::StateMap* map :
       {&appearances.GetNormalMap(), &appearances.GetRolloverMap(), &appearances.GetDownMap()}) {
    for (const auto& [state, element] : *map) {
      // A state without an element, or with an XObject that is not a form, casts to null and is
      // skipped.
      if (auto form = std::dynamic_pointer_cast<XObjectForm>(element ? element->GetXObject() : nullptr))
        form->MarkChanged();
    }
  }
}

}  // namespace Core
