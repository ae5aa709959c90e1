#include "core/forms/script/document_level_scripts.h"

#include <set>
#include <stdexcept>

#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"

namespace JavaScript {
namespace {

std::wstring ScriptOfAction(const Core::PDFObjectDictionary& action, Core::PDFFile& file) {
  const Core::PDFObject* kind = action.Get("S");
  if (kind) kind = kind->Resolve(&file);
  if (!kind || kind->GetType() != Core::EPOT_Name || !static_cast<const Core::PDFObjectName&>(*kind).Is("JavaScript"))
    return {};
  const Core::PDFObject* entry = action.Get("JS");
  Core::PDFObject* js = entry ? const_cast<Core::PDFObject*>(entry)->Resolve(&file) : nullptr;
  if (!js) return {};
  if (js->GetType() == Core::EPOT_Literal || js->GetType() == Core::EPOT_HexString)
    return static_cast<const Core::PDFObjectString&>(*js).GetUnicodeText();
  if (js->GetType() != Core::EPOT_Stream) return {};
  try {
    return Core::DecodeTextString(static_cast<Core::PDFObjectStream&>(*js).GetData(&file));
  } catch (const std::runtime_error&) {
    return {};
  }
}

// The action and its Next chain (a dictionary or an array of them), each action once.
void CollectActionScripts(const Core::PDFObject* object, Core::PDFFile& file, std::set<const Core::PDFObject*>& seen,
                          std::vector<std::wstring>& scripts) {
  object = object ? object->Resolve(&file) : nullptr;
  if (!object || !seen.insert(object).second) return;
  if (object->GetType() == Core::EPOT_Array) {
    const auto& array = static_cast<const Core::PDFObjectArray&>(*object);
    for (std::size_t i = 0; i < array.Size(); ++i) CollectActionScripts(array.Get(i), file, seen, scripts);
    return;
  }
  if (object->GetType() != Core::EPOT_Dictionary) return;
  const auto& action = static_cast<const Core::PDFObjectDictionary&>(*object);
  if (std::wstring script = ScriptOfAction(action, file); !script.empty()) scripts.push_back(std::move(script));
  CollectActionScripts(action.Get("Next"), file, seen, scripts);
}

}  // namespace

std::vector<std::wstring> ReadDocumentLevelScripts(Core::Document& document) {
  std::vector<std::wstring> scripts;
  const std::shared_ptr<Core::CPDF_Root> root = document.GetRoot();
  if (!root) return scripts;
  Core::PDFFile& file = document.GetPDFFile();
  std::set<const Core::PDFObject*> seen;
  for (const auto& [name, value] : root->GetNameTrees().GetJavaScript().GetEntries())
    CollectActionScripts(value.get(), file, seen, scripts);
  return scripts;
}

}  // namespace JavaScript
