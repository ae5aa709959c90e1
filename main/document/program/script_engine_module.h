#pragma once
// The script engine in the program's own process: the module libScriptEngine.so in the program's
// folder (script_module.h), opened by EnsureEngine once enabled and kept for the rest of the
// process. The program enables it nowhere: its documents' scripts run in the script process
// (script_process.h), so V8 is never mapped into it. GUI thread only.
//
// Where the module cannot be opened (libnode missing, say), scripts do not run, as with an engine
// that is not running: the reason goes once to standard error and the diagnostic log.

#include <memory>

#include "core/forms/script/engine_control.h"

namespace JavaScript {
class DocumentScripts;
class ScriptAppHost;
class ScriptDocumentHost;
}  // namespace JavaScript

namespace Documents {

class ScriptEngineModule {
 public:
  // From now on EnsureEngine starts the engine with these limits (once; after ReleaseEngine, only
  // when enabled again). Opens nothing.
  static void EnableOnDemand(const JavaScript::EngineLimits& limits = {});
  // Whether the engine runs, started here (the module opened first) when enabled; false when not
  // enabled or when the module cannot be opened.
  static bool EnsureEngine();
  static bool IsEngineRunning();
  // Stops the engine when it runs and disables the start on demand; the module stays loaded.
  static void ReleaseEngine();
  // The app object's host, handed to the module now or when it is opened (null: none).
  static void SetAppHost(JavaScript::ScriptAppHost* host);
  // The scripts of a loaded document; the engine must be running (EnsureEngine).
  static std::unique_ptr<JavaScript::DocumentScripts> OpenDocumentScripts(JavaScript::ScriptDocumentHost& host);
  // Whether the module has been opened in this process.
  static bool IsLoaded();
};

}  // namespace Documents
