/*
 * Runs scripts in a child process over a socket pair and answers the calls they make on the
 * program. A request makes sure that the process runs and has the context open, sends its frame
 * and waits in Await, which serves calls until the expected answer arrives. start_ tells one
 * process from the next: a context whose openedIn differs must be opened again, and code that may
 * have been re-entered compares it to learn whether its process is still there. Stop ends the
 * process silently, while Died also records and reports the end.
 */
#include "core/forms/script/script_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <vector>

#include "common/text_conversion.h"
#include "core/forms/script/script_app_host.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_field.h"
#include "platform/diagnostic_log.h"
#include "platform/module_path.h"

extern char** environ;

namespace JavaScript {
namespace {

// The descriptor the script process reads its channel from.
constexpr int kHostChannel = 3;

// Starts the host with its end of the channel as descriptor 3 and nothing else past the standard
// streams; 0 when it cannot be started.
pid_t SpawnHost(const std::filesystem::path& program, int channel, std::chrono::milliseconds budget) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 0;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return 0;
  }
  // A spawned program inherits the signal mask and the ignored signals of its parent. The host
  // gets an empty mask and the default handling of SIGPIPE and SIGCHLD, whatever the program has
  // set for itself.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  // File actions run in the order they are added: the channel must become descriptor 3 before
  // everything from 4 up is closed, as its original number is normally among those. The first step
  // that fails ends the chain, and nothing is spawned.
  bool ready = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_adddup2(&actions, channel, kHostChannel) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&actions, kHostChannel + 1) == 0 &&
               posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
               posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  pid_t pid = 0;
  std::string path = program.string();
  std::string option = kScriptHostBudgetOption;
  std::string milliseconds = std::to_string(budget.count());
  // The argument list holds plain pointers into the three strings above, so these must live until
  // posix_spawn returns. The null at the end is what marks the end of the list.
  std::vector<char*> arguments{path.data(), option.data(), milliseconds.data(), nullptr};
  if (ready && posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return ready ? pid : 0;
}

// Words a waitpid status for the report. A process that crashed on a segmentation fault gives
// "ended by signal 11", one that returned 2 from main gives "ended with status 2".
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  return "ended";
}

ScriptFrameWriter Reply() { return ScriptFrameWriter(ScriptMessage::kReply); }

}  // namespace

ScriptProcess& ScriptProcess::Get() {
  static ScriptProcess process;
  return process;
}

ScriptProcess::~ScriptProcess() { Stop(); }

// Kills and collects the process, repeating the wait when a signal interrupts it, so that no
// zombie is left. Contexts keep their entries and their scripts: the next start raises start_, and
// they are opened again when they are next used.
void ScriptProcess::Stop() {
  channel_.Close();
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
  }
  pid_ = 0;
}

