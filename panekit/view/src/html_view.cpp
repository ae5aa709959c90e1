/*
 * Hosts one HTML page in a platform surface window and steers it with window messages.
 * Construction registers the window class, has a creation strategy make the window, builds the
 * engine over it, then loads, localizes and centres the page. Input, resize and close callbacks
 * become messages: StaticWndProc finds the view in a map keyed by window, and WndProc offers the
 * message to the virtual dispatch, the engine, the strategies and last its own switch. Teardown
 * sends Destroy while the window is still in that map, then hands engine and window to a posted
 * task that frees them. A null window handle in the state means that messages no longer reach the
 * view.
 */
#include "panekit/view/html_view.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "common/text_conversion.h"
#include "html_window_engine.h"
#include "panekit/view/behavior_factory.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen.h"

namespace Panekit {

namespace {

constexpr wchar_t kClassName[] = L"Panekit::HtmlView";
constexpr wchar_t kInitialTitle[] = L"HtmlViewTitle";

// The view of each window, as the window's user data holds it. GUI thread.
std::unordered_map<WindowHandle, HtmlView*>& ViewsOfWindows() {
  // Built on first use, so it exists however early the first view is made.
  static std::unordered_map<WindowHandle, HtmlView*> views;
  return views;
}

bool StartsWithHttp(const std::wstring& path) {
  constexpr std::wstring_view prefix = L"http://";
  if (path.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(path[i]) != static_cast<std::wint_t>(prefix[i])) return false;
  }
  return true;
}

}  // namespace

