// kelo-script-host: the script process of a program (script_process.h). The program starts it with
// the channel as file descriptor 3 and asks it to open document contexts and run scripts in them;
// what a script asks of the program (its message box, the document's page count and information,
// its view, printing, mail) goes back over the channel as a call the program answers. The
// document's objects (its fields and layers) stay in the program: here a document context answers
// for them as one whose document is gone. It ends when the program closes the channel or ends.

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/document/document/document.h"
#include "core/forms/script/engine_control.h"
#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/script_app_host.h"
#include "core/forms/script/script_channel.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_process.h"

namespace {

using JavaScript::ScriptChannel;
using JavaScript::ScriptFrameReader;
using JavaScript::ScriptFrameWriter;
using JavaScript::ScriptHostCall;
using JavaScript::ScriptMessage;

constexpr int kChannelDescriptor = 3;

bool Dispatch(ScriptChannel& channel, std::string message);

// A call to the program and its reply. What the program asks meanwhile (a script that the call
// made it run) is done first; a program that has gone ends this process, which has nothing left
// to run scripts for.
ScriptFrameReader CallProgram(ScriptChannel& channel, ScriptFrameWriter& call) {
  if (!channel.Send(call)) _exit(0);
  for (;;) {
    std::string message;
    if (channel.Receive(message) != ScriptChannel::Status::kMessage) _exit(0);
    if (!message.empty() && static_cast<ScriptMessage>(message[0]) == ScriptMessage::kReply) {
      ScriptFrameReader reader(std::move(message));
      reader.Kind();
      return reader;
    }
    if (!Dispatch(channel, std::move(message))) _exit(1);
  }
}

ScriptFrameWriter NewCall(ScriptHostCall call) {
  ScriptFrameWriter writer(ScriptMessage::kCall);
  writer.PutByte(static_cast<std::uint8_t>(call));
  return writer;
}

class ProgramAppHost final : public JavaScript::ScriptAppHost {
 public:
  explicit ProgramAppHost(ScriptChannel& channel) : channel_(channel) {}
  int ShowButtons(const std::wstring& title, const std::wstring& message, const std::vector<int>& buttons) override {
    auto call = NewCall(ScriptHostCall::kShowButtons);
    call.PutText(title);
    call.PutText(message);
    call.PutNumber(static_cast<std::int64_t>(buttons.size()));
    for (int button : buttons) call.PutNumber(button);
    return static_cast<int>(CallProgram(channel_, call).Number());
  }
  void Beep(JavaScript::BeepKind kind) override {
    auto call = NewCall(ScriptHostCall::kBeep);
    call.PutNumber(static_cast<std::int64_t>(kind));
    CallProgram(channel_, call);
  }
  void RunCommand(int id) override {
    auto call = NewCall(ScriptHostCall::kRunCommand);
    call.PutNumber(id);
    CallProgram(channel_, call);
  }
  std::wstring GetText(const std::wstring& key) override {
    auto call = NewCall(ScriptHostCall::kGetText);
    call.PutText(key);
    return CallProgram(channel_, call).Text();
  }

 private:
  ScriptChannel& channel_;
};

std::optional<std::wstring> PresentText(ScriptFrameReader reply) {
  const bool present = reply.Byte() != 0;
  std::wstring text = reply.Text();
  return present ? std::optional<std::wstring>(std::move(text)) : std::nullopt;
}

class ProgramDocumentHost final : public JavaScript::ScriptDocumentHost {
 public:
  explicit ProgramDocumentHost(ScriptChannel& channel) : channel_(channel) {}
  Core::Document* GetDocument() override { return nullptr; }
  bool IsOpen() override { return true; }
  int GetPageCount() override {
    auto call = NewCall(ScriptHostCall::kGetPageCount);
    return static_cast<int>(CallProgram(channel_, call).Number());
  }
  std::optional<int> GetCurrentPage() override {
    auto call = NewCall(ScriptHostCall::kGetCurrentPage);
    auto reply = CallProgram(channel_, call);
    const bool present = reply.Byte() != 0;
    const auto page = static_cast<int>(reply.Number());
    return present ? std::optional<int>(page) : std::nullopt;
  }
  void GoToPage(int index) override {
    auto call = NewCall(ScriptHostCall::kGoToPage);
    call.PutNumber(index);
    CallProgram(channel_, call);
  }
  std::optional<float> GetZoom() override {
    auto call = NewCall(ScriptHostCall::kGetZoom);
    auto reply = CallProgram(channel_, call);
    const bool present = reply.Byte() != 0;
    const auto zoom = static_cast<float>(reply.Real());
    return present ? std::optional<float>(zoom) : std::nullopt;
  }
  void SetZoom(float percent) override {
    auto call = NewCall(ScriptHostCall::kSetZoom);
    call.PutReal(percent);
    CallProgram(channel_, call);
  }
  bool MayPrint() override {
    auto call = NewCall(ScriptHostCall::kMayPrint);
    return CallProgram(channel_, call).Byte() != 0;
  }
  void Print() override {
    auto call = NewCall(ScriptHostCall::kPrint);
    CallProgram(channel_, call);
  }
  void CloseWithPrompt() override {
    auto call = NewCall(ScriptHostCall::kCloseWithPrompt);
    CallProgram(channel_, call);
  }
  void Mail(const JavaScript::MailRequest& request) override {
    auto call = NewCall(ScriptHostCall::kMail);
    for (const auto* list : {&request.to, &request.cc, &request.bcc}) {
      call.PutNumber(static_cast<std::int64_t>(list->size()));
      for (const std::string& address : *list) call.PutBytes(address);
    }
    call.PutText(request.subject);
    call.PutText(request.message);
    CallProgram(channel_, call);
  }
  std::optional<std::filesystem::path> BrowseForFile() override {
    auto call = NewCall(ScriptHostCall::kBrowseForFile);
    auto reply = CallProgram(channel_, call);
    const bool present = reply.Byte() != 0;
    std::string path = reply.Bytes();
    return present ? std::optional<std::filesystem::path>(std::move(path)) : std::nullopt;
  }
  std::optional<std::wstring> GetInfoText(InfoEntry entry) override {
    auto call = NewCall(ScriptHostCall::kGetInfoText);
    call.PutNumber(static_cast<std::int64_t>(entry));
    return PresentText(CallProgram(channel_, call));
  }
  void SetInfoText(InfoEntry entry, const std::wstring& text) override {
    auto call = NewCall(ScriptHostCall::kSetInfoText);
    call.PutNumber(static_cast<std::int64_t>(entry));
    call.PutText(text);
    CallProgram(channel_, call);
  }
  std::optional<std::wstring> GetDocumentFileName() override {
    auto call = NewCall(ScriptHostCall::kGetFileName);
    return PresentText(CallProgram(channel_, call));
  }
  std::optional<double> GetFileSize() override {
    auto call = NewCall(ScriptHostCall::kGetFileSize);
    auto reply = CallProgram(channel_, call);
    const bool present = reply.Byte() != 0;
    const double size = reply.Real();
    return present ? std::optional<double>(size) : std::nullopt;
  }
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override { return nullptr; }
  void ShowInsertedPage(int) override {}