bool ScriptProcess::EnsureRunning() {
  if (pid_ > 0) {
    // A process that ended between scripts is collected and started again.
    // Collected here, or elsewhere (the wait answers that there is no such child).
    if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    channel_.Close();
    pid_ = 0;
  }
  std::filesystem::path program = program_;
  if (program.empty()) {
    const auto folder = Platform::ProgramFolder();
    if (!folder) return false;
    program = *folder / kScriptHostFileName;
  }
  int ends[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile. The host still gets its
  // end, because the duplicate made as descriptor 3 does not carry the flag.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  pid_ = SpawnHost(program, ends[1], budget_);
  // The program must not keep the host's end open: as long as a copy of it exists here, the death
  // of the process would not show as a closed channel.
  close(ends[1]);
  if (pid_ <= 0) {
    close(ends[0]);
    pid_ = 0;
    std::clog << program_invocation_short_name << ": scripts do not run: " << program.string()
              << " cannot be started\n";
    return false;
  }
  channel_.Reset(ends[0]);
  // Raised only after a successful start, so contexts opened in an earlier process stop matching
  // at this point.
  ++start_;
  return true;
}

ScriptProcess::Opened ScriptProcess::EnsureContext(std::int64_t id, ScriptDocumentHost& host,
                                                   const std::wstring& document) {
  // An id without an entry gets an empty one here, so the context is then opened without
  // document-level scripts.
  ContextState& state = contexts_[id];
  if (state.openedIn == start_) return Opened::kReady;
  ScriptFrameWriter open(ScriptMessage::kOpenContext);
  open.PutNumber(id);
  open.PutNumber(static_cast<std::int64_t>(state.documentLevelScripts.size()));
  for (const std::wstring& script : state.documentLevelScripts) open.PutText(script);
  // Nothing has run when the send fails, so the caller may start a new process and try again. Once
  // the frame is sent, scripts may already have acted on the program, and a death from then on is
  // reported as kDied, which is not retried.
  if (!channel_.Send(open)) return Opened::kNotSent;
  // A new context runs the form-support script, which asks the program for texts, and the
  // document-level scripts, which may ask it anything.
  if (!AwaitResult(id, host, document)) return Opened::kDied;
  // The entry is looked up again because a call served during the wait may have closed this
  // context, which would leave the reference above dangling. The outcome of the result is not
  // looked at: a context whose document-level script threw still counts as ready.
  if (const auto found = contexts_.find(id); found != contexts_.end()) found->second.openedIn = start_;
  return Opened::kReady;
}

// Ids are counted up and not given out again, so a late use of a closed context's id cannot reach
// a newer context. The process hears of the context only when it is first used.
std::int64_t ScriptProcess::NewContext() {
  const std::int64_t id = nextContext_++;
  contexts_[id] = ContextState{};
  return id;
}

void ScriptProcess::SetDocumentLevelScripts(std::int64_t id, std::vector<std::wstring> scripts) {
  // Nothing is sent from here. A context already open in the running process keeps the scripts it
  // was opened with, and the new list counts from its next opening.
  contexts_[id].documentLevelScripts = std::move(scripts);
}

bool ScriptProcess::Open(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document) {
  // The process may end between the check in EnsureRunning and the send. The first attempt then
  // comes back as kNotSent, Stop clears the remains, and the second attempt starts a fresh
  // process. If that fails too, the answer is false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureRunning()) return false;
    const Opened opened = EnsureContext(id, host, document);
    if (opened != Opened::kNotSent) return opened == Opened::kReady;
    Stop();
  }
  return false;
}

void ScriptProcess::CloseContext(std::int64_t id) {
  const auto found = contexts_.find(id);
  if (found == contexts_.end()) return;
  // Only a process that has this context open is told. The result of the send does not matter, as
  // a process that is gone has taken its contexts with it.
  if (pid_ > 0 && found->second.openedIn == start_) {
    ScriptFrameWriter close(ScriptMessage::kCloseContext);
    close.PutNumber(id);
    channel_.Send(close);
  }
  // This also lets go of the fields held for the context, so handles given out for it lead nowhere
  // from now on.
  contexts_.erase(found);
}

void ScriptProcess::BeginChain(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document) {
  // A failure is passed over without a report: the next Run or RaiseEvent goes through the same
  // steps and deals with it.
  if (!EnsureRunning() || EnsureContext(id, host, document) != Opened::kReady) return;
  ScriptFrameWriter begin(ScriptMessage::kBeginChain);
  begin.PutNumber(id);
  channel_.Send(begin);
}

void ScriptProcess::EndChain(std::int64_t id) {
  // A chain begun in a process that has died since ended with it.
  const auto found = contexts_.find(id);
  if (pid_ <= 0 || found == contexts_.end() || found->second.openedIn != start_) return;
  ScriptFrameWriter end(ScriptMessage::kEndChain);
  end.PutNumber(id);
  channel_.Send(end);
}

