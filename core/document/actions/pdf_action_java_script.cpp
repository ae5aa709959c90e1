#include "core/document/actions/pdf_action_java_script.h"

#include <stdexcept>

#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"

namespace Core {

PDFActionJavaScript::PDFActionJavaScript(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kJavaScript) {
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  const PDFObject* entry = dictionary ? dictionary->Get("JS") : nullptr;
  if (!entry) return;
  PDFObject* js = const_cast<PDFObject*>(entry)->Resolve(&file_);
  if (!js) return;
  // A hexadecimal string is a string like any other: reading it as empty would lose the script
  // at the next save.
  if (js->GetType() == EPOT_Literal || js->GetType() == EPOT_HexString) {
    script_ = static_cast<const PDFObjectString&>(*js).GetUnicodeText();
  } else if (js->GetType() == EPOT_Stream) {
    try {
      script_ = DecodeTextString(static_cast<PDFObjectStream&>(*js).GetData(&file_));
    } catch (const std::runtime_error&) {
      script_.clear();
    }
  }
}

PDFActionJavaScript::PDFActionJavaScript(IObjectStore& file, CPDF_Root* catalog, std::wstring script)
    : PDFAction(file, catalog, nullptr, kJavaScript), script_(std::move(script)) {}

void PDFActionJavaScript::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  dictionary.Set("JS", std::make_unique<PDFObjectLiteral>(std::wstring_view(script_)));
}

}  // namespace Core
