/*
 * Opens the script module at most once and passes engine calls through its function table.
 * EnableOnDemand only stores limits; EnsureEngine opens the module and starts the engine with
 * them, after which OpenDocumentScripts can be used. The methods share one ModuleState, whose
 * table stays null until the module has been opened.
 */
#include "main/document/program/script_engine_module.h"

#include <iostream>
#include <optional>
#include <string>

#include "core/forms/script/document_scripts.h"
#include "core/forms/script/script_module.h"
#include "platform/diagnostic_log.h"
#include "platform/module_path.h"
#include "platform/shared_library.h"

namespace Documents {
namespace {

struct ModuleState {
  // Holding a value is itself the sign that starting on demand is enabled.
  std::optional<JavaScript::EngineLimits> onDemand;
  JavaScript::ScriptAppHost* appHost = nullptr;
  // Null until the module is opened; then never closed: V8 keeps threads of its own.
  const JavaScript::ScriptModuleTable* table = nullptr;
  // Set before the first attempt, so a failure is neither retried nor reported a second time.
  bool tried = false;
};

ModuleState& State() {
  // Created at the first call, so it does not depend on the order in which other statics are
  // initialized. No lock guards it.
  static ModuleState state;
  return state;
}

void ReportUnloadable(const std::string& reason) {
  const std::string message = std::string("scripts do not run: ") + reason;
  std::clog << "kelo-pdf-5: " << message << '\n';
  Platform::DiagnosticLog::Process().Write("main/document", message);
}

// The module's table; null when it cannot be opened (tried once).
const JavaScript::ScriptModuleTable* Module() {
  ModuleState& state = State();
  if (state.table || state.tried) return state.table;
  state.tried = true;
  const auto folder = Platform::ProgramFolder();
  if (!folder) {
    ReportUnloadable("the program's folder is unknown");
    return nullptr;
  }
  const auto path = *folder / JavaScript::kScriptModuleFileName;
  // Left loaded to the process's end.
  auto* library = new Platform::SharedLibrary;
  if (!library->Load(path)) {
    ReportUnloadable(library->Error());
    delete library;
    return nullptr;
  }
  const auto entry = reinterpret_cast<JavaScript::ScriptModuleEntry>(library->Symbol(JavaScript::kScriptModuleEntry));
  const JavaScript::ScriptModuleTable* table = entry ? entry() : nullptr;
  if (!table) {
    ReportUnloadable(path.string() + " has no " + JavaScript::kScriptModuleEntry);
    delete library;
    return nullptr;
  }
  // A host set before the module was opened exists only in the state until now; it is passed on
  // before the table becomes visible to the other methods.
  table->setAppHost(state.appHost);
  state.table = table;
  return table;
}

}  // namespace

void ScriptEngineModule::EnableOnDemand(const JavaScript::EngineLimits& limits) { State().onDemand = limits; }

bool ScriptEngineModule::EnsureEngine() {
  // A running engine keeps the limits it was started with; limits enabled later count only at the
  // next start.
  if (IsEngineRunning()) return true;
  if (!State().onDemand) return false;
  const JavaScript::ScriptModuleTable* table = Module();
  return table && table->initEngine(*State().onDemand);
}

bool ScriptEngineModule::IsEngineRunning() { return State().table && State().table->isEngineRunning(); }

void ScriptEngineModule::ReleaseEngine() {
  // Without limits EnsureEngine refuses to start until EnableOnDemand is called again. The table
  // is kept, so that later start uses the module already opened.
  State().onDemand.reset();
  if (State().table) State().table->releaseEngine();
}

void ScriptEngineModule::SetAppHost(JavaScript::ScriptAppHost* host) {
  State().appHost = host;
  if (State().table) State().table->setAppHost(host);
}

std::unique_ptr<JavaScript::DocumentScripts> ScriptEngineModule::OpenDocumentScripts(
    JavaScript::ScriptDocumentHost& host) {
  // A running engine also implies a non-null table, which the next line relies on.
  if (!IsEngineRunning()) return nullptr;
  return State().table->openDocumentScripts(host);
}

bool ScriptEngineModule::IsLoaded() { return State().table != nullptr; }

}  // namespace Documents
