/*
 * Reads a pop-up's open flag on top of the base entries and writes the pop-up back as an object of
 * its own. Save rewrites that object only when it has to, and otherwise just hands out the
 * existing reference.
 */
#include "core/annots/markup/popup_annotation.h"

#include "core/annots/markup/dropped_from_file.h"
#include "core/annots/markup/rewritten_dictionary.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PopupAnnotation::PopupAnnotation(Repository* repository) : Annotation(repository, kPopup) {}

PopupAnnotation::PopupAnnotation(Repository* repository, const Math::Rectangle& rect) : Annotation(repository, kPopup) {
  SetRect(rect);
}

bool PopupAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!Annotation::Load(dictionary, reference)) return false;
  const PDFObject* open = dictionary.Get("Open");
  // The type check must come before the cast.
  open_ = open && open->GetType() == EPOT_Bool && static_cast<const PDFObjectBool&>(*open).GetValue();
  return true;
}

void PopupAnnotation::SetOpen(bool open) {
  open_ = open;
  SetModified(true);
}

std::unique_ptr<PDFObject> PopupAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* parent) {
  // Written when it has no reference yet, was changed, or IsDroppedFromFile says so.
  if (!GetReference() || IsModified() ||
      IsDroppedFromFile(*this, GetRepository() ? GetRepository()->GetPDFFile() : nullptr)) {
    std::shared_ptr<PDFObjectDictionary> dictionary =
        RewrittenDictionary(GetSourceDictionary(), *BuildDictionary(), {"Subtype", "Open", "Parent"});
    dictionary->Set("Subtype", std::make_unique<PDFObjectName>("Popup"));
    dictionary->Set("Open", std::make_unique<PDFObjectBool>(open_));
    if (parent) {
      dictionary->Set("Parent", *parent);
    } else {
      dictionary->Detach("Parent");
    }
    WriteObject(std::move(dictionary));
  }
  // From here on the reference is used without a check, so WriteObject must have left one on a new
  // pop-up.
  SetModified(false);
  if (array) array->Add(*GetReference());
  return GetReference()->Clone();
}

}  // namespace Core