// All the data of a view behind one pointer. The pointer is null in a view made with
// ProtectedConstruct until _FinalConstruct runs, which is why callbacks and some getters test
// state_ before they use it.
struct HtmlView::State {
  std::shared_ptr<IWindowCreationStrategy> creationStrategy;
  boost::signals2::connection localizeConnection;
  std::vector<boost::shared_ptr<IHtmlViewStrategy>> strategies;
  Parameters parameters;
  WindowHandle parentWindow = nullptr;
  // Set by StaticWndProc when Create arrives and cleared on Destroy, so it is the key in the
  // window map for as long as messages are routed. Ownership lies with windowObject, not here.
  WindowHandle window = nullptr;
  std::unique_ptr<Platform::Ui::SurfaceWindow> windowObject;
  // Declared after windowObject so that it is destroyed before it: the engine works on that window
  // to the end.
  std::unique_ptr<HtmlWindowEngine> engine;
  std::wstring path;
  // Stays 1 unless Close(int) or SetDialogResult replaces it.
  int dialogResult = 1;
  // Holds the last text with a number put in. The reference that tr(key, n) returned is
  // overwritten by the next such call.
  std::wstring trBuffer;
  // Texts handed out by reference for keys without a translation.
  std::wstring keyBuffer;
  bool documentComplete = false;
  // Set as soon as closing is asked for, before the Close message is handled. From then on Size
  // messages stop short of OnSize.
  bool closing = false;
  // Copies of what the creation strategy answered when the window was made; later changes go
  // through SetWindowStyle and SetWindowStyleEx.
  WindowStyle::Bits style = 0;
  WindowStyle::Bits exStyle = 0;
  // Posted requests find the view through it, and nothing once the view is gone.
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

// Like the three constructors below, this throws when the window cannot be made. The destructor
// does not run for an object whose constructor threw, so CreateHtmlWindow has to undo the
// localizer connection itself.
HtmlView::HtmlView(const std::wstring& page, const Parameters& parameters) {
  _FinalConstruct(nullptr, page, parameters);
}

HtmlView::HtmlView(const std::wstring& page, const Parameters& parameters,
                   std::shared_ptr<IWindowCreationStrategy> creationStrategy) {
  _FinalConstruct(nullptr, page, parameters, std::move(creationStrategy));
}

HtmlView::HtmlView(WindowHandle parent, const std::wstring& page, const Parameters& parameters) {
  _FinalConstruct(parent, page, parameters);
}

HtmlView::HtmlView(WindowHandle parent, const std::wstring& page, const Parameters& parameters,
                   std::shared_ptr<IWindowCreationStrategy> creationStrategy) {
  _FinalConstruct(parent, page, parameters, std::move(creationStrategy));
}

// Leaves state_ null. A derived class calls _FinalConstruct from its own constructor, so that
// virtual calls made during set-up reach its overrides; called from a base constructor they would
// stop at HtmlView's versions.
HtmlView::HtmlView(ProtectedConstruct) {}

// The localizer is cut off first, so that a locale change cannot reach a view that is going away.
// OnDestroy is named with its class because the derived part is already gone, and it also runs
// when Destroy has called it before, so it must stand a second call.
HtmlView::~HtmlView() {
  if (!state_) return;
  state_->localizeConnection.disconnect();
  HtmlView::OnDestroy();
  if (state_->window != nullptr) DestroyWindowNow();
}

bool HtmlView::_FinalConstruct(WindowHandle parent, const std::wstring& page, const Parameters& parameters) {
  return _FinalConstruct(parent, page, parameters,
                         std::make_shared<WindowCreationStrategyDefault>(0x860F0000, 0, 0x000B));
}

bool HtmlView::_FinalConstruct(WindowHandle parent, const std::wstring& page, const Parameters& parameters,
                               std::shared_ptr<IWindowCreationStrategy> creationStrategy) {
  state_ = std::make_unique<State>();
  state_->creationStrategy = std::move(creationStrategy);
  state_->parentWindow = parent;
  state_->path = page;
  state_->parameters = parameters;
  // The handler is attached before Load, so a locale announced during loading is heard. There is
  // no engine yet at that point, which is one reason why OnLocalize tests for it.
  if (parameters.localizer) {
    state_->localizeConnection = parameters.localizer->AttachOnLocaleChanged(
        [this](boost::shared_ptr<ILocale> locale) { OnLocalize(std::move(locale)); });
    if (!parameters.localizer->IsLoaded()) parameters.localizer->Load(parameters.storage);
  }
  // Registration comes first because the window is created by the class name registered here.
  RegisterWindow();
  return CreateHtmlWindow();
}

void HtmlView::RegisterWindow() {
  const Parameters& p = state_->parameters;
  state_->creationStrategy->Register(GetWindowClassName(), p.hInstance, p.hIcon, p.hIconSmall, p.hCursor,
                                     &HtmlView::StaticWndProc);
}

// Returns true or throws; there is no false result. The steps depend on each other: the engine
// needs the window, the page needs the engine, and the default position needs the page's minimum
// size.
bool HtmlView::CreateHtmlWindow() {
  if (state_->parentWindow == nullptr) state_->parentWindow = GetDefaultParentWindowHandle();
  state_->style = state_->creationStrategy->GetWndStyle();
  state_->exStyle = state_->creationStrategy->GetWndExStyle();
  // The view is passed twice, as the handler of the window's callbacks and as an untyped pointer.
  // The latter must be the address of an HtmlView, since StaticWndProc casts the Create parameter
  // straight back to that type.
  state_->windowObject =
      state_->creationStrategy->Create(state_->parentWindow, state_->parameters.hInstance, GetWindowClassName(),
                                       kInitialTitle, *this, static_cast<void*>(this));
  // An object alone is not enough: the handle is filled in only when the Create message has come
  // through StaticWndProc, so a null handle here means that the view was not entered in the map.
  if (state_->windowObject == nullptr || GetWindowHandler() == nullptr) {
    state_->windowObject.reset();
    state_->window = nullptr;
    // The view is not made: the localizer must not call it later.
    state_->localizeConnection.disconnect();
    throw std::runtime_error("CreateWindow fail");
  }
  auto* window = state_->windowObject.get();
  // Made after the window, so messages that arrive while the window is being created skip the
  // engine step in WndProc. Both callbacks hold this, and DestroyWindowNow has the engine drop
  // them before the view lets go of it.
  state_->engine = std::make_unique<HtmlWindowEngine>(
      *window,
      [this](const Engine::Element& element, unsigned group, void* params) {
        return ElementProc(this, element, group, params);
      },
      [this](NotificationHeader& header) { return Callback(0, 0, reinterpret_cast<MessageLParam>(&header), this); });
  // Reports restored or maximized only; the minimized state is sent from OnStateChanged.
  window->onResized = [this](int, int) {
    if (state_ && state_->window != nullptr) {
      SendMessage(Message::Size, IsMaximized() ? Message::SizeMaximized : Message::SizeRestored, 0);
    }
  };
  // Queries must have their document before ReLoadContent, which looks up the page's title.
  set_document(state_->engine->Document());
  SetInvokeTargetOpen(true);
  ReLoadContent();
  // Comes after loading because the size is taken from the page's minimum width and height.
  SetDefaultPosition();
  return true;
}

// Routes a message to its view. Create carries the view itself in lParam and enters it in the map;
// later messages find it there. A window that is not in the map gets 0, so a message arriving
// after Destroy has no effect.
MessageResult HtmlView::StaticWndProc(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam) {
  auto& views = ViewsOfWindows();
  if (message == Message::Create) {
    auto* view = reinterpret_cast<HtmlView*>(lParam);
    if (view == nullptr) return 0;
    views[window] = view;
    // Set before the message goes on, because WndProc gives up when the handle is null.
    view->state_->window = window;
    return view->WndProc(message, wParam, lParam);
  }
  const auto found = views.find(window);
  if (found == views.end()) return 0;
  return found->second->WndProc(message, wParam, lParam);
}

// Runs the whole handling before it returns; nothing is queued. Without a window the answer is 0.
MessageResult HtmlView::SendMessage(MessageCode message, MessageWParam wParam, MessageLParam lParam) {
  if (!state_ || state_->window == nullptr) return 0;
  return StaticWndProc(state_->window, message, wParam, lParam);
}

// The order of the stages matters: a stage that takes a message hides it from those after it.
// Close calls OnClose ahead of all of them.
MessageResult HtmlView::WndProc(MessageCode message, MessageWParam wParam, MessageLParam lParam) {
  if (message == Message::Close) OnClose();
  // OnClose may have destroyed the window, and then there is nothing left to dispatch to.
  if (GetWindowHandler() == nullptr) return 0;
  if (message == Message::Create) wParam = 0x8000;
  if (DispatchWindowMessage(message, wParam, lParam)) return 0;
  if (state_->engine) {
    bool handled = false;
    const MessageResult result = state_->engine->Process(message, wParam, lParam, handled);
    // The engine's answer ends the message only for a child window. In a top-level window the
    // strategies and the switch below still see input that the page took.
    if (handled && IsChildWindow()) return result;
  }
  int handled = 0;
  const MessageResult byStrategies = DispatchWindowMessageByStrategies(message, wParam, lParam, &handled);
  // A strategy can take any message, Create and Destroy included. One that takes just one of that
  // pair leaves guiLoop's Lock and UnLock unmatched.
  if (handled != 0) return byStrategies;
  if (state_->closing && message == Message::Size) return byStrategies;
  switch (message) {
    case Message::Create:
      // Paired with the UnLock on Destroy, so the loop is held for as long as this window lives.
      if (state_->parameters.guiLoop) state_->parameters.guiLoop->Lock();
      break;
    case Message::Destroy:
      state_->closing = true;
      if (state_->parameters.guiLoop) state_->parameters.guiLoop->UnLock();
      // Erased before the handle is cleared, since the handle is the key.
      ViewsOfWindows().erase(state_->window);
      state_->window = nullptr;
      break;
    case Message::Size: OnSize(static_cast<int>(wParam)); break;
    case Message::Close:
      state_->closing = true;
      // Destroy sends the Destroy message from inside this one, so when it returns the handle is
      // null and the engine has been given up.
      Destroy();
      break;
    // Nothing to erase: the engine's Paint fills the dirty area itself before it draws.
    case Message::EraseBackground: return 1;
    case Message::NcCalcSize:
    case Message::NcPaint: return 0;
    case Message::NcActivate: return wParam == 0 ? 1 : 0;
    default: break;
  }
  // The result counts only when DispatchUserMessage sets the flag; the version in this class
  // leaves it at 0.
  if (message >= Message::User) {
    int user = 0;
    const MessageResult result = DispatchUserMessage(message, wParam, lParam, &user);
    if (user != 0) return result;
  }
  // What the window system does by default happened already.
  return 0;
}

WindowHandle HtmlView::GetWindowHandler() { return state_ ? state_->window : nullptr; }

WindowHandle HtmlView::GetDefaultParentWindowHandle() { return nullptr; }

WindowHandle HtmlView::GetParentWindowHandler() { return state_->parentWindow; }
void HtmlView::SetParentWindowHandler(WindowHandle parent) { state_->parentWindow = parent; }

void HtmlView::InitializeComplete() {
  if (state_->engine) state_->engine->Update();
  for (const auto& strategy : state_->strategies) strategy->InitializeComplete(GetWindowHandler());
  // A strategy may have closed the view in the loop above, so the window is tested again before it
  // is shown.
  if (state_->window == nullptr) return;
  state_->windowObject->Show();
  state_->windowObject->UpdateNow();
}

// Keeps the list in falling priority, and strategies of equal priority in the order they were
// added: with priorities 5 and 1 present, a new 5 lands between them. The strategy is told
// InitializeComplete here and again by the view's own InitializeComplete, so it must stand two
// calls, and the handle it gets may be null.
void HtmlView::AddStrategy(boost::shared_ptr<IHtmlViewStrategy> strategy) {
  if (!strategy) return;
  state_->strategies.push_back(strategy);
  std::stable_sort(state_->strategies.begin(), state_->strategies.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  strategy->InitializeComplete(GetWindowHandler());
}

// Compares the exact dynamic type: asking for a base class does not find a strategy derived from
// it.
bool HtmlView::IsStrategyExist(const std::type_info& type) {
  return std::any_of(state_->strategies.begin(), state_->strategies.end(),
                     [&](const auto& strategy) { return typeid(*strategy).hash_code() == type.hash_code(); });
}

// Asks the strategies in priority order until one sets the flag to 1. When none does, the last
// one's result is returned and handled stays as the caller set it.
MessageResult HtmlView::DispatchWindowMessageByStrategies(MessageCode message, MessageWParam wParam,
                                                          MessageLParam lParam, int* handled) {
  int flag = 0;
  MessageResult result = 0;
  // A copy: a strategy may add another while it runs.
  const auto strategies = state_->strategies;
  for (const auto& strategy : strategies) {
    result = strategy->DispatchWindowMessage(GetWindowHandler(), message, wParam, lParam, &flag);
    if (flag == 1) {
      if (handled != nullptr) *handled = 1;
      break;
    }
  }
  return result;
}

MessageResult HtmlView::DispatchUserMessage(MessageCode, MessageWParam, MessageLParam, int*) { return 0; }

// The first strategy that takes the event ends the walk, and the answer 1 reports that. The list
// is copied because a strategy may change it while it runs.
int HtmlView::HandleMouse(const Engine::Element& element, MouseParams& params) {
  const auto strategies = state_->strategies;
  for (const auto& strategy : strategies) {
    if (strategy->DispatchHtmlMouseMessage(GetWindowHandler(), element, params)) return 1;
  }
  return 0;
}

int HtmlView::HandleScriptCall(const Engine::Element& element, ScriptCall& call) {
  const Parameters& p = state_->parameters;
  if (!p.htmlLocalizer || !p.localizer) return 0;
  return p.htmlLocalizer->HandleScriptCall(p.localizer, element, call);
}

long HtmlView::OnLoadData(LoadDataParams* params) {
  if (params == nullptr || IsPathHttpAdress() || !state_->parameters.storage) return 0;
  const auto item = state_->parameters.storage->Load(params->uri);
  const unsigned size = item ? item->Size() : 0;
  // Left null when there is nothing to copy, which makes the assign below an empty range.
  const unsigned char* data = size != 0 ? item->Pointer() : nullptr;
  params->data.assign(data, data == nullptr ? data : data + size);
  // Set even when the storage has no such item. The engine's loader looks at the data as well and
  // treats an empty answer as a missing resource.
  params->ready = true;
  return size != 0 ? 1 : 0;
}

long HtmlView::OnDocumentComplete() {
  state_->documentComplete = true;
  return 0;
}

long HtmlView::OnAttachBehavior(AttachBehaviorParams* params) {
  if (params == nullptr || params->element.IsNull()) return 0;
  params->handler = BehaviorFactory::Create(params->behaviorName, params->element);
  // The outcome travels back in params; the return value is 0 whether or not a handler was made.
  params->attached = params->handler != nullptr;
  return 0;
}

// The type is the wParam of the Size message, so these numbers must agree with
// Message::SizeRestored, SizeMinimized and SizeMaximized.
void HtmlView::OnSize(int type) {
  switch (type) {
    case 0: OnRestored(); break;
    case 1: OnMinimized(); break;
    case 2: OnMaximized(); break;
    default: break;
  }
}

void HtmlView::ReLoadContent() {
  LoadHtml();
  SetTitleFromHtml();
  // Localizing works on the page that was just loaded, so it has to come last.
  if (state_->parameters.localizer) OnLocalize(state_->parameters.localizer->GetLocale());
}

void HtmlView::LoadContent(const std::wstring& page) {
  state_->path = page;
  ReLoadContent();
}

bool HtmlView::LoadHtml() {
  if (state_->path.empty() || !state_->engine) return false;
  // Pages from the web need a network engine, which this one is not.
  if (IsPathHttpAdress()) return false;
  if (!state_->parameters.storage) return false;
  // Kept in a local until the load is over, because the engine is given a view into the item's own
  // bytes.
  const auto item = state_->parameters.storage->Load(state_->path);
  const unsigned size = item ? item->Size() : 0;
  // A missing or empty item is still loaded, as an empty page, so the previous page does not stay
  // on screen. The engine sends no DocumentComplete for it.
  const char* data = size != 0 ? reinterpret_cast<const char*>(item->Pointer()) : "";
  const bool loaded = state_->engine->LoadHtml(std::string_view(data, size), "/");
  // Queries start at the new page's root.
  const auto& document = state_->engine->Document();
  set_root(Engine::Element(document, document->Root()));
  return loaded;
}

bool HtmlView::IsPathHttpAdress() const { return state_ && StartsWithHttp(state_->path); }

void HtmlView::CheckUtf8EncodingOfSourceHtmlFile(boost::shared_ptr<IStorageItem> item) {
  // The signature is three bytes long, so shorter items are left alone and bytes[2] is not read
  // past the end.
  if (!item || item->Size() <= 2) return;
  const unsigned char* bytes = item->Pointer();
  if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return;
  // Pages are kept in UTF-8 with its signature; say so to whoever made this one.
  Platform::Ui::MessageBoxRequest request;
  request.caption = L"\u0411\u0430\u0433 \u0432\u0435\u0440\u0441\u0442\u0430\u043b\u044c\u0449\u0438\u043a\u0430";
  const std::wstring second =
      L"C\u043e\u0445\u0440\u0430\u043d\u0438 \u043f\u043e\u0436\u0430\u043b\u0443\u0439\u0441\u0442\u0430 ";
  request.text =
      L"\u0414\u0430\u0440\u0430\u0433\u043e\u0439 "
      L"\u0432\u0435\u0440\u0441\u0442\u0430\u043b\u044c\u0449\u0438\u043a!\r\n" +
      second + state_->path +
      L" \u0444\u0430\u0439\u043b \u0432 UTF-8 \u043a\u043e\u0434\u0438\u0440\u043e\u0432\u043a\u0435!";
  request.type = Platform::Ui::MessageBoxType::Ok | Platform::Ui::MessageBoxType::IconError;
  Platform::Ui::Modal::MessageBox(request);
}

void HtmlView::Show() {
  if (state_->window == nullptr) return;
  // Laid out before the window appears, so that the first paint already has current boxes.
  state_->engine->Update();
  state_->windowObject->Show();
  state_->windowObject->UpdateNow();
  OnShow();
}

void HtmlView::Close(int result) {
  state_->dialogResult = result;
  Close();
}

// The message is posted, so a handler of the page can ask for closing and still finish on a living
// window. The weak pointer keeps the task from touching a view destroyed in the meantime. After a
// second call the later message finds no window and does nothing.
void HtmlView::Close() {
  state_->closing = true;
  if (state_->window == nullptr) return;
  const std::weak_ptr<int> life = state_->life;
  Platform::Ui::GuiThread::Post([this, life] {
    if (life.lock()) SendMessage(Message::Close, 0, 0);
  });
}

void HtmlView::Minimize() {
  if (state_->window != nullptr) state_->windowObject->Minimize();
}
void HtmlView::Restore() {
  if (state_->window != nullptr) state_->windowObject->Restore();
}
void HtmlView::Maximize() {
  if (state_->window != nullptr) state_->windowObject->Maximize();
}
void HtmlView::Hide() {
  if (state_->window != nullptr) state_->windowObject->Hide();
}
bool HtmlView::IsMinimized() { return state_->window != nullptr && state_->windowObject->IsMinimized(); }
bool HtmlView::IsMaximized() { return state_->window != nullptr && state_->windowObject->IsMaximized(); }

void HtmlView::SetMaximize(bool allowed) { SetWindowStyle(allowed, WindowStyle::MaximizeBox); }

void HtmlView::SetTitleFromHtml() {
  const jquery::object title = query("title");
  if (title.size() == 0) return;
  const std::wstring text = title.text();
  // A page with an empty title leaves the window's present title in place.
  if (!text.empty()) SetTitle(text);
}

void HtmlView::SetTitle(const std::wstring& title) {
  // The text is shown as it is: no format function sees page text.
  if (state_->window != nullptr) state_->window->SetTitle(title);
}

bool HtmlView::IsChildWindow() { return (state_->style & WindowStyle::Child) != 0; }

void HtmlView::SetMediaVars(const std::map<std::wstring, std::wstring>& variables) {
  if (!state_->engine) return;
  for (const auto& [name, value] : variables) {
    state_->engine->Document()->SetMediaVariable(Common::WideToUtf8(name), Common::WideToUtf8(value));
  }
  // Once for the whole set, so several variables cost one layout.
  state_->engine->Update();
}

void HtmlView::SetMediaVars(const std::wstring& name, const std::wstring& value) {
  SetMediaVars(std::map<std::wstring, std::wstring>{{name, value}});
}

const std::wstring& HtmlView::tr(const std::wstring& key, std::int64_t n) {
  const auto& localizer = state_->parameters.localizer;
  // Bound by reference without a copy, so the address test below can tell whether this is the
  // caller's own key.
  const std::wstring& text = localizer ? localizer->GetString(key, n) : key;
  constexpr std::wstring_view marker = L"%1%";
  if (text.find(marker) == std::wstring::npos) {
    // The caller's key may be a temporary, and returning it would leave a dangling reference; it
    // is copied to keyBuffer instead.
    if (&text != &key) return text;
    state_->keyBuffer = key;
    return state_->keyBuffer;
  }
  // "%1%" is replaced where it stands; the rest of the text is not a format and is kept as it is.
  const std::wstring number = std::to_wstring(n);
  std::wstring out;
  std::size_t from = 0;
  // With n = 3, "%1% of %1%" gives "3" from position 0, then " of " and "3" from position 7, so "3
  // of 3". The result is built aside because key may itself refer to trBuffer from an earlier
  // call.
  for (std::size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, from)) {
    out.append(text, from, at - from);
    out += number;
    from = at + marker.size();
  }
  out.append(text, from, std::wstring::npos);
  state_->trBuffer = std::move(out);
  return state_->trBuffer;
}

// A text that is not the key is returned as the localizer's own reference. Otherwise the key is
// copied, and that reference changes its text with the next key that has no translation.
const std::wstring& HtmlView::tr(const std::wstring& key) {
  const auto& localizer = state_->parameters.localizer;
  if (localizer) {
    const std::wstring& text = localizer->GetString(key);
    if (&text != &key) return text;
  }
  state_->keyBuffer = key;
  return state_->keyBuffer;
}

// Null counts as an empty key. The string made here dies on return, so it matters that the other
// overload does not hand back its argument.
const std::wstring& HtmlView::tr(const wchar_t* key) { return tr(std::wstring(key != nullptr ? key : L"")); }

int HtmlView::GetDialogResult() const { return state_->dialogResult; }
void HtmlView::SetDialogResult(int result) { state_->dialogResult = result; }

void HtmlView::OnLocalize(boost::shared_ptr<ILocale> locale) {
  if (state_->parameters.htmlLocalizer) state_->parameters.htmlLocalizer->Localize(std::move(locale), this);
  // New texts change sizes, so the page is laid out again.
  if (state_->engine) state_->engine->Update();
}

void HtmlView::Destroy() {
  // Called while the window still exists, so OnDestroy can use it.
  OnDestroy();
  if (state_->window != nullptr) DestroyWindowNow();
}

void HtmlView::UpdateWindow() {
  if (state_ && state_->engine) state_->engine->Update();
}

// Destroy is sent first because it needs both the handle and the map entry. Erasing and clearing
// are repeated after it for the case that an earlier stage of WndProc took the message and its
// switch did not run.
void HtmlView::DestroyWindowNow() {
  SetInvokeTargetOpen(false);
  SendMessage(Message::Destroy, 0, 0);
  ViewsOfWindows().erase(state_->windowObject.get());
  state_->window = nullptr;
  // The window (or one of its fields) may be in the middle of one of its own events: both are
  // hidden and cut off from the view now, and go once that event is over, the fields first.
  struct Going {
    std::unique_ptr<HtmlWindowEngine> engine;
    std::unique_ptr<Platform::Ui::SurfaceWindow> window;
    // Members are destroyed in reverse order of declaration, which would free the window first;
    // the engine is reset here because it still uses the window.
    ~Going() { engine.reset(); }
  };
  auto going = std::make_shared<Going>();
  going->engine = std::move(state_->engine);
  going->window = std::move(state_->windowObject);
  if (going->engine) going->engine->Detach();
  if (going->window) {
    going->window->onResized = nullptr;
    going->window->DropHandler();
    going->window->Hide();
  }
  // The task is empty and exists to hold going: engine and window are freed when the queue drops
  // it.
  Platform::Ui::GuiThread::Post([going] {});
}

HtmlView::Parameters HtmlView::GetParameters() const { return state_->parameters; }
bool HtmlView::IsDocumentComplete() const { return state_->documentComplete; }

// Centres the page at its minimum size, the width first since the height depends on it. In a work
// area of 1920 by 1040, a page of 800 by 600 gets x = 560 and y = 220, so the rectangle 560, 220,
// 1360, 820.
void HtmlView::SetDefaultPosition() {
  if (state_->window == nullptr || !state_->engine) return;
  const int w = state_->engine->MinWidth();
  const int h = state_->engine->MinHeight(w);
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  // From the work area's size alone, as the position was always computed.
  const int x = (area.right - area.left - w) / 2;
  const int y = (area.bottom - area.top - h) / 2;
  state_->windowObject->SetGeometry({x, y, x + w, y + h});
}

WindowStyle::Bits HtmlView::GetWindowStyle() const { return state_->style; }
WindowStyle::Bits HtmlView::GetWindowStyleEx() const { return state_->exStyle; }

// Sets or clears bits in the stored style. Of these, MaximizeBox alone is passed on to the window;
// other bits change just what GetWindowStyle and IsChildWindow answer.
void HtmlView::SetWindowStyle(bool set, WindowStyle::Bits bits) {
  state_->style = set ? (state_->style | bits) : (state_->style & ~bits);
  if (state_->windowObject) {
    state_->windowObject->SetMaximizable((state_->style & WindowStyle::MaximizeBox) != 0);
  }
}

void HtmlView::SetWindowStyleEx(bool set, WindowStyle::Bits bits) {
  state_->exStyle = set ? (state_->exStyle | bits) : (state_->exStyle & ~bits);
}

Engine::Element HtmlView::FocusedElement() const {
  return state_ && state_->engine ? state_->engine->Focused() : Engine::Element();
}

const wchar_t* HtmlView::GetWindowClassName() const { return kClassName; }
const std::vector<boost::shared_ptr<IHtmlViewStrategy>>& HtmlView::GetStrategyList() const {
  return state_->strategies;
}
std::shared_ptr<IWindowCreationStrategy> HtmlView::GetWindowCreationStrategy() const {
  return state_->creationStrategy;
}
const std::wstring& HtmlView::GetPath() const { return state_->path; }
boost::signals2::connection& HtmlView::GetLocalizeConnection() { return state_->localizeConnection; }

void HtmlView::OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) {
  if (state_ && state_->engine) state_->engine->Paint(surface, dirty);
}