// With killedFor set, the process is still alive but no longer usable, and it is killed here.
// Without it, the channel failed and the process is taken to have ended by itself.
void ScriptProcess::Died(const std::wstring& document, const std::optional<std::string>& killedFor) {
  std::string how = killedFor.value_or("the script engine ended");
  if (pid_ > 0) {
    // A process that went wrong is killed; one whose channel closed has ended or is ending.
    if (killedFor) kill(pid_, SIGKILL);
    int status = 0;
    pid_t collected;
    while ((collected = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
    // The status is added only for an end of the process's own, giving for instance "the script
    // engine ended (ended by signal 11)"; after the kill above it would tell nothing new. If the
    // child was collected elsewhere, there is no status to word.
    if (collected == pid_ && !killedFor) how += " (" + HowItEnded(status) + ")";
  }
  channel_.Close();
  pid_ = 0;
  ++deaths_;
  lastReport_ = "the script of \"" + Common::WideToUtf8(document) + "\" was stopped: " + how;
  std::clog << program_invocation_short_name << ": " << lastReport_ << '\n';
  Platform::DiagnosticLog::Process().Write("core/forms/script", lastReport_);
}

// Gives the number that stands for a field in the frames, and the same number again for the same
// field. Handles belong to the context and not to the process, so they stay valid across a
// restart. 0 is the answer for a null field or a closed context.
std::int64_t ScriptProcess::FieldHandle(std::int64_t id, const std::shared_ptr<ScriptField>& field) {
  const auto found = contexts_.find(id);
  if (!field || found == contexts_.end()) return 0;
  ContextState& state = found->second;
  if (const auto known = state.handles.find(field->Key()); known != state.handles.end()) {
    const auto held = state.fields.find(known->second);
    if (held != state.fields.end() && held->second->SameAs(*field)) return known->second;
  }
  // A field made where a deleted one was gets a handle of its own.
  const std::int64_t handle = nextField_++;
  // The key now leads to the new handle, while the old handle keeps its own entry in fields. A
  // script still holding the old one therefore reaches the deleted field's object, not the field
  // that took its place.
  state.handles[field->Key()] = handle;
  state.fields[handle] = field;
  return handle;
}

std::shared_ptr<ScriptField> ScriptProcess::FieldOfHandle(std::int64_t id, std::int64_t handle) const {
  const auto found = contexts_.find(id);
  if (found == contexts_.end()) return nullptr;
  const auto field = found->second.fields.find(handle);
  return field == found->second.fields.end() ? nullptr : field->second;
}

void ScriptProcess::SetCalculation(std::int64_t id, std::function<void()> calculation) {
  contexts_[id].calculation = std::move(calculation);
}

// Answers one call of a running script. A reply is sent even when the case puts nothing into it or
// the kind is unknown. Optional answers such as the zoom go as a flag byte followed by the value
// or a filler, so their layout stays the same when there is no value.
void ScriptProcess::Serve(ScriptFrameReader& call, std::int64_t id, ScriptDocumentHost& host) {
  // A request made while answering (a calculation, a format) may end the process: nothing is
  // answered then, least of all to a process started since.
  const std::uint64_t start = start_;
  ScriptFrameWriter reply = Reply();
  const std::uint8_t kind = call.Byte();
  switch (static_cast<ScriptHostCall>(kind)) {
    case ScriptHostCall::kShowButtons: {
      const std::wstring title = call.Text();
      const std::wstring message = call.Text();
      std::vector<int> buttons;
      // A message box has a handful of buttons; a longer list is cut.
      for (std::int64_t count = call.Number(); count > 0 && buttons.size() < 8 && !call.Failed(); --count)
        buttons.push_back(static_cast<int>(call.Number()));
      // Without an application host the script is answered as if the user had pressed OK.
      reply.PutNumber(appHost_ ? appHost_->ShowButtons(title, message, buttons) : ScriptAppHost::kOk);
      break;
    }
    case ScriptHostCall::kBeep: {
      const auto kind = static_cast<BeepKind>(call.Number());
      if (appHost_ && kind >= BeepKind::kDefault && kind <= BeepKind::kInformation) appHost_->Beep(kind);
      break;
    }
    case ScriptHostCall::kRunCommand: {
      const auto id = static_cast<int>(call.Number());
      if (appHost_) appHost_->RunCommand(id);
      break;
    }
    case ScriptHostCall::kGetText: {
      const std::wstring key = call.Text();
      reply.PutText(appHost_ ? appHost_->GetText(key) : std::wstring());
      break;
    }
    case ScriptHostCall::kGetCurrentPage: {
      const auto page = host.GetCurrentPage();
      reply.PutByte(page ? 1 : 0);
      reply.PutNumber(page.value_or(0));
      break;
    }
    case ScriptHostCall::kGoToPage: host.GoToPage(static_cast<int>(call.Number())); break;
    case ScriptHostCall::kGetZoom: {
      const auto zoom = host.GetZoom();
      reply.PutByte(zoom ? 1 : 0);
      reply.PutReal(zoom.value_or(0));
      break;
    }
    case ScriptHostCall::kSetZoom: host.SetZoom(static_cast<float>(call.Real())); break;
    case ScriptHostCall::kMayPrint: reply.PutByte(host.MayPrint() ? 1 : 0); break;
    case ScriptHostCall::kPrint: host.Print(); break;
    case ScriptHostCall::kCloseWithPrompt: host.CloseWithPrompt(); break;
    case ScriptHostCall::kMail: {
      MailRequest request;
      // Each list comes with its count in front. A count larger than what the frame holds ends the
      // loop at the first failed read, and the check below then drops the whole mail, so it does
      // not go out to only some of its recipients.
      for (auto* list : {&request.to, &request.cc, &request.bcc})
        for (std::int64_t count = call.Number(); count > 0 && !call.Failed(); --count) list->push_back(call.Bytes());
      request.subject = call.Text();
      request.message = call.Text();
      if (!call.Failed()) host.Mail(request);
      break;
    }
    case ScriptHostCall::kGetPageCount: reply.PutNumber(host.GetPageCount()); break;
    case ScriptHostCall::kGetInfoText:
    case ScriptHostCall::kSetInfoText: {
      const auto entry = static_cast<ScriptDocumentHost::InfoEntry>(call.Number());
      // The number is cast before it is checked, so one outside the enum is caught here, before it
      // reaches the host. The reply then goes out empty.
      if (entry < ScriptDocumentHost::InfoEntry::kAuthor || entry > ScriptDocumentHost::InfoEntry::kCreationDate) break;
      if (static_cast<ScriptHostCall>(kind) == ScriptHostCall::kSetInfoText) {
        const std::wstring text = call.Text();
        if (!call.Failed()) host.SetInfoText(entry, text);
        break;
      }
      const auto text = host.GetInfoText(entry);
      reply.PutByte(text ? 1 : 0);
      reply.PutText(text.value_or(std::wstring()));
      break;
    }
    case ScriptHostCall::kGetFileName: {
      const auto name = host.GetDocumentFileName();
      reply.PutByte(name ? 1 : 0);
      reply.PutText(name.value_or(std::wstring()));
      break;
    }
    case ScriptHostCall::kGetFileSize: {
      const auto size = host.GetFileSize();
      reply.PutByte(size ? 1 : 0);
      reply.PutReal(size.value_or(0));
      break;
    }
    case ScriptHostCall::kGetLayers: {
      const auto layers = host.GetLayers();
      reply.PutNumber(static_cast<std::int64_t>(layers.size()));
      for (const ScriptDocumentHost::Layer& layer : layers) {
        reply.PutNumber(layer.number);
        reply.PutNumber(layer.generation);
      }
      break;
    }
    case ScriptHostCall::kGetLayerName:
    case ScriptHostCall::kSetLayerName:
    case ScriptHostCall::kGetLayerState:
    case ScriptHostCall::kSetLayerState: {
      ScriptDocumentHost::Layer layer;
      layer.number = static_cast<std::int32_t>(call.Number());
      layer.generation = static_cast<std::uint16_t>(call.Number());
      if (static_cast<ScriptHostCall>(kind) == ScriptHostCall::kGetLayerName) {
        const auto name = call.Failed() ? std::nullopt : host.GetLayerName(layer);
        reply.PutByte(name ? 1 : 0);
        reply.PutText(name.value_or(std::wstring()));
      } else if (static_cast<ScriptHostCall>(kind) == ScriptHostCall::kGetLayerState) {
        const auto state = call.Failed() ? std::nullopt : host.GetLayerState(layer);
        reply.PutByte(state ? 1 : 0);
        reply.PutByte(state.value_or(false) ? 1 : 0);
      } else if (static_cast<ScriptHostCall>(kind) == ScriptHostCall::kSetLayerName) {
        const std::wstring name = call.Text();
        if (!call.Failed()) host.SetLayerName(layer, name);
      } else {
        const bool on = call.Byte() != 0;
        if (!call.Failed()) host.SetLayerState(layer, on);
      }
      break;
    }
    case ScriptHostCall::kFindField: {
      const std::wstring name = call.Text();
      const auto field = call.Failed() ? std::nullopt : host.FindField(name);
      // The host's answer has two levels: flag 0 when it gives none, flag 1 with handle 0 when it
      // gives a null field. In both cases the reply ends after these two parts.
      reply.PutByte(field ? 1 : 0);
      reply.PutNumber(field ? FieldHandle(id, *field) : 0);
      if (!field || !*field) break;
      const auto putProperties = [&reply](ScriptField* of) {
        for (const FieldProperty property : kFoundFieldProperties)
          PutFieldDatum(reply, of ? of->Get(property) : FieldDatum());
      };
      putProperties(field->get());
      const auto kids = (*field)->GetArray();
      // Up to 64 kids are sent in full; 65 or more give the count -1 and nothing after it. Their
      // handles can still be had through kGetFieldArray, which sets no bound.
      reply.PutNumber(kids.size() <= kFoundFieldKids ? static_cast<std::int64_t>(kids.size()) : -1);
      if (kids.size() > kFoundFieldKids) break;
      for (const auto& kid : kids) {
        reply.PutNumber(FieldHandle(id, kid));
        putProperties(kid.get());
      }
      break;
    }
    case ScriptHostCall::kGetLongestFieldName:
      reply.PutNumber(static_cast<std::int64_t>(host.GetLongestFieldName()));
      break;
    case ScriptHostCall::kGetFieldDatum:
    case ScriptHostCall::kSetFieldDatum: {
      // The handle is looked up among this context's fields only, so a number that belongs to
      // another document finds nothing.
      const auto field = FieldOfHandle(id, call.Number());
      const std::uint8_t property = call.Byte();
      const auto flag = static_cast<std::uint32_t>(call.Number());
      // The property arrives as a bare byte and is cast only when it lies from kValue to kLast.
      // For any other byte, or for an unknown handle, a read answers none and a write does
      // nothing.
      const bool known = field && property >= static_cast<std::uint8_t>(FieldProperty::kValue) &&
                         property <= static_cast<std::uint8_t>(FieldProperty::kLast);
      if (static_cast<ScriptHostCall>(kind) == ScriptHostCall::kGetFieldDatum) {
        PutFieldDatum(reply,
                      known && !call.Failed() ? field->Get(static_cast<FieldProperty>(property), flag) : FieldDatum());
        break;
      }
      const FieldDatum value = ReadFieldDatum(call);
      if (known && !call.Failed()) field->Set(static_cast<FieldProperty>(property), value, flag);
      break;
    }
    case ScriptHostCall::kGetFieldArray: {
      const auto field = FieldOfHandle(id, call.Number());
      const auto kids = field ? field->GetArray() : std::vector<std::shared_ptr<ScriptField>>();
      reply.PutNumber(static_cast<std::int64_t>(kids.size()));
      for (const auto& kid : kids) reply.PutNumber(FieldHandle(id, kid));
      break;
    }
    case ScriptHostCall::kCalculateNow: {
      const auto found = contexts_.find(id);
      // A copy: the calculation may open or close contexts.
      const std::function<void()> calculation = found != contexts_.end() ? found->second.calculation : nullptr;
      if (calculation) calculation();
      break;
    }
    case ScriptHostCall::kGetFieldCount: {
      const auto count = host.GetFieldCount();
      reply.PutByte(count ? 1 : 0);
      reply.PutNumber(static_cast<std::int64_t>(count.value_or(0)));
      break;
    }
    case ScriptHostCall::kGetFieldName: {
      const std::int64_t n = call.Number();
      // The sign is tested before the cast: as an unsigned number, -1 would become
      // 18446744073709551615.
      const auto name = n < 0 || call.Failed() ? std::nullopt : host.GetFieldName(static_cast<std::uint64_t>(n));
      reply.PutByte(name ? 1 : 0);
      reply.PutText(name.value_or(std::wstring()));
      break;
    }
    case ScriptHostCall::kResetForm: {
      std::vector<std::wstring> names;
      for (std::int64_t count = call.Number(); count > 0 && !call.Failed(); --count) {
        std::wstring name = call.Text();
        if (!call.Failed()) names.push_back(std::move(name));
      }
      const bool named = call.Byte() != 0;
      if (!call.Failed()) host.ResetForm(names, named);
      break;
    }
    case ScriptHostCall::kNewPage: {
      const bool given = call.Byte() != 0;
      const auto after = static_cast<int>(call.Number());
      if (!call.Failed()) host.NewPage(given ? std::optional<int>(after) : std::nullopt);
      break;
    }
    case ScriptHostCall::kBrowseForFile: {
      const auto chosen = host.BrowseForFile();
      reply.PutByte(chosen ? 1 : 0);
      reply.PutBytes(chosen ? chosen->string() : std::string());
      break;
    }
  }
  // Both tests are needed: a process that died and was not replaced leaves start_ as it was and
  // pid_ at 0, while one that was replaced leaves pid_ positive and start_ changed.
  if (start_ == start && pid_ > 0) channel_.Send(reply);
}

// Waits for the frame of kind `answer` and serves the script's calls until it comes. The bound is
// half as long again as the time budget, 15 seconds for a budget of 10, which leaves the engine's
// own watchdog time to stop the script and answer first. It multiplies before it divides, since 3
// / 2 alone is 1 in integers.
std::optional<ScriptFrameReader> ScriptProcess::Await(std::int64_t id, ScriptDocumentHost& host,
                                                      const std::wstring& document, ScriptMessage answer) {
  // The bound restarts with every call the script makes, so time spent answering (a message box
  // the user reads) does not count against it.
  const auto bound = GetTimeBudget() * 3 / 2;
  const std::uint64_t start = start_;
  for (;;) {
    // A request made while answering a call may have ended the process: this one ended with it,
    // and was reported then.
    if (start_ != start || pid_ <= 0) return std::nullopt;
    std::string message;
    const ScriptChannel::Status status = channel_.Receive(message, bound);
    if (status != ScriptChannel::Status::kMessage) {
      // Only a timeout names a reason, which makes Died kill the process. Any other failure of the
      // channel is taken as the process's own end, and its exit status goes into the report.
      Died(document, status == ScriptChannel::Status::kTimedOut
                         ? std::optional<std::string>("it ran past its time budget without an answer")
                         : std::nullopt);
      return std::nullopt;
    }
    ScriptFrameReader reader(std::move(message));
    const ScriptMessage kind = reader.Kind();
    // Serve may lead to a nested request on the same channel, for example when a calculation
    // raises events. That request's own Await takes its answer, so answers are matched from the
    // innermost request outwards.
    if (kind == ScriptMessage::kCall) {
      Serve(reader, id, host);
      continue;
    }
    // Frames carry no number that ties an answer to its request; order alone matches them. After a
    // frame of the wrong kind the later ones could not be matched either, so the process is given
    // up.
    if (kind != answer) {
      Died(document, "the script engine answered out of turn");
      return std::nullopt;
    }
    return reader;
  }
}

std::optional<ScriptResult> ScriptProcess::AwaitResult(std::int64_t id, ScriptDocumentHost& host,
                                                       const std::wstring& document) {
  auto reader = Await(id, host, document, ScriptMessage::kResult);
  if (!reader) return std::nullopt;
  ScriptResult result;
  result.outcome = static_cast<RunOutcome>(reader->Byte());
  result.text = reader->Text();
  result.error.message = reader->Text();
  result.error.line = static_cast<int>(reader->Number());
  result.error.column = static_cast<int>(reader->Number());
  // The outcome was cast unchecked above, so its range is tested here, together with a frame cut
  // short. Unlike ReadFieldEventAnswer, which turns an unknown outcome into kStopped, this ends
  // the process.
  if (reader->Failed() || result.outcome > RunOutcome::kStopped) {
    Died(document, "the script engine answered out of turn");
    return std::nullopt;
  }
  return result;
}

std::optional<FieldEventAnswer> ScriptProcess::AwaitEventAnswer(std::int64_t id, ScriptDocumentHost& host,
                                                                const std::wstring& document) {
  auto reader = Await(id, host, document, ScriptMessage::kEventAnswer);
  if (!reader) return std::nullopt;
  const FieldEventAnswer answer = ReadFieldEventAnswer(*reader);
  if (reader->Failed()) {
    Died(document, "the script engine answered out of turn");
    return std::nullopt;
  }
  return answer;
}

// Builds the part that kRaiseEvent and kBeginEvent have in common; the former adds its script
// behind it. It must be called after EnsureContext or Open, because FieldHandle answers 0 for a
// context without an entry.
ScriptFrameWriter ScriptProcess::EventRequest(ScriptMessage kind, std::int64_t id, const FieldEventTarget& target,
                                              const FieldEvent& event) {
  ScriptFrameWriter request(kind);
  request.PutNumber(id);
  request.PutNumber(FieldHandle(id, target.field));
  PutFieldEvent(request, event);
  request.PutText(target.name);
  request.PutText(target.value);
  return request;
}

std::optional<FieldEventAnswer> ScriptProcess::RaiseEvent(std::int64_t id, ScriptDocumentHost& host,
                                                          const std::wstring& document, const FieldEventTarget& target,
                                                          const FieldEvent& event, const std::wstring& script) {
  // A process found gone before the event was handed over is started again for it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureRunning()) return std::nullopt;
    const Opened opened = EnsureContext(id, host, document);
    if (opened == Opened::kDied) return std::nullopt;
    if (opened == Opened::kReady) {
      ScriptFrameWriter raise = EventRequest(ScriptMessage::kRaiseEvent, id, target, event);
      raise.PutText(script);
      // Once the event is handed over there is no second attempt, even if the process dies on it:
      // the script may have changed the document already, and raising the event again would repeat
      // that.
      if (channel_.Send(raise)) return AwaitEventAnswer(id, host, document);
    }
    Stop();
  }
  return std::nullopt;
}

std::optional<FieldEventAnswer> ScriptProcess::RaiseEvent(std::int64_t id, ScriptDocumentHost& host,
                                                          const std::wstring& document, const FieldEventTarget& target,
                                                          const FieldEvent& event, const std::function<void()>& run) {
  bool published = false;
  if (Open(id, host, document)) {
    const ScriptFrameWriter begin = EventRequest(ScriptMessage::kBeginEvent, id, target, event);
    // Published means that the process has also confirmed the event. The outcome inside the result
    // is not looked at.
    published = channel_.Send(begin) && AwaitResult(id, host, document).has_value();
  }
  // Taken after the event is published, so a restart inside Open does not count as a loss, while
  // one during the actions does.
  const std::uint64_t start = start_;
  // The actions run even when the event could not be published; only the answer is missing then.
  if (run) run();
  // Not published, or the process ended under one of the actions: no answer.
  if (!published || start_ != start || pid_ <= 0) return std::nullopt;
  ScriptFrameWriter end(ScriptMessage::kEndEvent);
  end.PutNumber(id);
  // The event exists only in the process it was begun in, so a failed send cannot be made good by
  // a new start, as it can in Run, and counts as a death.
  if (!channel_.Send(end)) {
    Died(document, std::nullopt);
    return std::nullopt;
  }
  return AwaitEventAnswer(id, host, document);
}

ScriptResult ScriptProcess::Run(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document,
                                const std::wstring& text) {
  // The answer for each way of failing: no process could be started, it died on the way, or two
  // attempts could not hand the script over.
  ScriptResult stopped;
  stopped.outcome = RunOutcome::kStopped;
  // Built once for both attempts, since the context's id stays the same in a new process.
  ScriptFrameWriter run(ScriptMessage::kRun);
  run.PutNumber(id);
  run.PutText(text);
  // A process found gone before the script was handed over is started again for it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureRunning()) return stopped;
    const Opened opened = EnsureContext(id, host, document);
    if (opened == Opened::kDied) return stopped;
    // A context that could not be sent and a script that could not be sent both fall through to
    // Stop and a fresh start. After a successful send the result is final, so the text is not run
    // twice.
    if (opened == Opened::kReady && channel_.Send(run)) return AwaitResult(id, host, document).value_or(stopped);
    Stop();
  }
  return stopped;
}

}  // namespace JavaScript
