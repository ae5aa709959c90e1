#pragma once
// The program's script process: document scripts run in kelo-script-host, a process of their own,
// so that a script that makes V8 give up (a fatal out-of-memory inside a built-in that takes no
// interrupt, or any other fatal error) ends that process and never the program with its other
// documents. One process serves the whole program; it starts with the first script and starts
// again with the first script after its death. A script that was running when it died, or that
// stayed silent past the watch bound (one and a half time budgets without a message), is stopped:
// its run answers as stopped and a line on the program's error stream names its document. Each
// document has a context there (its globals stay between its scripts); after a restart the
// document's next script runs in a new context.
//
// What a script asks of the program while it runs comes back as a call, answered on the calling
// thread through the document's host and the app host; the document's fields are known there by
// handles the program gives out per context. A field event goes there as a request, and what the
// program asks while answering a call (a calculation, a format) nests inside it. GUI thread only.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/forms/script/engine_control.h"
#include "core/forms/script/field_event.h"
#include "core/forms/script/script_channel.h"

namespace JavaScript {

class ScriptAppHost;
class ScriptDocumentHost;
class ScriptField;

inline constexpr char kScriptHostFileName[] = "kelo-script-host";
// Test hooks: a script whose text holds the first variable's value ends the script process as a
// fatal V8 error does, before it runs; one that holds the second's makes it stop answering, as a
// built-in that takes no interrupt does.
inline constexpr char kScriptHostAbortVariable[] = "KELO_SCRIPT_HOST_TEST_ABORT";
inline constexpr char kScriptHostHangVariable[] = "KELO_SCRIPT_HOST_TEST_HANG";
// The script process's argument that sets each run's time budget in milliseconds.
inline constexpr char kScriptHostBudgetOption[] = "--time-budget-ms";

class ScriptProcess {
 public:
  // The program's one script process.
  static ScriptProcess& Get();

  ScriptProcess() = default;
  ~ScriptProcess();
  ScriptProcess(const ScriptProcess&) = delete;
  ScriptProcess& operator=(const ScriptProcess&) = delete;

  // The script host program; by default kelo-script-host in the program's folder.
  void SetHostProgram(std::filesystem::path program) { program_ = std::move(program); }
  // The host of every script's app object (null: none); the host must outlive its use.
  void SetAppHost(ScriptAppHost* host) { appHost_ = host; }
  // The time budget the script process gives each run (the watch bound follows from it); a new
  // budget holds from the next start of the process.
  void SetTimeBudget(std::chrono::milliseconds budget) { budget_ = budget; }
  std::chrono::milliseconds GetTimeBudget() const { return budget_; }

  // A new document context's id; the context itself is made in the process with its first use.
  std::int64_t NewContext();
  void CloseContext(std::int64_t id);
  // The document-level scripts the context runs, each under its own caps, whenever it is opened
  // in a process: with its first request, and again in a new context after a restart.
  void SetDocumentLevelScripts(std::int64_t id, std::vector<std::wstring> scripts);
  // Opens the context now (starting the process); false when it cannot or the process died.
  bool Open(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document);
  void BeginChain(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document);
  void EndChain(std::int64_t id);
  // Runs the text in the context; `document` names it in the report of a stop.
  ScriptResult Run(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document, const std::wstring& text);

  // Raises the field event in the context, its script run there, and answers what the script
  // answered; none when the process cannot start or died under it (reported as for a script).
  // The field stays the program's: the script reaches it through calls.
  std::optional<FieldEventAnswer> RaiseEvent(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document,
                                             const FieldEventTarget& target, const FieldEvent& event,
                                             const std::wstring& script);
  // The same around actions the program runs: their scripts (run through Run) see the event.
  // `run` runs in any case; none when the event was not published or the process died meanwhile.
  std::optional<FieldEventAnswer> RaiseEvent(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document,
                                             const FieldEventTarget& target, const FieldEvent& event,
                                             const std::function<void()>& run);
  // What the context's calculateNow runs in the program (none: nothing).
  void SetCalculation(std::int64_t id, std::function<void()> calculation);

  // The running script process's id; 0 when none runs.
  pid_t ProcessId() const { return pid_; }
  // How many times the script process has ended under a script since the program started.
  int Deaths() const { return deaths_; }
  // The report of the last stop, as written to the error stream; empty before any.
  const std::string& LastReport() const { return lastReport_; }
  // Ends the script process (at the program's end; a later script starts it again).
  void Stop();

 private:
  bool EnsureRunning();
  enum class Opened { kReady, kNotSent, kDied };
  // Opens the context in the running process when it was made in an earlier one.
  Opened EnsureContext(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document);
  // Serves the calls of the running request of the context until its answer, a message of the
  // kind given; none when the process died.
  std::optional<ScriptFrameReader> Await(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document,
                                         ScriptMessage answer);
  std::optional<ScriptResult> AwaitResult(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document);
  std::optional<FieldEventAnswer> AwaitEventAnswer(std::int64_t id, ScriptDocumentHost& host,
                                                   const std::wstring& document);
  ScriptFrameWriter EventRequest(ScriptMessage kind, std::int64_t id, const FieldEventTarget& target,
                                 const FieldEvent& event);
  // The handle the script process knows the field by in the context (0: none), and back.
  std::int64_t FieldHandle(std::int64_t id, const std::shared_ptr<ScriptField>& field);
  std::shared_ptr<ScriptField> FieldOfHandle(std::int64_t id, std::int64_t handle) const;
  // Collects the ended (or killed) process and writes the report for the document.
  // `killedFor`: why it is killed; none when it ended by itself.
  void Died(const std::wstring& document, const std::optional<std::string>& killedFor);
  void Serve(ScriptFrameReader& call, std::int64_t id, ScriptDocumentHost& host);

  std::filesystem::path program_;
  ScriptAppHost* appHost_ = nullptr;
  std::chrono::milliseconds budget_ = EngineLimits{}.timeBudget;
  ScriptChannel channel_;
  pid_t pid_ = 0;
  // How many times the process has been started.
  std::uint64_t start_ = 0;
  struct ContextState {
    // Which start of the process the context was opened in (0: none yet).
    std::uint64_t openedIn = 0;
    std::vector<std::wstring> documentLevelScripts;
    std::function<void()> calculation;
    // The fields handed to the process, by handle and by key.
    std::map<std::int64_t, std::shared_ptr<ScriptField>> fields;
    std::map<std::uintptr_t, std::int64_t> handles;
  };
  std::map<std::int64_t, ContextState> contexts_;
  std::int64_t nextContext_ = 1;
  std::int64_t nextField_ = 1;
  int deaths_ = 0;
  std::string lastReport_;
};

}  // namespace JavaScript