// Turns the window's input events into messages. The packing here must match the unpacking in
// HtmlWindowEngine's MouseInput and KeyInput.
void HtmlView::OnInput(const Platform::Ui::InputEvent& event) {
  using Platform::Ui::InputKind;
  using Platform::Ui::MouseButton;
  const MessageLParam point = Message::PointParam(event.position.x, event.position.y);
  const MessageWParam modifiers = event.modifiers;
  switch (event.kind) {
    // Key messages carry the modifier bits in the long parameter.
    case InputKind::KeyDown:
      SendMessage(Message::KeyDown, static_cast<MessageWParam>(event.virtualKey),
                  static_cast<MessageLParam>(modifiers));
      break;
    case InputKind::KeyUp:
      SendMessage(Message::KeyUp, static_cast<MessageWParam>(event.virtualKey), static_cast<MessageLParam>(modifiers));
      break;
    case InputKind::Char: SendMessage(Message::Char, static_cast<MessageWParam>(event.character), 0); break;
    case InputKind::MouseMove: SendMessage(Message::MouseMove, modifiers, point); break;
    case InputKind::ButtonDown:
    case InputKind::DoubleClick:
      if (event.button == MouseButton::Left) {
        SendMessage(event.kind == InputKind::DoubleClick ? Message::LeftButtonDoubleClick : Message::LeftButtonDown,
                    modifiers, point);
      } else if (event.button == MouseButton::Right) {
        // There is no message for a right double click, so it arrives as another press.
        SendMessage(Message::RightButtonDown, modifiers, point);
      }
      break;
    case InputKind::ButtonUp:
      if (event.button == MouseButton::Left) SendMessage(Message::LeftButtonUp, modifiers, point);
      if (event.button == MouseButton::Right) SendMessage(Message::RightButtonUp, modifiers, point);
      break;
    case InputKind::Wheel:
      // Notches go above the low 16 bits and modifiers within them. One notch down is -1, and the
      // engine gets it back by shifting as a signed number.
      SendMessage(Message::MouseWheel, (static_cast<MessageWParam>(event.wheelNotches) << 16) | modifiers, point);
      break;
    default: break;
  }
}