 private:
  ScriptChannel& channel_;
};

struct OpenContext {
  std::unique_ptr<ProgramDocumentHost> host;
  std::unique_ptr<JavaScript::EngineDocumentScripts> scripts;
};

// The test hooks: a script holding the text of the abort variable ends this process as V8 does
// when it gives up (a trap), one holding the hang variable's makes it stop answering; both before
// the script runs.
bool HoldsTestMark(const char* variable, const std::wstring& text) {
  const char* mark = std::getenv(variable);
  if (!mark || !*mark) return false;
  const std::string wanted(mark);
  return text.find(std::wstring(wanted.begin(), wanted.end())) != std::wstring::npos;
}

std::map<std::int64_t, OpenContext>& Contexts() {
  static std::map<std::int64_t, OpenContext> contexts;
  return contexts;
}

// Does what the program asks; false on a message out of turn.
bool Dispatch(ScriptChannel& channel, std::string message) {
  std::map<std::int64_t, OpenContext>& contexts = Contexts();
  ScriptFrameReader reader(std::move(message));
  const ScriptMessage kind = reader.Kind();
  const std::int64_t id = reader.Number();
  if (reader.Failed()) return false;
  if (kind == ScriptMessage::kOpenContext) {
    OpenContext& context = contexts[id];
    context.scripts.reset();
    context.host = std::make_unique<ProgramDocumentHost>(channel);
    context.scripts = std::make_unique<JavaScript::EngineDocumentScripts>(*context.host);
    ScriptFrameWriter opened(ScriptMessage::kResult);
    opened.PutByte(static_cast<std::uint8_t>(JavaScript::RunOutcome::kCompleted));
    opened.PutText({});
    opened.PutText({});
    opened.PutNumber(0);
    opened.PutNumber(0);
    return channel.Send(opened);
  }
  if (kind == ScriptMessage::kCloseContext) {
    contexts.erase(id);
    return true;
  }
  const auto found = contexts.find(id);
  if (kind == ScriptMessage::kBeginChain || kind == ScriptMessage::kEndChain) {
    if (found == contexts.end() || !found->second.scripts) return true;
    if (kind == ScriptMessage::kBeginChain)
      found->second.scripts->BeginChain();
    else
      found->second.scripts->EndChain();
    return true;
  }
  if (kind != ScriptMessage::kRun) return false;
  const std::wstring text = reader.Text();
  if (reader.Failed()) return false;
  if (HoldsTestMark(JavaScript::kScriptHostAbortVariable, text)) __builtin_trap();
  if (HoldsTestMark(JavaScript::kScriptHostHangVariable, text))
    for (;;) pause();
  JavaScript::ScriptResult result;
  result.outcome = JavaScript::RunOutcome::kStopped;
  if (found != contexts.end() && found->second.scripts) result = found->second.scripts->RunScript(text);
  ScriptFrameWriter answer(ScriptMessage::kResult);
  answer.PutByte(static_cast<std::uint8_t>(result.outcome));
  answer.PutText(result.text);
  answer.PutText(result.error.message);
  answer.PutNumber(result.error.line);
  answer.PutNumber(result.error.column);
  return channel.Send(answer);
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the program even when the channel is somehow held open elsewhere.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 0;
  std::signal(SIGPIPE, SIG_IGN);
  ScriptChannel channel(kChannelDescriptor);
  JavaScript::EngineLimits limits;
  if (argc == 3 && std::string(argv[1]) == JavaScript::kScriptHostBudgetOption) {
    const long milliseconds = std::strtol(argv[2], nullptr, 10);
    if (milliseconds > 0) limits.timeBudget = std::chrono::milliseconds(milliseconds);
  }
  if (!JavaScript::InitEngine(limits)) return 1;
  ProgramAppHost app(channel);
  JavaScript::SetScriptAppHost(&app);
  std::string message;
  while (channel.Receive(message) == ScriptChannel::Status::kMessage)
    if (!Dispatch(channel, std::move(message))) break;
  Contexts().clear();
  JavaScript::SetScriptAppHost(nullptr);
  JavaScript::ReleaseEngine();
  return 0;
}
