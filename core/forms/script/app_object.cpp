/*
 * Gives document scripts their view of the application: V8 callbacks read the script's arguments,
 * ask the registered host to act and hand back plain numbers or strings. Alert, Beep, ExecMenuItem
 * and GetString reach the host through one shared pointer fetched at each call, so a host set or
 * cleared later takes effect without rebuilding the template. A menu name passes through a fixed
 * list before the host is asked to run its command. The texts for GetString are kept in the
 * engine, and names without behaviour are registered as stubs from three lists.
 */
#include "core/forms/script/app_object.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "core/forms/script/script_app_host.h"
#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/stub_members.h"

namespace JavaScript {
namespace {

using Call = v8::FunctionCallbackInfo<v8::Value>;

// Borrowed and unsynchronised: set and read it on one thread. While it is null, alert, beep and
// execMenuItem return without acting and the script gets undefined.
ScriptAppHost* appHost = nullptr;

// Message box answers as scripts know them.
constexpr int kAnswerOk = 1, kAnswerCancel = 2, kAnswerNo = 3, kAnswerYes = 4;

// (message, icon, button type, title): answers the button pressed.
void Alert(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptAppHost* host = GetScriptAppHost();
  if (!host) return;
  v8::Isolate* isolate = info.GetIsolate();
  const auto context = isolate->GetCurrentContext();
  // OK alone serves a missing type, type 0, a number outside 1 to 3 and a value whose conversion
  // throws, because FromMaybe(0) then takes the default case.
  std::vector<int> buttons{ScriptAppHost::kOk};
  if (info.Length() >= 3) {
    switch (info[2]->Int32Value(context).FromMaybe(0)) {
      case 1: buttons = {ScriptAppHost::kOk, ScriptAppHost::kCancel}; break;
      case 2: buttons = {ScriptAppHost::kYes, ScriptAppHost::kNo}; break;
      case 3: buttons = {ScriptAppHost::kYes, ScriptAppHost::kNo, ScriptAppHost::kCancel}; break;
      default: break;
    }
  }
  const std::wstring message = ToWide(isolate, info[0]);
  const std::wstring title = info.Length() >= 4 && !info[3]->IsUndefined() ? ToWide(isolate, info[3]) : L"JavaScript ";
  // Host ids become the numbers scripts compare with: type 2 offers Yes and No, and a press of No
  // answers 3. An id outside these four sets nothing, which the script sees as undefined.
  switch (host->ShowButtons(title, message, buttons)) {
    case ScriptAppHost::kOk: info.GetReturnValue().Set(kAnswerOk); break;
    case ScriptAppHost::kCancel: info.GetReturnValue().Set(kAnswerCancel); break;
    case ScriptAppHost::kNo: info.GetReturnValue().Set(kAnswerNo); break;
    case ScriptAppHost::kYes: info.GetReturnValue().Set(kAnswerYes); break;
    default: break;
  }
}

// Without a type the default sound; 0 to 3 error, warning, question, information; else nothing.
void Beep(const Call& info) {
  ScriptAppHost* host = GetScriptAppHost();
  if (!host) return;
  if (info.Length() == 0) {
    host->Beep(BeepKind::kDefault);
    return;
  }
  // The position is the script's type number, so the order must stay. Text that is no number
  // converts to 0, so beep("x") gives the error sound, while beep(4) and a value whose conversion
  // throws (-1) fail the bounds test and stay silent.
  const BeepKind kinds[] = {BeepKind::kError, BeepKind::kWarning, BeepKind::kQuestion, BeepKind::kInformation};
  const int type = info[0]->Int32Value(info.GetIsolate()->GetCurrentContext()).FromMaybe(-1);
  if (type >= 0 && type < static_cast<int>(std::size(kinds))) host->Beep(kinds[type]);
}

// The name goes from script value to ASCII text to an id from MenuItemCommand and then to
// RunCommand. A step that fails ends the call silently, and success returns nothing either, so a
// script cannot tell the two apart.
void ExecMenuItem(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptAppHost* host = GetScriptAppHost();
  if (!host || info.Length() == 0) return;
  const std::wstring name = ToWide(info.GetIsolate(), info[0]);
  // Menu item names are ASCII; any other character makes a name no row has.
  std::string narrow;
  for (const wchar_t c : name) {
    // Refused, not skipped or cut: U+0146 cast to a char would be 0x46, 'F', and a foreign name
    // could then match a row. The test against 0 also catches negative values where wchar_t is
    // signed.
    if (c <= 0 || c > 0x7F) return;
    narrow.push_back(static_cast<char>(c));
  }
  if (const auto id = MenuItemCommand(narrow)) host->RunCommand(*id);
}

// The table is built once per engine from the host's texts; a key not in it answers "".
void GetString(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  v8::Isolate* isolate = info.GetIsolate();
  // Set first, so that the early return below and an unknown key both answer a string instead of
  // undefined.
  info.GetReturnValue().Set(v8::String::Empty(isolate));
  ScriptEngine* engine = ScriptEngine::Get();
  if (info.Length() < 2 || !engine) return;
  auto& table = engine->GetStringTable();
  if (!table) {
    table.emplace();
    ScriptAppHost* host = GetScriptAppHost();
    // Without a host each of these texts is stored empty and stays so, because a built table is
    // kept: register the host before a script first calls getString.
    const auto text = [&](const wchar_t* key) { return host ? host->GetText(key) : std::wstring(); };
    for (const wchar_t* key : {L"IDS_GREATER_THAN", L"IDS_GT_AND_LT", L"IDS_LESS_THAN", L"IDS_INVALID_MONTH",
                               L"IDS_INVALID_DATE", L"IDS_INVALID_VALUE", L"IDS_AM", L"IDS_PM", L"IDS_MONTH_INFO"})
      (*table)[key] = text(key);
    (*table)[L"IDS_INVALID_DATE2"] = (*table)[L"IDS_INVALID_DATE"];
    (*table)[L"IDS_STARTUP_CONSOLE_MSG"] = L"Startup console msg";
  }
  // Looked up with find rather than operator[], so that keys invented by a script add no entries
  // to the table.
  const auto found = table->find(ToWide(isolate, info[1]));
  if (found != table->end()) info.GetReturnValue().Set(ToScriptString(isolate, found->second));
}

// The viewer getters answer constants and need neither host nor engine, so they work before either
// exists.
void GetViewerType(v8::Local<v8::String>, const v8::PropertyCallbackInfo<v8::Value>& info) {
  info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), "Exchange-Pro"));
}
void GetViewerVariation(v8::Local<v8::String>, const v8::PropertyCallbackInfo<v8::Value>& info) {
  info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), "Full"));
}
void GetViewerVersion(v8::Local<v8::String>, const v8::PropertyCallbackInfo<v8::Value>& info) {
  info.GetReturnValue().Set(12);
}