Platform::Ui::HitArea HtmlView::OnHitTest(int x, int y) {
  using Platform::Ui::HitArea;
  if (!state_ || state_->window == nullptr) return HitArea::Client;
  // The message carries a screen point, as the window system gives it.
  const Math::RECT at = state_->windowObject->IsChild() ? Math::RECT{0, 0, 0, 0} : state_->windowObject->Geometry();
  // A window at 560, 220 asked about its point 10, 5 sends 570, 225. An answer not listed below
  // counts as client area.
  switch (SendMessage(Message::NcHitTest, 0, Message::PointParam(x + at.left, y + at.top))) {
    case HitTest::Caption: return HitArea::Caption;
    case HitTest::Left: return HitArea::Left;
    case HitTest::Right: return HitArea::Right;
    case HitTest::Top: return HitArea::Top;
    case HitTest::TopLeft: return HitArea::TopLeft;
    case HitTest::TopRight: return HitArea::TopRight;
    case HitTest::Bottom: return HitArea::Bottom;
    case HitTest::BottomLeft: return HitArea::BottomLeft;
    case HitTest::BottomRight: return HitArea::BottomRight;
    default: return HitArea::Client;
  }
}

HtmlView* HtmlView::FromDocument(const Engine::HtmlDocument* document) {
  // Needed for more than safety: a view without an engine has a null document and would match.
  if (document == nullptr) return nullptr;
  for (const auto& [window, view] : ViewsOfWindows()) {
    if (view->PageDocument().get() == document) return view;
  }
  return nullptr;
}

HtmlView* HtmlView::FromWindow(WindowHandle window) {
  const auto found = ViewsOfWindows().find(window);
  return found == ViewsOfWindows().end() ? nullptr : found->second;
}

std::shared_ptr<Engine::HtmlDocument> HtmlView::PageDocument() const {
  return state_ && state_->engine ? state_->engine->Document() : nullptr;
}

int HtmlView::PageMinWidth() { return state_ && state_->engine ? state_->engine->MinWidth() : 0; }
int HtmlView::PageMinHeight(int width) { return state_ && state_->engine ? state_->engine->MinHeight(width) : 0; }

// Sent at once, unlike Close(), so the window can be destroyed inside its own event;
// DestroyWindowNow delays the freeing for that reason.
void HtmlView::OnCloseRequest() { SendMessage(Message::Close, 0, 0); }

void HtmlView::OnStateChanged() {
  if (!state_ || state_->window == nullptr) return;
  const MessageWParam type = IsMinimized()   ? Message::SizeMinimized
                             : IsMaximized() ? Message::SizeMaximized
                                             : Message::SizeRestored;
  SendMessage(Message::Size, type, 0);
}

}  // namespace Panekit
