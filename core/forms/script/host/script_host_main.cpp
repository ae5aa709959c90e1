// kelo-script-host: the script process of a program (script_process.h). The program starts it with
// the channel as file descriptor 3 and asks it to open document contexts and run scripts in them;
// what a script asks of the program (its message box, the document's page count and information,
// its view, printing, mail, its layers and form fields) goes back over the channel as a call the
// program answers against the real document; the program raises field events here as requests.
// It ends when the program closes the channel or ends.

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
#include <vector>

#include "core/document/document/document.h"
#include "core/forms/script/engine_control.h"
#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/host/request_read_cache.h"
#include "core/forms/script/script_app_host.h"
#include "core/forms/script/script_channel.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_field.h"
#include "core/forms/script/script_process.h"

namespace {

using JavaScript::ScriptChannel;
using JavaScript::ScriptFrameReader;
using JavaScript::ScriptFrameWriter;
using JavaScript::ScriptHostCall;
using JavaScript::ScriptMessage;

constexpr int kChannelDescriptor = 3;

// Declared ahead because CallProgram and Dispatch recurse into each other: a call waiting for its
// reply may first have to serve a request, whose script may make calls of its own.
bool Dispatch(ScriptChannel& channel, std::string message);

// One cache serves all contexts, though the call bytes used as keys name no context. That works
// only because Dispatch empties it before and after each request, so two documents with a field of
// the same name never share an answer.
JavaScript::RequestReadCache& ReadCache() {
  static JavaScript::RequestReadCache cache;
  return cache;
}

// Takes the message by value, so that reading it leaves the cached copy whole, and steps over the
// kind byte, so that the caller's first read gets the payload.
ScriptFrameReader ReplyOf(std::string message) {
  ScriptFrameReader reader(std::move(message));
  reader.Kind();
  return reader;
}

// A call to the program and its reply. What the program asks meanwhile (a script that the call
// made it run) is done first; a program that has gone ends this process, which has nothing left
// to run scripts for. A read answered before in the same request is answered from there.
ScriptFrameReader CallProgram(ScriptChannel& channel, ScriptFrameWriter& call) {
  const std::string& bytes = call.Bytes();
  // Byte 0 is the message kind and byte 1 the host call, which is why the writers of calls put the
  // ScriptHostCall byte first. The size test keeps the index in range.
  const bool read = bytes.size() > 1 && JavaScript::RequestReadCache::IsRead(static_cast<ScriptHostCall>(bytes[1]));
  if (!read) {
    ReadCache().Forget();
  } else if (const std::string* kept = ReadCache().Find(bytes)) {
    return ReplyOf(*kept);
  }
  // _exit rather than a return: frames of the engine and of the running script may still be on the
  // stack, and neither they nor the static contexts are unwound or destroyed.
  if (!channel.Send(call)) _exit(0);
  // Replies carry no number, so matching rests on nesting. If a script's CalculateNow makes the
  // program raise an event here, Dispatch runs that event to its end and its own calls take their
  // own replies; the next kReply seen at this level then belongs to this call.
  for (;;) {
    std::string message;
    if (channel.Receive(message) != ScriptChannel::Status::kMessage) _exit(0);
    if (!message.empty() && static_cast<ScriptMessage>(message[0]) == ScriptMessage::kReply) {
      // What the program did for anything but a read may have changed what it answered before.
      if (read)
        ReadCache().Keep(bytes, message);
      else
        ReadCache().Forget();
      return ReplyOf(std::move(message));
    }
    // Whatever is not a reply must be a request. One that cannot be served leaves the two sides
    // out of step, so the process ends, with status 1 instead of the 0 used when the program has
    // gone.
    if (!Dispatch(channel, std::move(message))) _exit(1);
  }
}

// Also builds the cache key, so ProgramField::Get and KeepFoundProperties must both come through
// here: a different order or width of the parts would make the kept answers impossible to find.
ScriptFrameWriter FieldDatumCall(std::int64_t handle, JavaScript::FieldProperty property, std::uint32_t flag) {
  ScriptFrameWriter call(ScriptMessage::kCall);
  call.PutByte(static_cast<std::uint8_t>(ScriptHostCall::kGetFieldDatum));
  call.PutNumber(handle);
  call.PutByte(static_cast<std::uint8_t>(property));
  call.PutNumber(flag);
  return call;
}

ScriptFrameWriter FieldArrayCall(std::int64_t handle) {
  ScriptFrameWriter call(ScriptMessage::kCall);
  call.PutByte(static_cast<std::uint8_t>(ScriptHostCall::kGetFieldArray));
  call.PutNumber(handle);
  return call;
}

// Keeps what a kFindField reply carries of a field as the replies to reading it.
void KeepFoundProperties(ScriptFrameReader& reply, std::int64_t handle) {
  // The properties carry no tags, so the program has to write them in the order of this list.
  for (const JavaScript::FieldProperty property : JavaScript::kFoundFieldProperties) {
    const JavaScript::FieldDatum datum = JavaScript::ReadFieldDatum(reply);
    // Tested after the datum is read: a kid with handle 0 still has its properties in the reply,
    // and they must be passed over for the next kid's handle to be found.
    if (reply.Failed() || handle == 0) continue;
    ScriptFrameWriter answer(ScriptMessage::kReply);
    JavaScript::PutFieldDatum(answer, datum);
    // Kept under flag 0 only. A Get with another flag makes different bytes and goes to the
    // program.
    ReadCache().Keep(FieldDatumCall(handle, property, 0).Bytes(), answer.Bytes());
  }
}

// After the field's own properties come a kid count and, for each kid, its handle and properties.
// They are rearranged into the reply that GetArray would have got: kids 6 and 0 are kept as 2, 6,
// 0.
void KeepFoundField(ScriptFrameReader& reply, std::int64_t handle) {
  KeepFoundProperties(reply, handle);
  const std::int64_t count = reply.Number();
  // Past the limit, or with a broken count, no array is kept and GetArray asks the program itself.
  if (reply.Failed() || count < 0 || static_cast<std::uint64_t>(count) > JavaScript::kFoundFieldKids) return;
  ScriptFrameWriter array(ScriptMessage::kReply);
  array.PutNumber(count);
  for (std::int64_t n = 0; n < count; ++n) {
    const std::int64_t kid = reply.Number();
    KeepFoundProperties(reply, kid);
    // A reply cut short keeps no array, since a partial one would pass for the whole. Properties
    // kept before the cut were read complete and remain valid.
    if (reply.Failed()) return;
    array.PutNumber(kid);
  }
  ReadCache().Keep(FieldArrayCall(handle).Bytes(), array.Bytes());
}

ScriptFrameWriter NewCall(ScriptHostCall call) {
  ScriptFrameWriter writer(ScriptMessage::kCall);
  writer.PutByte(static_cast<std::uint8_t>(call));
  return writer;
}

// Every method waits for the program's reply, even when it has no result to give: the script goes
// on only after the command has been answered, and a reply left unread would be taken for the
// answer to the next call.
class ProgramAppHost final : public JavaScript::ScriptAppHost {
 public:
  explicit ProgramAppHost(ScriptChannel& channel) : channel_(channel) {}
  int ShowButtons(const std::wstring& title, const std::wstring& message, const std::vector<int>& buttons) override {
    auto call = NewCall(ScriptHostCall::kShowButtons);
    call.PutText(title);
    call.PutText(message);
    // The count goes ahead of the items so that the receiver knows where the list ends; the other
    // lists sent from here do the same.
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

// Number and generation together identify the layer; calls that carry more, such as a name or a
// state, add it after these two.
ScriptFrameWriter LayerCall(ScriptHostCall kind, JavaScript::ScriptDocumentHost::Layer layer) {
  auto call = NewCall(kind);
  call.PutNumber(layer.number);
  call.PutNumber(layer.generation);
  return call;
}

// The leading byte tells an absent text from an empty one: 1 with an empty text gives an empty
// string, 0 gives none.
std::optional<std::wstring> PresentText(ScriptFrameReader reply) {
  const bool present = reply.Byte() != 0;
  std::wstring text = reply.Text();
  return present ? std::optional<std::wstring>(std::move(text)) : std::nullopt;
}

using JavaScript::FieldDatum;
using JavaScript::FieldProperty;
using JavaScript::ScriptField;

// ProgramField's Get, Set and GetArray are defined after this class because they use its Channel
// and FieldOfHandle, which need the complete type.
class ProgramDocumentHost;

// A field of the program's document, known here by the handle the program gave it.
class ProgramField final : public ScriptField {
 public:
  ProgramField(ProgramDocumentHost& host, std::int64_t handle) : host_(host), handle_(handle) {}
  FieldDatum Get(FieldProperty property, std::uint32_t flag) override;
  void Set(FieldProperty property, const FieldDatum& value, std::uint32_t flag) override;
  std::vector<std::shared_ptr<ScriptField>> GetArray() override;
  // The handle is the field's identity here, so Key and SameAs agree without asking the program.
  std::uintptr_t Key() const override { return static_cast<std::uintptr_t>(handle_); }
  bool SameAs(const ScriptField& other) const override {
    const auto* field = dynamic_cast<const ProgramField*>(&other);
    return field && field->handle_ == handle_;
  }

 private:
  ProgramDocumentHost& host_;
  std::int64_t handle_;
};

class ProgramDocumentHost final : public JavaScript::ScriptDocumentHost {
 public:
  explicit ProgramDocumentHost(ScriptChannel& channel) : channel_(channel) {}
  ScriptChannel& Channel() { return channel_; }
  // One object per handle, so that a script's own properties on a field stay; null for 0.
  std::shared_ptr<ScriptField> FieldOfHandle(std::int64_t handle) {
    if (handle == 0) return nullptr;
    // The index operator adds an empty pointer for a handle not seen before, which is then filled.
    // Nothing removes entries, so a field object lasts at least as long as its host.
    std::shared_ptr<ScriptField>& field = fields_[handle];
    if (!field) field = std::make_shared<ProgramField>(*this, handle);
    return field;
  }
  // There are three answers: nullopt when there is no form or the reply is broken, a null pointer
  // when the form has no such field (handle 0), and otherwise the field's object.
  std::optional<std::shared_ptr<ScriptField>> FindField(const std::wstring& name) override {
    auto call = NewCall(ScriptHostCall::kFindField);
    call.PutText(name);
    auto reply = CallProgram(channel_, call);
    const bool form = reply.Byte() != 0;
    const std::int64_t handle = reply.Number();
    if (!form || reply.Failed()) return std::nullopt;
    // Spares round trips for the reads that tend to follow a lookup: until the cache is emptied,
    // they are answered from what this reply carried.
    if (handle != 0) KeepFoundField(reply, handle);
    return FieldOfHandle(handle);
  }
  std::size_t GetLongestFieldName() override {
    auto call = NewCall(ScriptHostCall::kGetLongestFieldName);
    const std::int64_t longest = CallProgram(channel_, call).Number();
    // A negative number must not reach the cast, where -1 would turn into the largest std::size_t.
    return longest > 0 ? static_cast<std::size_t>(longest) : 0;
  }
  std::optional<std::size_t> GetFieldCount() override {
    auto call = NewCall(ScriptHostCall::kGetFieldCount);
    auto reply = CallProgram(channel_, call);
    const bool form = reply.Byte() != 0;
    const std::int64_t count = reply.Number();
    // Zero is a valid count, a form without fields; nullopt stands for no form or a bad reply.
    if (!form || reply.Failed() || count < 0) return std::nullopt;
    return static_cast<std::size_t>(count);
  }
  std::optional<std::wstring> GetFieldName(std::uint64_t n) override {
    auto call = NewCall(ScriptHostCall::kGetFieldName);
    call.PutNumber(static_cast<std::int64_t>(n));
    return PresentText(CallProgram(channel_, call));
  }
  void ResetForm(const std::vector<std::wstring>& names, bool named) override {
    auto call = NewCall(ScriptHostCall::kResetForm);
    call.PutNumber(static_cast<std::int64_t>(names.size()));
    for (const std::wstring& name : names) call.PutText(name);
    call.PutByte(named ? 1 : 0);
    CallProgram(channel_, call);
  }
  void NewPage(std::optional<int> after) override {
    auto call = NewCall(ScriptHostCall::kNewPage);
    // The number is sent either way so that the layout stays fixed, and the byte before it
    // decides: page 0 goes out as 1, 0 and no page as 0, 0.
    call.PutByte(after ? 1 : 0);
    call.PutNumber(after.value_or(0));
    CallProgram(channel_, call);
  }
  void CalculateNow() override {
    auto call = NewCall(ScriptHostCall::kCalculateNow);
    CallProgram(channel_, call);
  }
  // The real document lives in the program's process. Code shared with the program has to cope
  // with null here, as FormScriptField::Set does.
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
    // Each list has its own count, in the fixed order to, cc, bcc: two, none and one address go
    // out as 2, a, b, 0, 1, c.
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
    // Read as bytes and not as text, because a Linux path need not be valid in any encoding and
    // must come through unchanged.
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
  std::vector<Layer> GetLayers() override {
    auto call = NewCall(ScriptHostCall::kGetLayers);
    auto reply = CallProgram(channel_, call);
    std::vector<Layer> layers;
    // Each layer takes 16 bytes of the reply: a count past them is cut there.
    for (std::int64_t count = reply.Number(); count > 0 && !reply.Failed(); --count) {
      Layer layer;
      layer.number = static_cast<std::int32_t>(reply.Number());
      layer.generation = static_cast<std::uint16_t>(reply.Number());
      // Tested again after both numbers, so that a layer cut off in the middle is dropped and not
      // returned half filled.
      if (!reply.Failed()) layers.push_back(layer);
    }
    return layers;
  }
  std::optional<std::wstring> GetLayerName(Layer layer) override {
    auto call = LayerCall(ScriptHostCall::kGetLayerName, layer);
    return PresentText(CallProgram(channel_, call));
  }
  void SetLayerName(Layer layer, const std::wstring& name) override {
    auto call = LayerCall(ScriptHostCall::kSetLayerName, layer);
    call.PutText(name);
    CallProgram(channel_, call);
  }
  std::optional<bool> GetLayerState(Layer layer) override {
    auto call = LayerCall(ScriptHostCall::kGetLayerState, layer);
    auto reply = CallProgram(channel_, call);
    const bool present = reply.Byte() != 0;
    const bool on = reply.Byte() != 0;
    // Without the Failed test, a reply ending after the first byte would pass for a real state.
    return present && !reply.Failed() ? std::optional<bool>(on) : std::nullopt;
  }
  void SetLayerState(Layer layer, bool on) override {
    auto call = LayerCall(ScriptHostCall::kSetLayerState, layer);
    call.PutByte(on ? 1 : 0);
    CallProgram(channel_, call);
  }
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override { return nullptr; }
  void ShowInsertedPage(int) override {}

 private:
  ScriptChannel& channel_;
  std::map<std::int64_t, std::shared_ptr<ScriptField>> fields_;
};

FieldDatum ProgramField::Get(FieldProperty property, std::uint32_t flag) {
  auto call = FieldDatumCall(handle_, property, flag);
  auto reply = CallProgram(host_.Channel(), call);
  return JavaScript::ReadFieldDatum(reply);
}

// Not a read, so CallProgram empties the cache and the next Get brings what the program really
// stored, which may differ from the value sent.
void ProgramField::Set(FieldProperty property, const FieldDatum& value, std::uint32_t flag) {
  auto call = NewCall(ScriptHostCall::kSetFieldDatum);
  call.PutNumber(handle_);
  call.PutByte(static_cast<std::uint8_t>(property));
  call.PutNumber(flag);
  JavaScript::PutFieldDatum(call, value);
  CallProgram(host_.Channel(), call);
}

std::vector<std::shared_ptr<ScriptField>> ProgramField::GetArray() {
  auto call = FieldArrayCall(handle_);
  auto reply = CallProgram(host_.Channel(), call);
  std::vector<std::shared_ptr<ScriptField>> array;
  // Each field takes 8 bytes of the reply: a count past them is cut there.
  for (std::int64_t count = reply.Number(); count > 0 && !reply.Failed(); --count) {
    const std::int64_t handle = reply.Number();
    // Handle 0 becomes a null entry, which keeps the positions of the kids after it.
    if (!reply.Failed()) array.push_back(host_.FieldOfHandle(handle));
  }
  return array;
}

// Members are destroyed in reverse order, so the scripts go before the host they refer to.
// Swapping the two declarations would leave the scripts with a dangling host while they are torn
// down.
struct OpenContext {
  std::unique_ptr<ProgramDocumentHost> host;
  std::unique_ptr<JavaScript::EngineDocumentScripts> scripts;
};

// The test hooks: a script holding the text of the abort variable ends this process as V8 does
// when it gives up (a trap), one holding the hang variable's makes it stop answering; both before
// the script runs.
bool HoldsTestMark(const char* variable, const std::wstring& text) {
  const char* mark = std::getenv(variable);
  // An empty mark has to be ruled out, since find would report it in every text.
  if (!mark || !*mark) return false;
  const std::string wanted(mark);
  // The mark is widened byte by byte, so one in plain ASCII is matched as it stands.
  return text.find(std::wstring(wanted.begin(), wanted.end())) != std::wstring::npos;
}

void EndLikeTheEngineForTests(const std::wstring& text) {
  if (HoldsTestMark(JavaScript::kScriptHostAbortVariable, text)) __builtin_trap();
  if (HoldsTestMark(JavaScript::kScriptHostHangVariable, text))
    for (;;) pause();
}

std::map<std::int64_t, OpenContext>& Contexts() {
  static std::map<std::int64_t, OpenContext> contexts;
  return contexts;
}

JavaScript::ScriptResult Completed() {
  JavaScript::ScriptResult result;
  result.outcome = JavaScript::RunOutcome::kCompleted;
  return result;
}

bool SendResult(ScriptChannel& channel, const JavaScript::ScriptResult& result) {
  // The error's fields are sent for every outcome, so the receiver can read the same layout each
  // time.
  ScriptFrameWriter answer(ScriptMessage::kResult);
  answer.PutByte(static_cast<std::uint8_t>(result.outcome));
  answer.PutText(result.text);
  answer.PutText(result.error.message);
  answer.PutNumber(result.error.line);
  answer.PutNumber(result.error.column);
  return channel.Send(answer);
}

// A field event in the context: its script run here (kRaiseEvent), or the event published while
// the program runs the actions (kBeginEvent, until kEndEvent), which run here as it asks.
bool RaiseEvent(ScriptChannel& channel, ScriptMessage kind, OpenContext* context, ScriptFrameReader& reader) {
  const std::int64_t handle = reader.Number();
  const JavaScript::FieldEvent event = JavaScript::ReadFieldEvent(reader);
  JavaScript::FieldEventTarget target;
  target.name = reader.Text();
  target.value = reader.Text();
  const std::wstring script = kind == ScriptMessage::kRaiseEvent ? reader.Text() : std::wstring();
  // Tested once, after all parts are read and before anything runs: a message cut short runs no
  // script.
  if (reader.Failed()) return false;
  JavaScript::FieldEventAnswer answer = JavaScript::UnansweredEvent(event, target.value);
  if (kind == ScriptMessage::kRaiseEvent) {
    EndLikeTheEngineForTests(script);
    // Remains the outcome when the context is not open; the program still gets an answer and does
    // not wait in vain.
    answer.outcome = JavaScript::RunOutcome::kStopped;
    if (context && context->scripts) {
      target.field = context->host->FieldOfHandle(handle);
      answer = context->scripts->RaiseFieldEvent(target, event, script);
    }
  } else {
    // The program waits for the event to be published, then sends the actions' scripts, then the
    // end: an event that could not be published answers the same way.
    bool ran = false;
    // Called by the engine while the event is published. The exchange for one script is
    // kBeginEvent in, kResult out, kRun in, kResult out, kEndEvent in, and then kEventAnswer out;
    // returning from here lets RaiseFieldEvent finish and gather the answer.
    const auto run = [&] {
      ran = true;
      if (!SendResult(channel, Completed())) _exit(0);
      for (;;) {
        std::string message;
        if (channel.Receive(message) != ScriptChannel::Status::kMessage) _exit(0);
        if (!message.empty() && static_cast<ScriptMessage>(message[0]) == ScriptMessage::kEndEvent) return;
        // The actions' scripts arrive as ordinary requests and run inside the published event,
        // because RaiseFieldEvent has not returned yet.
        if (!Dispatch(channel, std::move(message))) _exit(1);
      }
    };
    if (context && context->scripts) {
      target.field = context->host->FieldOfHandle(handle);
      answer = context->scripts->RaiseFieldEvent(target, event, run);
    }
    // Keeps the two sides in step: the program expects its kResult and will send kEndEvent even
    // when the context is not open or the engine never called run. The flag prevents a second
    // exchange.
    if (!ran) run();
  }
  ScriptFrameWriter reply(ScriptMessage::kEventAnswer);
  JavaScript::PutFieldEventAnswer(reply, answer);
  return channel.Send(reply);
}

// Does what the program asks; false on a message out of turn.
bool DispatchRequest(ScriptChannel& channel, std::string message) {
  std::map<std::int64_t, OpenContext>& contexts = Contexts();
  ScriptFrameReader reader(std::move(message));
  const ScriptMessage kind = reader.Kind();
  // Each request begins with its kind and a context number, whatever follows.
  const std::int64_t id = reader.Number();
  if (reader.Failed()) return false;
  if (kind == ScriptMessage::kOpenContext) {
    std::vector<std::wstring> documentLevel;
    for (std::int64_t count = reader.Number(); count > 0 && !reader.Failed(); --count) {
      std::wstring script = reader.Text();
      if (!reader.Failed()) documentLevel.push_back(std::move(script));
    }
    // Tested before the context is touched, so a broken request leaves one already open under this
    // number as it was.
    if (reader.Failed()) return false;
    // Entered before its scripts run, so that requests nested in their calls find it. The
    // reference survives other contexts being opened meanwhile, since std::map does not move its
    // elements.
    OpenContext& context = contexts[id];
    // When a number is opened again, the old scripts must go first: they refer to the host that
    // the next line destroys.
    context.scripts.reset();
    context.host = std::make_unique<ProgramDocumentHost>(channel);
    context.scripts = std::make_unique<JavaScript::EngineDocumentScripts>(*context.host);
    // One that fails leaves the others to run, as in the program's own engine.
    for (const std::wstring& script : documentLevel) {
      EndLikeTheEngineForTests(script);
      context.scripts->RunScript(script);
    }
    // Says that the context is open, not that its scripts succeeded; their results are dropped
    // above.
    return SendResult(channel, Completed());
  }
  if (kind == ScriptMessage::kCloseContext) {
    contexts.erase(id);
    // Closing a context and marking a chain send no answer, so the program must not wait for one.
    // An unknown number is ignored there, not treated as an error.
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
  if (kind == ScriptMessage::kRaiseEvent || kind == ScriptMessage::kBeginEvent)
    return RaiseEvent(channel, kind, found == contexts.end() ? nullptr : &found->second, reader);
  // This also catches a kReply that arrives when no call is waiting for one.
  if (kind != ScriptMessage::kRun) return false;
  const std::wstring text = reader.Text();
  if (reader.Failed()) return false;
  EndLikeTheEngineForTests(text);
  JavaScript::ScriptResult result;
  // The answer for a context that is not open: the text is not run, and the program still gets its
  // result.
  result.outcome = JavaScript::RunOutcome::kStopped;
  if (found != contexts.end() && found->second.scripts) result = found->second.scripts->RunScript(text);
  return SendResult(channel, result);
}

// Reads kept from before the request may have been changed by what the program did meanwhile;
// those of the request are forgotten with it.
bool Dispatch(ScriptChannel& channel, std::string message) {
  ReadCache().Forget();
  const bool done = DispatchRequest(channel, std::move(message));
  // A nested request thus also empties what the outer one had kept, which costs the outer script
  // no more than asking again.
  ReadCache().Forget();
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the program even when the channel is somehow held open elsewhere.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Covers the gap before prctl took effect: if the program had already ended, this process now
  // belongs to init and the death signal would never come.
  if (getppid() == 1) return 0;
  // Writing to a channel whose other end is closed then fails in Send, where it can be handled,
  // instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);
  ScriptChannel channel(kChannelDescriptor);
  JavaScript::EngineLimits limits;
  if (argc == 3 && std::string(argv[1]) == JavaScript::kScriptHostBudgetOption) {
    const long milliseconds = std::strtol(argv[2], nullptr, 10);
    // strtol gives 0 for text that is not a number, so "abc", "0" and "-5" all leave the default
    // budget in place.
    if (milliseconds > 0) limits.timeBudget = std::chrono::milliseconds(milliseconds);
  }
  if (!JavaScript::InitEngine(limits)) return 1;
  ProgramAppHost app(channel);
  JavaScript::SetScriptAppHost(&app);
  std::string message;
  while (channel.Receive(message) == ScriptChannel::Status::kMessage)
    if (!Dispatch(channel, std::move(message))) break;
  // The order matters: the contexts hold engine objects and must go before ReleaseEngine, while
  // the static map would otherwise outlive main. The app host is a local, so its pointer is
  // withdrawn before it goes out of scope.
  Contexts().clear();
  JavaScript::SetScriptAppHost(nullptr);
  JavaScript::ReleaseEngine();
  return 0;
}
