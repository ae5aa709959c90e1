#include "core/fonts/base/ext_gstate_text_entries.h"

#include "core/document/document/repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

ExtGStateTextEntries ExtGStateTextEntries::Read(const PDFObjectDictionary& dictionary, Repository* repository) {
  ExtGStateTextEntries entries;
  IObjectSource* file = repository ? repository->GetPDFFile() : nullptr;
  if (const PDFObject* value = dictionary.Get("Font")) {
    const PDFObject* resolved = value->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Array) {
      const auto& array = static_cast<const PDFObjectArray&>(*resolved);
      if (array.Size() >= 2) {
        std::shared_ptr<FontResource> font;
        if (repository) font = repository->GetResourceAs<FontResource>(ERK_Font, array.Get(0));
        CCore_Font reference(std::move(font), std::string());
        if (const PDFObjectNumber* size = array.Get(1)->ToNumber(file)) reference.SetSize(size->AsReal());
        entries.font = std::move(reference);
      }
    }
  }
  if (const PDFObject* value = dictionary.Get("TK")) {
    const PDFObject* resolved = value->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Bool) {
      entries.knockout = static_cast<const PDFObjectBool&>(*resolved).GetValue();
    }
  }
  return entries;
}

void ExtGStateTextEntries::ReleaseFont(Repository* repository) {
  if (repository && font && font->GetFont()) repository->ReleaseResource(font->GetFont());
}

void ApplyToTextState(const ExtGStateTextEntries& entries, TextState& state) {
  if (entries.font) state.font = *entries.font;
  if (entries.knockout) state.knockout = *entries.knockout;
}

}  // namespace Core
