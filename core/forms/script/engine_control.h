#pragma once
// Starting and stopping the process's script engine, its limits and what a run comes to, for the
// code that never sees V8 itself (script_engine.h is the engine's own view). The program never
// starts it: its script process (kelo-script-host) does.

#include <chrono>
#include <cstddef>
#include <string>

namespace JavaScript {

struct EngineLimits {
  std::chrono::milliseconds timeBudget = std::chrono::seconds(5);
  // The V8 heap and, apart from it, the memory of array buffers, each.
  std::size_t heapBytes = std::size_t{256} << 20;
  // The most elements a guarded built-in may put in the one list it makes (the parts of a split,
  // the matches of a global expression); 0: V8's longest array. Texts up to this length are
  // handed to the built-in unlooked at.
  std::size_t longestList = 0;
};

enum class RunOutcome { kCompleted, kSyntaxError, kThrew, kStopped };

// What the engine says of a script that did not compile or threw: its message ("Uncaught
// TypeError: ...", at most kScriptErrorLength characters) and the line and column it points at.
struct ScriptError {
  std::wstring message;
  int line = 0;
  int column = 0;
};
inline constexpr std::size_t kScriptErrorLength = 4096;

struct ScriptResult {
  RunOutcome outcome = RunOutcome::kThrew;
  // The completion value as text ("undefined" after a syntax error; empty after a throw or a stop).
  std::wstring text;
  ScriptError error;
};

// Starts the engine (the V8 platform once per process, a new isolate each time) on the calling
// thread, which becomes the only one that runs scripts; false when it is running already.
bool InitEngine(const EngineLimits& limits = {});
// Drops the templates, the document contexts (a context object still alive then answers as one
// whose engine is not running) and the isolate.
void ReleaseEngine();
bool IsEngineRunning();
// Drops the process's code cache of the form-support script, so that the next engine compiles it
// from its text (for measuring what the cache saves).
void ForgetScriptCodeCache();

}  // namespace JavaScript
