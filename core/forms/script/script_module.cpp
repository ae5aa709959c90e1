// The entry point of the engine's module (script_module.h).

#include "core/forms/script/script_module.h"

#include <type_traits>

#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/script_app_host.h"

namespace JavaScript {
namespace {

std::unique_ptr<DocumentScripts> OpenDocumentScripts(ScriptDocumentHost& host) {
  return std::make_unique<EngineDocumentScripts>(host);
}

}  // namespace

// C linkage: the program finds it by the name kScriptModuleEntry.
extern "C" __attribute__((visibility("default"))) const ScriptModuleTable* KeloScriptModuleTable() {
  static const ScriptModuleTable table{&InitEngine, &ReleaseEngine, &IsEngineRunning, &SetScriptAppHost,
                                       &OpenDocumentScripts};
  return &table;
}

static_assert(std::is_same_v<decltype(&KeloScriptModuleTable), ScriptModuleEntry>);

}  // namespace JavaScript
