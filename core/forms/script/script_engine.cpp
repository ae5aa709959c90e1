#include "core/forms/script/script_engine.h"

#include <algorithm>

#include <libplatform/libplatform.h>

#include <cstdint>
#include <mutex>
#include <optional>

#include "core/forms/script/app_object.h"
#include "core/forms/script/capped_allocator.h"
#include "core/forms/script/doc_object.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/event_object.h"
#include "core/forms/script/field_bindings.h"
#include "core/forms/script/field_object.h"
#include "core/forms/script/ocg_object.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/util_object.h"
#include "kelo_script_engine_resources.h"

namespace JavaScript {
namespace {

ScriptEngine* running = nullptr;

// The largest object the V8 heap holds: an array or a string of a gigabyte. V8 ends the process
// when one allocation does not fit under its limit, so the limit leaves room for one past the cap.
constexpr std::size_t kLargestObject = std::size_t{1} << 30;

// V8's code cache of the form-support script, kept for the engines that follow in the process.
std::vector<std::uint8_t>& FormSupportCodeCache() {
  static std::vector<std::uint8_t> bytes;
  return bytes;
}

// The platform lives for the rest of the process: V8 cannot be initialised a second time.
void StartPlatformOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    static v8::Platform* const platform = v8::platform::NewDefaultPlatform().release();
    // Documents get no WebAssembly: its memories are reserved by the engine itself, past the
    // array-buffer allocator and so past the cap.
    v8::V8::SetFlagsFromString("--no-expose-wasm");
    v8::V8::InitializePlatform(platform);
    v8::V8::Initialize();
  });
}

// What the engine says of the exception `tryCatch` caught: a message longer than the bound is
// not read (a script may throw a string of any size).
ScriptError ErrorOf(v8::Isolate* isolate, v8::Local<v8::Context> context, const v8::TryCatch& tryCatch) {
  ScriptError error;
  const v8::Local<v8::Message> message = tryCatch.Message();
  if (message.IsEmpty()) return error;
  if (auto text = ToWide(isolate, message->Get(), kScriptErrorLength)) error.message = std::move(*text);
  error.line = message->GetLineNumber(context).FromMaybe(0);
  const int column = message->GetStartColumn(context).FromMaybe(-1);
  error.column = column >= 0 ? column + 1 : 0;
  return error;
}

}  // namespace

ScriptEngine* ScriptEngine::Get() { return running; }

ScriptEngine::ScriptEngine(const EngineLimits& limits)
    : limits_(limits), allocator_(NewCappedAllocator(limits.heapBytes)) {
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator_.get();
  // The cap is kept after each collection (AfterCollection); V8's own limit lies beyond it.
  params.constraints.ConfigureDefaultsFromHeapSize(0, limits.heapBytes + kLargestObject);
  isolate_ = v8::Isolate::New(params);
  isolate_->AddNearHeapLimitCallback(&ScriptEngine::NearHeapLimit, this);
  isolate_->AddGCEpilogueCallback(&ScriptEngine::AfterCollection, this);
  // The room NearHeapLimit gives a stopped script is taken back once its garbage is collected.
  isolate_->AutomaticallyRestoreInitialHeapLimit(0.5);
  isolate_->Enter();
  watchdog_ = std::make_unique<ScriptWatchdog>(isolate_);
  fields_ = std::make_unique<FieldBindings>();
}

ScriptEngine::~ScriptEngine() {
  for (DocumentScriptContext* context : std::vector(contexts_)) context->Release();
  watchdog_.reset();
  fields_.reset();
  formSupport_.Reset();
  appTemplate_.Reset();
  utilTemplate_.Reset();
  fieldTemplate_.Reset();
  ocgTemplate_.Reset();
  docTemplate_.Reset();
  eventTemplate_.Reset();
  globalTemplate_.Reset();
  applicationContext_.Reset();
  isolate_->Exit();
  isolate_->Dispose();
}

void ScriptEngine::AddContext(DocumentScriptContext* context) { contexts_.push_back(context); }

void ScriptEngine::RemoveContext(DocumentScriptContext* context) { std::erase(contexts_, context); }

DocumentScriptContext* ScriptEngine::FindContext(v8::Local<v8::Context> context) const {
  for (DocumentScriptContext* known : contexts_)
    if (known->GetContext() == context) return known;
  return nullptr;
}

