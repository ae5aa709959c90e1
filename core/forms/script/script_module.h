#pragma once
// The script engine as a module of its own, libScriptEngine.so beside the program: the program
// opens it when a document first needs scripts, so that a run that meets none never maps V8 and
// the libraries it brings (tens of megabytes). The module exports one function, kScriptModuleEntry,
// answering the table of what the program calls; the table's functions are those of
// engine_control.h, script_app_host.h and engine_document_scripts.h. The module and the program
// come from one build: the table is passed as it is.

#include <memory>

#include "core/forms/script/engine_control.h"

namespace JavaScript {

class DocumentScripts;
class ScriptAppHost;
class ScriptDocumentHost;

struct ScriptModuleTable {
  bool (*initEngine)(const EngineLimits& limits) = nullptr;
  void (*releaseEngine)() = nullptr;
  bool (*isEngineRunning)() = nullptr;
  void (*setAppHost)(ScriptAppHost* host) = nullptr;
  // The scripts of a document, for the running engine; the host must outlive them.
  std::unique_ptr<DocumentScripts> (*openDocumentScripts)(ScriptDocumentHost& host) = nullptr;
};

inline constexpr char kScriptModuleFileName[] = "libScriptEngine.so";
inline constexpr char kScriptModuleEntry[] = "KeloScriptModuleTable";
using ScriptModuleEntry = const ScriptModuleTable* (*)();

}  // namespace JavaScript
