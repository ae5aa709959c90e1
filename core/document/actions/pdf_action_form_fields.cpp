/*
 * Turns the Fields and Flags of a form action into a list of references and names plus a bit set,
 * and back again. Load appends to the list without clearing it, so it expects a fresh object.
 */
#include "core/document/actions/pdf_action_form_fields.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

void PDFActionFormFields::Load(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  if (const PDFObject* value = dictionary.Get("Flags")) {
    if (const PDFObjectNumber* number = value->ToNumber(file)) flags = static_cast<std::int32_t>(number->AsInteger());
  }
  const PDFObject* entry = dictionary.Get("Fields");
  if (!entry) {
    // An empty list that excludes nothing: every field.
    flags |= kExclude;
    return;
  }
  const PDFObject* list = entry->Resolve(file);
  // Unlike a missing Fields, one that is present but no array leaves kExclude as Flags gave it.
  if (!list || list->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*list);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* element = array.Get(i);
    FieldReference field;
    if (element->GetType() == EPOT_Reference) {
      field.reference = std::make_shared<PDFObjectReference>(static_cast<const PDFObjectReference&>(*element));
    } else if (element->GetType() == EPOT_Literal) {
      field.fullName = static_cast<const PDFObjectLiteral&>(*element).GetUnicodeText();
      field.byName = true;
    } else {
      continue;
    }
    fields.push_back(std::move(field));
  }
}

void PDFActionFormFields::Write(PDFObjectDictionary& dictionary) const {
  if (!fields.empty()) {
    auto array = std::make_unique<PDFObjectArray>();
    for (const FieldReference& field : fields) {
      // The name wins when an entry carries both; an entry with neither is left out of the array.
      if (field.byName) {
        array->Add(std::make_unique<PDFObjectLiteral>(std::wstring_view(field.fullName)));
      } else if (field.reference) {
        array->Add(*field.reference);
      }
    }
    dictionary.Set("Fields", std::move(array));
  }
  // Flags 4 loaded without Fields is held as 5, so it is written as 5, still without Fields.
  if (flags != 0) dictionary.Set("Flags", std::make_unique<PDFObjectInt>(flags));
}

}  // namespace Core