const char* const kStubReadOnlyProperties[] = {
    "activeDocs", "constants", "formsVersion", "fromPDFConverters",  "fs",           "media",      "monitors",
    "numPlugIns", "platform",  "plugIns",      "printColorProfiles", "printerNames", "thermometer"};
const char* const kStubProperties[] = {"calculate",
                                       "focusRect",
                                       "fullscreen",
                                       "language",
                                       "openInPlace",
                                       "runtimeHighlight",
                                       "runtimeHighlightColor",
                                       "toolbar",
                                       "toolbarHorizontal",
                                       "toolbarVertical"};
// setShowKeloWelcomer is among them: a document does not decide what the program shows at start.
const char* const kStubMethods[] = {"addMenuItem",
                                    "addSubMenu",
                                    "addToolButton",
                                    "beginPriv",
                                    "browseForDoc",
                                    "clearInterval",
                                    "clearTimeOut",
                                    "endPriv",
                                    "execDialog",
                                    "getNthPlugInName",
                                    "getPath",
                                    "goBack",
                                    "goForward",
                                    "hideMenuItem",
                                    "hideToolbarButton",
                                    "launchURL",
                                    "listMenuItems",
                                    "listToolbarButtons",
                                    "mailGetAddrs",
                                    "mailMsg",
                                    "newDoc",
                                    "newFDF",
                                    "popUpMenu",
                                    "popUpMenuEx",
                                    "removeToolButton",
                                    "response",
                                    "setInterval",
                                    "setShowKeloWelcomer",
                                    "setTimeOut",
                                    "trustedFunction",
                                    "trustPropagatorFunction"};

}  // namespace

// Takes no ownership; null detaches. The host must be detached before it is destroyed, since the
// callbacks test the pointer for null and nothing else.
void SetScriptAppHost(ScriptAppHost* host) { appHost = host; }
ScriptAppHost* GetScriptAppHost() { return appHost; }

std::optional<int> MenuItemCommand(const std::string& name) {
  // An allow list: a row added here is enough to let documents run one more command. Several names
  // may share an id, as Find and FindSearch do with 57636.
  static const struct {
    const char* name;
    int id;
  } kAllowed[] = {
      {"ActualSize", 2328}, {"Find", 57636},      {"FindSearch", 57636}, {"FirstPage", 1935},  {"FitPage", 2326},
      {"FitWidth", 2327},   {"FullScreen", 2323}, {"GoToPage", 2314},    {"LastPage", 1936},   {"NextPage", 2312},
      {"OneColumn", 2317},  {"PrevPage", 2313},   {"SinglePage", 2316},  {"TwoColumns", 2319}, {"TwoPages", 2318},
      {"ZoomTo", 2573},     {"ZoomViewIn", 2324}, {"ZoomViewOut", 2325},
  };
  for (const auto& row : kAllowed)
    if (name == row.name) return row.id;
  return std::nullopt;
}

// Properties go on the instance template and methods on the prototype, so a script's own
// assignment on the object shadows a method without altering the prototype. Handles made here end
// with the scope; Escape carries the finished template out to the caller.
v8::Local<v8::FunctionTemplate> CreateAppTemplate(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  const auto app = v8::FunctionTemplate::New(isolate);
  app->SetClassName(ToScriptString(isolate, "App"));
  const auto instance = app->InstanceTemplate();
  AddStubProperties(isolate, instance, kStubReadOnlyProperties, false);
  AddStubProperties(isolate, instance, kStubProperties, true);
  instance->SetAccessor(ToScriptString(isolate, "viewerType"), GetViewerType);
  instance->SetAccessor(ToScriptString(isolate, "viewerVariation"), GetViewerVariation);
  instance->SetAccessor(ToScriptString(isolate, "viewerVersion"), GetViewerVersion);
  const auto prototype = app->PrototypeTemplate();
  const struct {
    const char* name;
    v8::FunctionCallback callback;
  } methods[] = {{"alert", Alert}, {"beep", Beep}, {"execMenuItem", ExecMenuItem}, {"getString", GetString}};
  for (const auto& method : methods)
    prototype->Set(ToScriptString(isolate, method.name), v8::FunctionTemplate::New(isolate, method.callback));
  AddStubMethods(isolate, prototype, kStubMethods);
  return scope.Escape(app);
}

}  // namespace JavaScript
