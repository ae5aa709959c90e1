/*
 * Gathers script texts by loading each dictionary entry of the catalog's JavaScript name tree into
 * an action tree of its own and picking the JavaScript actions out of it. Entries are handled one
 * by one, so an entry that fails to load costs only its own scripts. A document without a catalog
 * root gives an empty list.
 */
#include "core/forms/script/document_level_scripts.h"

#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_error_codes.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace JavaScript {

std::vector<std::wstring> ReadDocumentLevelScripts(Core::Document& document) {
  std::vector<std::wstring> scripts;
  const std::shared_ptr<Core::CPDF_Root> root = document.GetRoot();
  if (!root) return scripts;
  Core::PDFFile& file = document.GetPDFFile();
  for (const auto& [name, value] : root->GetNameTrees().GetJavaScript().GetEntries()) {
    const Core::PDFObject* entry = value.get();
    const Core::PDFObject* action = entry ? entry->Resolve(&file) : nullptr;
    if (!action || action->GetType() != Core::EPOT_Dictionary) continue;
    // The action and its Next chain, read as every other action is; a broken chain gives nothing.
    try {
      Core::PDFActionTree tree(file, root.get());
      // The resolved object serves only the type check above: an indirect entry is handed on as
      // its reference, a direct one as the object itself.
      tree.Load(entry->GetType() == Core::EPOT_Reference
                    ? Core::CPDF_Dictionary(static_cast<const Core::PDFObjectReference&>(*entry))
                    : Core::CPDF_Dictionary(entry, Core::NavigationError::Outline, "JavaScript"));
      for (const auto& each : tree.GetActions())
        if (each && each->GetKind() == Core::PDFAction::kJavaScript)
          if (const auto& script = static_cast<const Core::PDFActionJavaScript&>(*each).GetScript(); !script.empty())
            scripts.push_back(script);
    } catch (const Core::CCore_Exception&) {}
  }
  return scripts;
}

}  // namespace JavaScript