void ScriptEngine::BuildTemplates() {
  v8::HandleScope scope(isolate_);
  const auto global = v8::FunctionTemplate::New(isolate_);
  globalTemplate_.Reset(isolate_, global);
  const auto context = v8::Context::New(isolate_, nullptr, global->InstanceTemplate());
  applicationContext_.Reset(isolate_, context);
  v8::Context::Scope entered(context);
  eventTemplate_.Reset(isolate_, CreateEventTemplate(isolate_));
  // Values every document reaches through its global object's prototype chain.
  const auto shared = global->PrototypeTemplate();
  shared->Set(isolate_, "xfa_installed", v8::True(isolate_));
  shared->Set(isolate_, "xfa_version", v8::Integer::New(isolate_, 7));
  docTemplate_.Reset(isolate_, CreateDocTemplate(isolate_, global));
  fieldTemplate_.Reset(isolate_, CreateFieldTemplate(isolate_));
  ocgTemplate_.Reset(isolate_, BuildOCGScriptInterface(isolate_));
  appTemplate_.Reset(isolate_, CreateAppTemplate(isolate_));
  utilTemplate_.Reset(isolate_, CreateUtilTemplate(isolate_));
}

v8::Local<v8::Context> ScriptEngine::GetApplicationContext() const { return applicationContext_.Get(isolate_); }
v8::Local<v8::FunctionTemplate> ScriptEngine::GetGlobalTemplate() const { return globalTemplate_.Get(isolate_); }
v8::Local<v8::ObjectTemplate> ScriptEngine::GetDocInstanceTemplate() const {
  return docTemplate_.Get(isolate_)->InstanceTemplate();
}
v8::Local<v8::FunctionTemplate> ScriptEngine::GetEventTemplate() const { return eventTemplate_.Get(isolate_); }
v8::Local<v8::FunctionTemplate> ScriptEngine::GetFieldTemplate() const { return fieldTemplate_.Get(isolate_); }
v8::Local<v8::FunctionTemplate> ScriptEngine::GetOCGTemplate() const { return ocgTemplate_.Get(isolate_); }
v8::Local<v8::FunctionTemplate> ScriptEngine::GetAppTemplate() const { return appTemplate_.Get(isolate_); }
v8::Local<v8::FunctionTemplate> ScriptEngine::GetUtilTemplate() const { return utilTemplate_.Get(isolate_); }

std::size_t ScriptEngine::NearHeapLimit(void* data, std::size_t current, std::size_t initial) {
  auto* engine = static_cast<ScriptEngine*>(data);
  // The running script is stopped; the room given here lets it unwind instead of the process
  // ending. The stop takes effect at the script's next check, so the call may come again before:
  // V8 ends the process when a limit near which collections free nothing is not raised. Each call
  // gives a quarter of the limit more, up to twice the limit, which V8 restores once the heap is
  // back under half of it: memory a stopped script left reachable cannot let the heap grow run
  // after run.
  engine->isolate_->TerminateExecution();
  engine->stoppedByHeap_ = true;
  const std::size_t room = initial / 4;
  return std::max(current, std::min(current + room, 2 * initial));
}

void ScriptEngine::AfterCollection(v8::Isolate* isolate, v8::GCType, v8::GCCallbackFlags, void* data) {
  auto* engine = static_cast<ScriptEngine*>(data);
  if (engine->depth_ == 0 || engine->stoppedByHeap_) return;
  v8::HeapStatistics heap;
  isolate->GetHeapStatistics(&heap);
  // A run may grow the heap by the cap from the least it held during the run: what was there
  // when it began (garbage not yet collected, or what a stopped run left reachable) is not its
  // doing.
  const std::size_t used = heap.used_heap_size();
  engine->heapFloor_ = std::min(engine->heapFloor_, used);
  if (used - engine->heapFloor_ > engine->limits_.heapBytes) {
    isolate->TerminateExecution();
    engine->stoppedByHeap_ = true;
  }
}

void ScriptEngine::StopRun() {
  if (depth_ == 0) return;
  isolate_->TerminateExecution();
  stoppedByHeap_ = true;
}

ScriptEngine::Budget::Budget(ScriptEngine& engine) : engine_(engine) {
  if (engine_.depth_++ == 0) {
    engine_.stoppedByHeap_ = false;
    v8::HeapStatistics heap;
    engine_.isolate_->GetHeapStatistics(&heap);
    engine_.heapFloor_ = heap.used_heap_size();
    engine_.watchdog_->Arm(engine_.sharedLeft_.value_or(engine_.limits_.timeBudget));
  }
}

bool ScriptEngine::Budget::Stopped() {
  if (ended_) return stopped_;
  ended_ = true;
  if (--engine_.depth_ != 0) return false;
  if (engine_.sharedLeft_) engine_.sharedLeft_ = engine_.watchdog_->Left();
  stopped_ = engine_.watchdog_->Disarm() || engine_.stoppedByHeap_;
  // A termination asked for after the script ended must not stop the next one.
  engine_.isolate_->CancelTerminateExecution();
  return stopped_;
}

ScriptEngine::Budget::~Budget() { Stopped(); }

ScriptEngine::UserWait::UserWait(ScriptEngine& engine) : engine_(engine) { engine_.watchdog_->Pause(); }

ScriptEngine::UserWait::~UserWait() { engine_.watchdog_->Resume(); }

