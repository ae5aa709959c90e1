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
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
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
  std::vector<char*> arguments{path.data(), option.data(), milliseconds.data(), nullptr};
  if (ready && posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return ready ? pid : 0;
}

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
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  pid_ = SpawnHost(program, ends[1], budget_);
  close(ends[1]);
  if (pid_ <= 0) {
    close(ends[0]);
    pid_ = 0;
    std::clog << program_invocation_short_name << ": scripts do not run: " << program.string()
              << " cannot be started\n";
    return false;
  }
  channel_.Reset(ends[0]);
  ++start_;
  return true;
}

ScriptProcess::Opened ScriptProcess::EnsureContext(std::int64_t id, ScriptDocumentHost& host,
                                                   const std::wstring& document) {
  std::uint64_t& openedIn = contexts_[id];
  if (openedIn == start_) return Opened::kReady;
  ScriptFrameWriter open(ScriptMessage::kOpenContext);
  open.PutNumber(id);
  if (!channel_.Send(open)) return Opened::kNotSent;
  // A new context runs the form-support script, which asks the program for texts.
  if (!Await(host, document)) return Opened::kDied;
  contexts_[id] = start_;
  return Opened::kReady;
}

std::int64_t ScriptProcess::NewContext() {
  const std::int64_t id = nextContext_++;
  contexts_[id] = 0;
  return id;
}

void ScriptProcess::CloseContext(std::int64_t id) {
  const auto found = contexts_.find(id);
  if (found == contexts_.end()) return;
  if (pid_ > 0 && found->second == start_) {
    ScriptFrameWriter close(ScriptMessage::kCloseContext);
    close.PutNumber(id);
    channel_.Send(close);
  }
  contexts_.erase(found);
}

void ScriptProcess::BeginChain(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document) {
  if (!EnsureRunning() || EnsureContext(id, host, document) != Opened::kReady) return;
  ScriptFrameWriter begin(ScriptMessage::kBeginChain);
  begin.PutNumber(id);
  channel_.Send(begin);
}

void ScriptProcess::EndChain(std::int64_t id) {
  // A chain begun in a process that has died since ended with it.
  const auto found = contexts_.find(id);
  if (pid_ <= 0 || found == contexts_.end() || found->second != start_) return;
  ScriptFrameWriter end(ScriptMessage::kEndChain);
  end.PutNumber(id);
  channel_.Send(end);
}

void ScriptProcess::Died(const std::wstring& document, const std::optional<std::string>& killedFor) {
  std::string how = killedFor.value_or("the script engine ended");
  if (pid_ > 0) {
    // A process that went wrong is killed; one whose channel closed has ended or is ending.
    if (killedFor) kill(pid_, SIGKILL);
    int status = 0;
    pid_t collected;
    while ((collected = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
    if (collected == pid_ && !killedFor) how += " (" + HowItEnded(status) + ")";
  }
  channel_.Close();
  pid_ = 0;
  ++deaths_;
  lastReport_ = "the script of \"" + Common::WideToUtf8(document) + "\" was stopped: " + how;
  std::clog << program_invocation_short_name << ": " << lastReport_ << '\n';
  Platform::DiagnosticLog::Process().Write("core/forms/script", lastReport_);
}

void ScriptProcess::Serve(ScriptFrameReader& call, ScriptDocumentHost& host) {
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
    case ScriptHostCall::kBrowseForFile: {
      const auto chosen = host.BrowseForFile();
      reply.PutByte(chosen ? 1 : 0);
      reply.PutBytes(chosen ? chosen->string() : std::string());
      break;
    }
  }
  channel_.Send(reply);
}

std::optional<ScriptResult> ScriptProcess::Await(ScriptDocumentHost& host, const std::wstring& document) {
  // The bound restarts with every call the script makes, so time spent answering (a message box
  // the user reads) does not count against it.
  const auto bound = GetTimeBudget() * 3 / 2;
  for (;;) {
    std::string message;
    const ScriptChannel::Status status = channel_.Receive(message, bound);
    if (status != ScriptChannel::Status::kMessage) {
      Died(document, status == ScriptChannel::Status::kTimedOut
                         ? std::optional<std::string>("it ran past its time budget without an answer")
                         : std::nullopt);
      return std::nullopt;
    }
    ScriptFrameReader reader(std::move(message));
    const ScriptMessage kind = reader.Kind();
    if (kind == ScriptMessage::kCall) {
      Serve(reader, host);
      continue;
    }
    ScriptResult result;
    result.outcome = static_cast<RunOutcome>(reader.Byte());
    result.text = reader.Text();
    result.error.message = reader.Text();
    result.error.line = static_cast<int>(reader.Number());
    result.error.column = static_cast<int>(reader.Number());
    if (kind != ScriptMessage::kResult || reader.Failed() || result.outcome > RunOutcome::kStopped) {
      Died(document, "the script engine answered out of turn");
      return std::nullopt;
    }
    return result;
  }
}

ScriptResult ScriptProcess::Run(std::int64_t id, ScriptDocumentHost& host, const std::wstring& document,
                                const std::wstring& text) {
  ScriptResult stopped;
  stopped.outcome = RunOutcome::kStopped;
  ScriptFrameWriter run(ScriptMessage::kRun);
  run.PutNumber(id);
  run.PutText(text);
  // A process found gone before the script was handed over is started again for it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureRunning()) return stopped;
    const Opened opened = EnsureContext(id, host, document);
    if (opened == Opened::kDied) return stopped;
    if (opened == Opened::kReady && channel_.Send(run)) return Await(host, document).value_or(stopped);
    Stop();
  }
  return stopped;
}

}  // namespace JavaScript