ScriptRun ScriptEngine::Run(const std::wstring& text) {
  v8::EscapableHandleScope scope(isolate_);
  const auto context = isolate_->GetCurrentContext();
  ScriptRun run;
  v8::TryCatch tryCatch(isolate_);
  v8::Local<v8::Script> script;
  if (!v8::Script::Compile(context, ToScriptString(isolate_, text)).ToLocal(&script)) {
    run.outcome = RunOutcome::kSyntaxError;
    run.error = ErrorOf(isolate_, context, tryCatch);
    run.value = scope.Escape(v8::Undefined(isolate_).As<v8::Value>());
    return run;
  }
  Budget budget(*this);
  v8::Local<v8::Value> value;
  const bool completed = script->Run(context).ToLocal(&value);
  const bool terminated = tryCatch.HasTerminated();
  const bool outermost = depth_ == 1;
  const bool stopped = budget.Stopped() || terminated;
  // Inside another run a stop goes on up to the outermost one.
  if (terminated && !outermost) tryCatch.ReThrow();
  if (completed && !stopped) {
    run.outcome = RunOutcome::kCompleted;
    run.value = scope.Escape(value);
  } else {
    run.outcome = stopped ? RunOutcome::kStopped : RunOutcome::kThrew;
    if (!stopped) run.error = ErrorOf(isolate_, context, tryCatch);
  }
  return run;
}

RunOutcome ScriptEngine::RunFormSupport() {
  v8::HandleScope scope(isolate_);
  const auto context = isolate_->GetCurrentContext();
  v8::TryCatch tryCatch(isolate_);
  bool makeCache = false;
  if (formSupport_.IsEmpty()) {
    const auto resource = ScriptModule::ModuleResources().Find(L"JavaScript", L"65000");
    if (!resource) return RunOutcome::kSyntaxError;
    v8::Local<v8::String> text;
    if (!v8::String::NewFromUtf8(isolate_, reinterpret_cast<const char*>(resource->data()), v8::NewStringType::kNormal,
                                 static_cast<int>(resource->size()))
             .ToLocal(&text))
      return RunOutcome::kSyntaxError;
    std::vector<std::uint8_t>& cache = FormSupportCodeCache();
    const bool useCache = !cache.empty();
    // The source owns the cached data it is given and only reads the bytes, which outlive it.
    v8::ScriptCompiler::Source source(
        text, v8::ScriptOrigin(isolate_, ToScriptString(isolate_, "form-support.js")),
        useCache ? new v8::ScriptCompiler::CachedData(cache.data(), static_cast<int>(cache.size())) : nullptr);
    v8::Local<v8::UnboundScript> compiled;
    if (!v8::ScriptCompiler::CompileUnboundScript(
             isolate_, &source,
             useCache ? v8::ScriptCompiler::kConsumeCodeCache : v8::ScriptCompiler::kNoCompileOptions)
             .ToLocal(&compiled))
      return RunOutcome::kSyntaxError;
    makeCache = !useCache || source.GetCachedData()->rejected;
    formSupport_.Reset(isolate_, compiled);
  }
  const auto compiled = formSupport_.Get(isolate_);
  Budget budget(*this);
  const bool completed = !compiled->BindToCurrentContext()->Run(context).IsEmpty();
  if (budget.Stopped() || tryCatch.HasTerminated()) return RunOutcome::kStopped;
  // Made after the first run, the cache holds the functions that run compiled as well.
  if (makeCache) {
    const std::unique_ptr<v8::ScriptCompiler::CachedData> made(v8::ScriptCompiler::CreateCodeCache(compiled));
    if (made) FormSupportCodeCache().assign(made->data, made->data + made->length);
  }
  return completed ? RunOutcome::kCompleted : RunOutcome::kThrew;
}

void ForgetScriptCodeCache() { FormSupportCodeCache().clear(); }

bool InitEngine(const EngineLimits& limits) {
  if (running) return false;
  StartPlatformOnce();
  running = new ScriptEngine(limits);
  running->BuildTemplates();
  return true;
}

bool IsEngineRunning() { return running != nullptr; }

void ReleaseEngine() {
  delete running;
  running = nullptr;
}

ScriptRun RunScript(const std::wstring& text) {
  if (!running || running->GetIsolate()->GetCurrentContext().IsEmpty()) return {};
  return running->Run(text);
}

v8::Local<v8::Object> FindHostObject(v8::Isolate* isolate, v8::Local<v8::Value> receiver) {
  v8::EscapableHandleScope scope(isolate);
  v8::Local<v8::Value> current = receiver;
  // The chain is short; the bound guards against a chain a script made very long.
  for (int step = 0; step < 64 && !current.IsEmpty() && current->IsObject(); ++step) {
    const auto object = current.As<v8::Object>();
    if (object->InternalFieldCount() > 0 && object->GetInternalField(0)->IsExternal()) return scope.Escape(object);
    current = object->GetPrototype();
  }
  return {};
}

}  // namespace JavaScript
