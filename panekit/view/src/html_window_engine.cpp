/*
 * Runs one HTML document in a surface window: it lays the page out, paints it, scrolls it and
 * turns window messages into events for its elements. The owner is reached through two callbacks,
 * one for element events, asked before the page's own behaviours, and one for notifications such
 * as resource loading and hosted controls. Text inputs are edits laid over the page, and widget
 * elements may hold windows supplied by the owner; Update and ScrollTo move both along with the
 * page. Focus, press, hover and scroll position are kept as element ids and numbers that belong to
 * the loaded page, so LoadHtml resets them first. Detach must come before the owner goes away if
 * the engine is to outlive it.
 */
#include "html_window_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/text_conversion.h"
#include "panekit/engine/element_state.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"

namespace Panekit {

using Engine::ElementId;
using Engine::kNoElement;

namespace {

// The character is taken as unsigned because tolower is undefined for negative values, which bytes
// above 127 would give where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first family of a CSS family list, without its quotes.
std::wstring FirstFamily(const std::string& list) {
  // Without a comma, find gives npos and the whole list is taken. From 'Main Face', serif this
  // keeps the first part, and the trimming below leaves Main Face. A part of nothing but blanks
  // and quotes becomes an empty name.
  std::string family = list.substr(0, list.find(','));
  const auto first = family.find_first_not_of(" \t\"'");
  const auto last = family.find_last_not_of(" \t\"'");
  family = first == std::string::npos ? std::string() : family.substr(first, last - first + 1);
  return Common::Utf8ToWide(family);
}

// A value of another type, such as the true or false of a check box, reads as empty text.
std::wstring TextOf(const Engine::HtmlValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return *text;
  return {};
}

// Behaviour events reach the window's handler at the root: on the way down (marked sinking)
// before any element below, and on the way back up after all of them.
class RootEvents : public Engine::EventHandler {
 public:
  // The procedure is held by pointer, so when Detach replaces the engine's function, handlers
  // already attached follow. The document is held weakly because it keeps this handler itself, and
  // a strong pointer would close a ring.
  RootEvents(std::weak_ptr<Engine::HtmlDocument> document, HtmlWindowEngine::ElementProcedure* procedure)
      : document_(std::move(document)), procedure_(procedure) {}

  unsigned Groups() const override { return Engine::kGroupBehavior; }

  bool OnEvent(ElementId, const Engine::HtmlEvent& event) override {
    const auto document = document_.lock();
    if (document == nullptr || procedure_ == nullptr || !*procedure_) return false;
    BehaviorEventParams params;
    params.cmd = event.code | (event.phase == Engine::EventPhase::Sinking ? BehaviorEvent::Sinking : 0);
    params.heTarget = Engine::Element(document, event.target);
    params.he = Engine::Element(document, event.source);
    params.reason = event.reason;
    return (*procedure_)(params.heTarget, EventGroupCode::BehaviorEvent, &params) != 0;
  }

 private:
  std::weak_ptr<Engine::HtmlDocument> document_;
  HtmlWindowEngine::ElementProcedure* procedure_;
};

}  // namespace

// The edit that stands over one text or password input. Its text and the element's value are kept
// equal both ways: onChanged writes to the page, and PlaceFields and Paint write back.
struct HtmlWindowEngine::Field {
  std::unique_ptr<Platform::Ui::SurfaceEdit> edit;
};

// The document measures text with measure_ from its creation on, so that member has to be declared
// before document_ in the class.
HtmlWindowEngine::HtmlWindowEngine(Platform::Ui::SurfaceWindow& window, ElementProcedure elementProcedure,
                                   NotificationCallback notify)
    : window_(window),
      elementProcedure_(std::move(elementProcedure)),
      notify_(std::move(notify)),
      measure_(Platform::Ui::MakeSurfacePainter(nullptr)),
      document_(Engine::MakeHtmlDocument(*measure_)) {
  // Elements whose style names a behaviour get the handler the owner answers for the name.
  document_->SetBehaviorRequest([this](ElementId id, const std::string& name) -> std::shared_ptr<Engine::EventHandler> {
    AttachBehaviorParams params;
    params.window = &window_;
    params.code = Notification::AttachBehavior;
    params.element = ElementOf(id);
    params.behaviorName = name;
    // The owner answers by filling params during this call. A handler it does not set goes back as
    // params left it.
    notify_(params);
    return params.handler;
  });
  // A behaviour's element brought into sight scrolls the window (at once: there is no animation).
  document_->SetScrollRequest([this](ElementId id, bool) {
    // Laid out first so that ScrollToView works from current boxes; ScrollTo then limits the
    // answer to the page.
    Update();
    ScrollTo(document_->ScrollToView(id, scrollTop_, window_.ClientRect().bottom));
  });
  // Events posted outside any window message are dispatched from the GUI thread's queue.
  document_->SetPostNotice([this, alive = std::weak_ptr<bool>(alive_)] {
    // The task may run after the engine is gone. It holds a weak pointer to alive_, which the
    // destructor resets, and does nothing once that has expired.
    Platform::Ui::GuiThread::Post([this, alive] {
      if (alive.expired()) return;
      document_->DispatchPosted();
      window_.Invalidate();
    });
  });
}

// alive_ goes first, so tasks still queued do nothing. The document's callbacks are cleared
// because others may share the document and keep it beyond this object, while the callbacks
// capture this.
HtmlWindowEngine::~HtmlWindowEngine() {
  alive_.reset();
  document_->SetBehaviorRequest(nullptr);
  document_->SetPostNotice(nullptr);
  document_->SetScrollRequest(nullptr);
  fields_.clear();
  document_.reset();
}

// Cuts the engine off from its owner but leaves it whole until it is destroyed. The callbacks are
// replaced by functions that do nothing rather than emptied: they are called without a test
// elsewhere, and calling an empty std::function throws.
void HtmlWindowEngine::Detach() {
  elementProcedure_ = [](const Engine::Element&, unsigned, void*) { return 0; };
  notify_ = [](NotificationHeader&) { return 0L; };
  document_->SetBehaviorRequest(nullptr);
  // The edits' callbacks lead back into this engine, so they are removed and the edits hidden
  // until the fields are destroyed.
  for (const auto& [id, field] : fields_) {
    field->edit->onChanged = nullptr;
    field->edit->onTab = nullptr;
    field->edit->onFocusChanged = nullptr;
    field->edit->SetVisible(false);
  }
}

Engine::Element HtmlWindowEngine::ElementOf(ElementId id) const {
  return id == kNoElement ? Engine::Element() : Engine::Element(document_, id);
}

// Replaces the page. What is tied to the old page's ids is dropped before the new one is read, and
// hosted controls go first, while their elements still exist and can be named in the notification.
bool HtmlWindowEngine::LoadHtml(std::string_view html, const std::string& baseUrl) {
  ReleaseControls(true);
  fields_.clear();
  scrollBars_.clear();
  focused_ = pressed_ = hover_ = kNoElement;
  scrollTop_ = 0;
  buttonsDown_ = 0;
  const bool loaded =
      document_->Load(html, baseUrl, [this](const std::string& url) -> std::optional<std::vector<unsigned char>> {
        LoadDataParams params;
        params.window = &window_;
        params.code = Notification::LoadData;
        params.uri = Common::Utf8ToWide(url);
        notify_(params);
        // A resource that is not there stays an empty box.
        if (!params.ready || params.data.empty()) return std::nullopt;
        return std::move(params.data);
      });
  const ElementId root = document_->Root();
  if (root != kNoElement) {
    // Attached anew for each page, since the handler belongs to the page's root element.
    document_->AttachHandler(root, std::make_shared<RootEvents>(document_, &elementProcedure_));
    // Check boxes and radio buttons answer their checked state as their value.
    for (const ElementId id : document_->Select(root, "input")) {
      const Control kind = KindOf(id);
      if (kind == Control::Checkbox || kind == Control::Radio) {
        // Without this, a box checked in the markup would have no matching value until its first
        // click.
        document_->SetValue(id, (document_->State(id) & Engine::kStateChecked) != 0);
      }
    }
  }
  // Fields and scroll bars are made from the loaded elements; the Update at the end gives them
  // their places.
  MakeFields();
  SyncScrollBars();
  // Styled now, so that the page's behaviours are attached before anything is shown.
  if (root != kNoElement) document_->Update(root, true);
  Update();
  // An empty page (one the storage does not have) is no document to complete.
  if (loaded && !html.empty()) {
    NotificationHeader complete;
    complete.window = &window_;
    complete.code = Notification::DocumentComplete;
    notify_(complete);
  }
  return loaded;
}

// Decides what an element does from its tag, type and style at the moment of asking, so a changed
// attribute counts at once. An input without a type is Text, one with a type not listed is None,
// and a link without href is None.
HtmlWindowEngine::Control HtmlWindowEngine::KindOf(ElementId id) const {
  const std::string tag = Lower(document_->Tag(id));
  if (tag == "button") {
    // A button of type checkbox or radio is that kind of control, as the engine's pages write it.
    const std::string type = Lower(document_->Attribute(id, "type").value_or("button"));
    if (type == "checkbox") return Control::Checkbox;
    if (type == "radio") return Control::Radio;
    return Control::Button;
  }
  if (tag == "a") return document_->Attribute(id, "href") ? Control::Link : Control::None;
  if (tag != "input") {
    // Any element that its style sheet gives the button behaviour clicks as a button.
    const auto behavior = document_->Style(id, "behavior");
    return behavior && Lower(*behavior) == "button" ? Control::Button : Control::None;
  }
  const std::string type = Lower(document_->Attribute(id, "type").value_or("text"));
  if (type == "text" || type.empty()) return Control::Text;
  if (type == "password") return Control::Password;
  if (type == "checkbox") return Control::Checkbox;
  if (type == "radio") return Control::Radio;
  if (type == "button" || type == "submit" || type == "reset") return Control::Button;
  return Control::None;
}

// Finds the nearest control at or above the element, so a click on text inside a button counts for
// the button.
ElementId HtmlWindowEngine::ControlAt(ElementId id) const {
  for (ElementId at = id; at != kNoElement; at = document_->Parent(at)) {
    if (KindOf(at) != Control::None) return at;
  }
  return kNoElement;
}

std::vector<ElementId> HtmlWindowEngine::FocusOrder() const {
  std::vector<ElementId> order;
  const ElementId root = document_->Root();
  if (root == kNoElement) return order;
  for (const ElementId id : document_->Select(root, "input, button, a, [tabindex]")) {
    if (KindOf(id) == Control::None && !document_->Attribute(id, "tabindex")) continue;
    // The attribute only lets an element in or keeps it out: -1 leaves it out, and any other value
    // keeps the place that Select gave it.
    if (document_->Attribute(id, "tabindex").value_or("") == "-1") continue;
    if ((document_->State(id) & Engine::kStateDisabled) != 0 || !document_->Visible(id)) continue;
    order.push_back(id);
  }
  return order;
}

Engine::Element HtmlWindowEngine::Focused() const {
  // The page may have removed the element since it got the focus.
  return document_->Exists(focused_) ? ElementOf(focused_) : Engine::Element();
}

// Moves the focus within the page: the old element loses its state and is told, then the new one.
// An id that no longer exists clears the focus.
void HtmlWindowEngine::SetFocus(ElementId element, bool byMouse) {
  if (!document_->Exists(element)) element = kNoElement;
  if (element == focused_) {
    // The page's focus has not changed, but the edit may have lost the window's focus and needs it
    // back.
    if (const auto field = fields_.find(element); field != fields_.end() && !field->second->edit->HasFocus()) {
      field->second->edit->SetFocus();
    }
    return;
  }
  const ElementId old = focused_;
  // Changed before anyone is told. Focusing an edit below calls SetFocus again through
  // onFocusChanged, and that inner call finds the same element and returns.
  focused_ = element;
  if (document_->Exists(old)) {
    document_->SetState(old, 0, Engine::kStateFocus);
    FocusParams lost{FocusCommand::Lost, ElementOf(old), byMouse, false};
    elementProcedure_(lost.target, EventGroupCode::Focus, &lost);
  }
  if (element != kNoElement) {
    document_->SetState(element, Engine::kStateFocus, 0);
    FocusParams got{FocusCommand::Got, ElementOf(element), byMouse, false};
    elementProcedure_(got.target, EventGroupCode::Focus, &got);
    if (const auto field = fields_.find(element); field != fields_.end()) {
      field->second->edit->SetFocus();
    } else {
      // An element without an edit gets its keys through the window, so the window takes the focus
      // from any edit.
      window_.SetFocus();
    }
  }
  window_.Invalidate();
}

void HtmlWindowEngine::MoveFocus(bool backwards) {
  const auto order = FocusOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focused_);
  std::size_t next = 0;
  // When nothing in the order has the focus, moving forward starts at the first element and moving
  // backwards at the last.
  if (at == order.end()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    const std::size_t index = static_cast<std::size_t>(at - order.begin());
    // Adding the size before taking one away keeps the unsigned index from wrapping: with four
    // elements, going back from 0 gives (0 + 4 - 1) % 4 = 3.
    next = backwards ? (index + order.size() - 1) % order.size() : (index + 1) % order.size();
  }
  SetFocus(order[next], false);
}

void HtmlWindowEngine::Notify(ElementId target, unsigned command) {
  // A handler of an earlier event may have removed the element, as between the two events a check
  // box sends.
  if (document_->Exists(target)) document_->SendEvent(target, command, 0, target);
}

// Carries out a click, from the mouse or the keyboard. State and value are changed before the
// events go out, so handlers read the new ones. A disabled control does nothing.
void HtmlWindowEngine::Activate(ElementId control) {
  if ((document_->State(control) & Engine::kStateDisabled) != 0) return;
  switch (KindOf(control)) {
    case Control::Button: Notify(control, BehaviorEvent::ButtonClick); break;
    case Control::Checkbox: {
      const bool checked = (document_->State(control) & Engine::kStateChecked) == 0;
      const unsigned state = Engine::kStateChecked;
      // The second argument holds the bits to set and the third those to clear, so exactly one of
      // them carries the checked bit.
      document_->SetState(control, checked ? state : 0u, checked ? 0u : state);
      document_->SetValue(control, checked);
      Notify(control, BehaviorEvent::ButtonStateChanged);
      Notify(control, BehaviorEvent::ButtonClick);
      break;
    }
    case Control::Radio: {
      // Clicking a button that is already checked changes nothing and sends just the click.
      if ((document_->State(control) & Engine::kStateChecked) == 0) {
        // One of a group is checked: the group is the radio buttons of the same name.
        const auto name = document_->Attribute(control, "name");
        for (const ElementId other : document_->Select(document_->Root(), "input")) {
          if (other == control || KindOf(other) != Control::Radio) continue;
          // A radio button without a name belongs to no group and leaves the others as they are.
          if (!name || document_->Attribute(other, "name") != name) continue;
          if ((document_->State(other) & Engine::kStateChecked) == 0) continue;
          document_->SetState(other, 0, Engine::kStateChecked);
          document_->SetValue(other, false);
          Notify(other, BehaviorEvent::ButtonStateChanged);
        }
        document_->SetState(control, Engine::kStateChecked, 0);
        document_->SetValue(control, true);
        Notify(control, BehaviorEvent::ButtonStateChanged);
      }
      Notify(control, BehaviorEvent::ButtonClick);
      break;
    }
    case Control::Link:
      document_->SetState(control, Engine::kStateVisited, 0);
      Notify(control, BehaviorEvent::HyperlinkClick);
      break;
    default: break;
  }
  window_.Invalidate();
}

// The result is 0 for every message; whether the page took it is told through handled.
MessageResult HtmlWindowEngine::Process(MessageCode message, MessageWParam wParam, MessageLParam lParam,
                                        bool& handled) {
  handled = false;
  switch (message) {
    case Message::MouseMove:
    case Message::LeftButtonDown:
    case Message::LeftButtonUp:
    case Message::LeftButtonDoubleClick:
    case Message::RightButtonDown:
    case Message::RightButtonUp:
    case Message::MouseWheel: MouseInput(message, wParam, lParam, handled); break;
    case Message::KeyDown:
    case Message::KeyUp:
    case Message::Char: KeyInput(message, wParam, lParam, handled); break;
    case Message::Size: Update(); break;
    default: break;
  }
  // Events that handlers posted during this message go out before it returns, whether or not the
  // message was taken.
  document_->DispatchPosted();
  return 0;
}

// Offers a mouse message in a fixed order: wheel scrolling, the window's own scroll bar, the
// owner's procedure, the page's behaviours and last the built-in controls. Whoever takes it ends
// the walk.
void HtmlWindowEngine::MouseInput(MessageCode message, MessageWParam wParam, MessageLParam lParam, bool& handled) {
  const int x = Message::PointX(lParam), y = Message::PointY(lParam);
  if (message == Message::MouseWheel) {
    // Made signed before the shift so that scrolling down stays negative; the low 16 bits hold the
    // modifiers.
    const int notches = static_cast<int>(static_cast<std::intptr_t>(wParam) >> 16);
    const ElementId bar = pageHeight_ <= window_.ClientRect().bottom ? FirstScrollBar() : kNoElement;
    if (bar != kNoElement) {
      // A page that fits its window scrolls by its scroll bar: three steps a notch.
      for (int i = 0; i < std::abs(notches) * 3; ++i) {
        scrollBars_[bar]->Command(bar, notches > 0 ? ScrollCommand::StepMinus : ScrollCommand::StepPlus, 0);
      }
      window_.Invalidate();
    } else {
      // One notch is 48 pixels, and a positive one moves towards the top: from 100 a single notch
      // goes to 52. ScrollTo keeps the result within the page.
      ScrollTo(scrollTop_ - notches * 48);
    }
    handled = true;
    return;
  }
  if (ScrollBarInput(message, x, y)) {
    handled = true;
    return;
  }
  // An element that captured the mouse takes it wherever the pointer is.
  const ElementId captured = document_->Capture();
  // The message has window coordinates and the page is scrolled, so the scroll position is added
  // before the element is looked up.
  const ElementId at = captured != kNoElement ? captured : document_->ElementAt(x, y + scrollTop_);
  MouseParams params;
  switch (message) {
    case Message::MouseMove: params.command = MouseCommand::Move; break;
    case Message::LeftButtonDown:
    case Message::RightButtonDown: params.command = MouseCommand::Down; break;
    case Message::LeftButtonUp:
    case Message::RightButtonUp: params.command = MouseCommand::Up; break;
    default: params.command = MouseCommand::DoubleClick; break;
  }
  params.target = ElementOf(at);
  params.pageX = x;
  params.pageY = y + scrollTop_;
  // With no element the box is zero, so the element coordinates equal the page coordinates.
  const Engine::ElementRect box = at != kNoElement ? document_->Location(at) : Engine::ElementRect{};
  params.elementX = params.pageX - box.x;
  params.elementY = params.pageY - box.y;
  const unsigned button = message == Message::RightButtonDown || message == Message::RightButtonUp ? 2 : 1;
  // A move reports the buttons being held, a press or release the one that changed. With the left
  // button down, pressing the right one reports 2 while buttonsDown_ becomes 3.
  if (message == Message::MouseMove) {
    params.buttons = buttonsDown_;
  } else {
    params.buttons = button;
    if (message == Message::LeftButtonUp || message == Message::RightButtonUp) {
      buttonsDown_ &= ~button;
    } else {
      buttonsDown_ |= button;
    }
  }
  params.modifiers = static_cast<unsigned>(wParam & 0xFFFF);
  params.dragging = pressed_ != kNoElement && message == Message::MouseMove;
  // The owner sees the event before the page does. If it takes it, neither the focus nor a control
  // changes.
  if (elementProcedure_(params.target, EventGroupCode::Mouse, &params) != 0) {
    handled = true;
    return;
  }
  const ElementId control = ControlAt(at);
  if (message == Message::LeftButtonDown || message == Message::LeftButtonDoubleClick) {
    // The focus moves before the element's behaviours see the press, as they may read it.
    const ElementId focusable = FocusableAt(at);
    // A control is left out here because it gets the focus further down, after its disabled state
    // has been checked.
    if (focusable != kNoElement && focusable != control) SetFocus(focusable, true);
  }
  // The page's behaviours, down to the element and back up.
  const Engine::MouseEvent input{params.command, at, params.pageX, params.pageY, params.buttons, params.modifiers};
  const bool taken = document_->SendMouse(input);
  // A behaviour may have taken or released the mouse during SendMouse, and the window's capture
  // has to follow.
  FollowCapture();
  if (taken || message != Message::MouseMove) window_.Invalidate();
  if (taken) {
    handled = true;
    return;
  }
  switch (message) {
    case Message::MouseMove:
      // Hover belongs to the control rather than to the element under the pointer, so moving
      // between parts of one button changes nothing.
      if (control != hover_) {
        if (document_->Exists(hover_)) document_->SetState(hover_, 0, Engine::kStateHover);
        hover_ = control;
        if (control != kNoElement) document_->SetState(control, Engine::kStateHover, 0);
        window_.Invalidate();
      }
      break;
    case Message::LeftButtonDown:
    // A double click is handled as a press, so the release after it activates the control a second
    // time.
    case Message::LeftButtonDoubleClick:
      if (control == kNoElement || (document_->State(control) & Engine::kStateDisabled) != 0) break;
      pressed_ = control;
      document_->SetState(control, Engine::kStateActive | Engine::kStatePressed, 0);
      SetFocus(control, true);
      handled = true;
      break;
    case Message::LeftButtonUp:
      if (pressed_ != kNoElement) {
        // Cleared before Activate, whose handlers may run further code. A release on another
        // element than the one pressed ends the press without a click.
        const ElementId was = std::exchange(pressed_, kNoElement);
        if (document_->Exists(was)) document_->SetState(was, 0, Engine::kStateActive | Engine::kStatePressed);
        if (was == control) Activate(control);
        handled = true;
        window_.Invalidate();
      }
      break;
    default: break;
  }
}

// Offers a key to the owner, then to the page's behaviours, and for key-down alone to the scroll
// bar, the focus order and the focused control.
void HtmlWindowEngine::KeyInput(MessageCode message, MessageWParam wParam, MessageLParam lParam, bool& handled) {
  KeyParams params;
  params.command = message == Message::KeyDown ? KeyCommand::Down
                   : message == Message::KeyUp ? KeyCommand::Up
                                               : KeyCommand::Char;
  params.target = Focused();
  params.keyCode = static_cast<int>(wParam & 0xFFFFFFFF);
  // Key messages bring the modifiers in the long parameter; Char brings none.
  params.modifiers = message == Message::Char ? 0 : static_cast<unsigned>(lParam & 0xFFFF);
  if (elementProcedure_(params.target, EventGroupCode::Key, &params) != 0) {
    handled = true;
    return;
  }
  // The page's behaviours, down to the focused element (the root when none has the focus) and back up.
  const ElementId keyTarget = params.target ? params.target.Id() : document_->Root();
  if (document_->SendKey({params.command, keyTarget, params.keyCode, params.modifiers})) {
    handled = true;
    window_.Invalidate();
    return;
  }
  if (message != Message::KeyDown) return;
  namespace Key = Platform::Ui::VirtualKey;
  const int scrollKey = params.keyCode;
  // Without a scroll bar widget in the page these keys match nothing below and stay unhandled.
  if (scrollKey == Key::Prior || scrollKey == Key::Next || scrollKey == Key::Home || scrollKey == Key::End) {
    // The page's scroll bar takes the scrolling keys that nothing else took.
    if (const ElementId bar = FirstScrollBar(); bar != kNoElement) {
      const unsigned command = scrollKey == Key::Prior  ? ScrollCommand::PageMinus
                               : scrollKey == Key::Next ? ScrollCommand::PagePlus
                               : scrollKey == Key::Home ? ScrollCommand::Home
                                                        : ScrollCommand::End;
      scrollBars_[bar]->Command(bar, command, 0);
      handled = true;
      window_.Invalidate();
      return;
    }
  }
  if (params.keyCode == Platform::Ui::VirtualKey::Tab) {
    MoveFocus(false);
    handled = true;
    return;
  }
  const bool press =
      params.keyCode == Platform::Ui::VirtualKey::Space || params.keyCode == Platform::Ui::VirtualKey::Return;
  const Control kind = KindOf(focused_);
  // Text and password inputs are excluded because these keys are input for them. None stands for
  // elements that have the focus through tabindex or a key handler alone and have no click of
  // their own.
  if (press && document_->Exists(focused_) && kind != Control::Text && kind != Control::Password &&
      kind != Control::None) {
    Activate(focused_);
    handled = true;
  }
}

// Makes an edit for each text and password input of a freshly loaded page. The edits get their
// places later, in PlaceFields.
void HtmlWindowEngine::MakeFields() {
  const ElementId root = document_->Root();
  if (root == kNoElement) return;
  for (const ElementId id : document_->Select(root, "input")) {
    const Control kind = KindOf(id);
    if (kind != Control::Text && kind != Control::Password) continue;
    auto field = std::make_unique<Field>();
    field->edit = std::make_unique<Platform::Ui::SurfaceEdit>(window_, kind == Control::Password);
    field->edit->SetText(TextOf(document_->Value(id)));
    field->edit->SetReadOnly((document_->State(id) & (Engine::kStateReadOnly | Engine::kStateDisabled)) != 0);
    // The field writes in the element's font.
    const auto inherited = [&](std::string_view name) {
      // Takes the value from the element itself or from the nearest ancestor that has one. A size
      // of "13px" becomes 13 through atoi, and a missing one becomes 0.
      for (ElementId at = id; at != kNoElement; at = document_->Parent(at)) {
        if (auto value = document_->Style(at, name)) return *value;
      }
      return std::string();
    };
    field->edit->SetFont(FirstFamily(inherited("font-family")), std::atoi(inherited("font-size").c_str()));
    field->edit->onChanged = [this, id](const std::wstring& text) {
      // Stored before the event goes out, so a handler reads the new text. It also keeps
      // PlaceFields from writing the old text back over what was typed.
      document_->SetValue(id, text);
      Notify(id, BehaviorEvent::EditValueChanged);
    };
    field->edit->onTab = [this](bool backwards) { MoveFocus(backwards); };
    field->edit->onFocusChanged = [this, id](bool focused) {
      // Just gaining the focus is followed. When the edit loses it, for instance to another
      // window, the page's focused element stays.
      if (focused) SetFocus(id, true);
    };
    fields_.emplace(id, std::move(field));
  }
}

// Lays the edits over their elements in window coordinates and must run after each change of
// layout or scroll position.
void HtmlWindowEngine::PlaceFields() {
  for (const auto& [id, field] : fields_) {
    const Engine::ElementRect box = document_->Location(id);
    // One pixel is kept free on every side, so a box of 2 or less would leave the edit no room.
    const bool shown = document_->Visible(id) && box.width > 2 && box.height > 2;
    field->edit->SetVisible(shown);
    if (!shown) continue;
    // Inside the element's border, which the page draws.
    field->edit->SetGeometry(
        {box.x + 1, box.y + 1 - scrollTop_, box.x + box.width - 1, box.y + box.height - 1 - scrollTop_});
    const std::wstring value = TextOf(document_->Value(id));
    // Written only when different, so text in the middle of being edited is not set again at each
    // layout.
    if (field->edit->Text() != value) field->edit->SetText(value);
  }
}

// Walks up to the first element that can take the focus: a control, one with a tabindex or one
// with a key handler. A tabindex of -1 ends the search with no element, so a press there does not
// reach the ancestors.
ElementId HtmlWindowEngine::FocusableAt(ElementId id) const {
  for (ElementId at = id; at != kNoElement; at = document_->Parent(at)) {
    if (KindOf(at) != Control::None) return at;
    if (const auto index = document_->Attribute(at, "tabindex")) return *index == "-1" ? kNoElement : at;
    if ((document_->HandlerGroups(at) & Engine::kGroupKey) != 0) return at;
  }
  return kNoElement;
}

// Carries an element's capture over to the window, acting on changes alone. elementCapture_
// remembers what was asked of the window last.
void HtmlWindowEngine::FollowCapture() {
  const bool captured = document_->Capture() != kNoElement;
  if (captured && !elementCapture_) {
    elementCapture_ = true;
    window_.SetCapture();
  } else if (!captured && elementCapture_) {
    elementCapture_ = false;
    // A drag of the window's own thumb uses the same capture, so it is not released under it.
    if (thumbGrip_ < 0) window_.ReleaseCapture();
  }
}

// Brings the scroll bar handlers in line with the page. Bars already known are skipped and keep
// their state; the rest get one handler, shared by the document and this map.
void HtmlWindowEngine::SyncScrollBars() {
  std::erase_if(scrollBars_, [&](const auto& entry) { return !document_->Exists(entry.first); });
  const ElementId root = document_->Root();
  if (root == kNoElement) return;
  for (const ElementId id : document_->Select(root, "widget[type='vscrollbar']")) {
    if (scrollBars_.contains(id)) continue;
    auto bar = std::make_shared<ScrollBarWidget>(document_, &elementProcedure_);
    document_->AttachHandler(id, bar);
    scrollBars_.emplace(id, std::move(bar));
  }
}

ElementId HtmlWindowEngine::FirstScrollBar() {
  // Elements may have gone since the last Update, so stale bars are dropped before one is chosen.
  std::erase_if(scrollBars_, [&](const auto& entry) { return !document_->Exists(entry.first); });
  if (scrollBars_.size() < 2) return scrollBars_.empty() ? kNoElement : scrollBars_.begin()->first;
  // Several: the first in the page.
  const auto bars = document_->Select(document_->Root(), "widget[type='vscrollbar']");
  for (const ElementId id : bars) {
    if (scrollBars_.contains(id)) return id;
  }
  return kNoElement;
}

// Lays out the page and brings everything that hangs on it into place; needed after any change to
// the content, the styles or the window's size.
void HtmlWindowEngine::Update() {
  SyncScrollBars();
  const Math::RECT client = window_.ClientRect();
  const int width = client.right;
  barShown_ = false;
  // With no width, as a window without a client area has, the last layout and page height are
  // kept.
  if (width > 0) {
    pageHeight_ = document_->Layout(width);
    if (pageHeight_ > client.bottom && client.bottom > 0 && width > kBarWidth) {
      barShown_ = true;
      // The bar takes room from the page, so the narrower page is laid out again and may grow. In
      // a window 300 high, a page of 500 that becomes 520 can scroll up to 220.
      pageHeight_ = document_->Layout(width - kBarWidth);
    }
  }
  // The page may have become shorter. This comes before placing, since fields and controls are
  // placed relative to scrollTop_.
  scrollTop_ = std::clamp(scrollTop_, 0, std::max(pageHeight_ - client.bottom, 0));
  PlaceFields();
  PlaceControls();
  window_.Invalidate();
}

// An element can still exist without being in the tree, so the parents are followed up to the
// root.
bool HtmlWindowEngine::InPage(ElementId id) const {
  const ElementId root = document_->Root();
  if (root == kNoElement || !document_->Exists(id)) return false;
  for (ElementId at = id; at != kNoElement; at = document_->Parent(at)) {
    if (at == root) return true;
  }
  return false;
}

// Hands hosted windows back to the owner, either all of them or those whose element has left the
// page. Entries are first moved out of the map, because the owner's answer may lead back here and
// change it.
void HtmlWindowEngine::ReleaseControls(bool all) {
  std::vector<std::pair<ElementId, HostedControl>> gone;
  for (auto it = controls_.begin(); it != controls_.end();) {
    if (!all && InPage(it->first)) {
      ++it;
      continue;
    }
    gone.emplace_back(*it);
    it = controls_.erase(it);
  }
  for (const auto& [id, control] : gone) {
    // An expired life means that the window was already freed, so its pointer must not be used.
    if (control.window == nullptr || control.life.expired()) continue;
    control.window->Hide();
    DestroyControlParams params;
    params.window = &window_;
    params.code = Notification::DestroyControl;
    params.element = document_->Exists(id) ? ElementOf(id) : Engine::Element();
    params.controlWindow = control.window;
    // The owner may free the window now.
    notify_(params);
  }
}

void HtmlWindowEngine::PlaceControls() {
  // An owner's answer may change the page and lay it out again: that pass places them.
  if (placingControls_) return;
  placingControls_ = true;
  ReleaseControls(false);
  const ElementId root = document_->Root();
  const std::vector<ElementId> widgets =
      root == kNoElement ? std::vector<ElementId>() : document_->Select(root, "widget");
  for (const ElementId id : widgets) {
    auto found = controls_.find(id);
    if (found == controls_.end()) {
      CreateControlParams params;
      params.window = &window_;
      params.code = Notification::CreateControl;
      params.element = ElementOf(id);
      notify_(params);
      HostedControl control;
      control.window = params.outControlWindow;
      if (control.window != nullptr) control.life = control.window->Life();
      // Stored even when the owner gave no window, so it is asked once per element and not at
      // every layout.
      found = controls_.emplace(id, control).first;
    }
    const HostedControl& control = found->second;
    if (control.window == nullptr || control.life.expired()) continue;
    // Read after the owner was asked, since the answer may have changed the layout.
    const Engine::ElementRect box = document_->Location(id);
    const bool shown = document_->Visible(id) && box.width > 0 && box.height > 0;
    // A surface window is both moved and sized; any other kind is given its size alone.
    if (auto* surface = dynamic_cast<Platform::Ui::SurfaceWindow*>(control.window)) {
      surface->SetGeometry({box.x, box.y - scrollTop_, box.x + box.width, box.y + box.height - scrollTop_});
    } else {
      control.window->Resize(box.width, box.height);
    }
    // Whatever the parent's state: a hidden parent's child would read as not visible either way.
    if (shown) {
      control.window->Show();
    } else {
      control.window->Hide();
    }
  }
  placingControls_ = false;
}

// Gives the thumb of the window's own bar, in window coordinates. In a window 300 high with a page
// of 900 scrolled by 300, the thumb is 100 high and its top is (300 - 100) * 300 / 600 = 100. It
// does not shrink below 16, so it can still be gripped on long pages.
Math::RECT HtmlWindowEngine::ThumbRect() const {
  const Math::RECT client = window_.ClientRect();
  const int height = client.bottom;
  if (!barShown_ || pageHeight_ <= 0 || height <= 0) return {};
  const int thumb = std::max(height * height / pageHeight_, 16);
  const int range = std::max(pageHeight_ - height, 1);
  const int top = (height - thumb) * scrollTop_ / range;
  return {client.right - kBarWidth, top, client.right, top + thumb};
}

void HtmlWindowEngine::ScrollTo(int top) {
  const int height = window_.ClientRect().bottom;
  top = std::clamp(top, 0, std::max(pageHeight_ - height, 0));
  // Nothing to move or repaint, for instance when the wheel turns at the end of the page.
  if (top == scrollTop_) return;
  scrollTop_ = top;
  PlaceFields();
  PlaceControls();
  window_.Invalidate();
}

// Handles the window's own scroll bar and answers whether the message was taken. thumbGrip_ is the
// distance from the thumb's top to the pointer during a drag and -1 otherwise.
bool HtmlWindowEngine::ScrollBarInput(MessageCode message, int x, int y) {
  const Math::RECT client = window_.ClientRect();
  const Math::RECT thumb = ThumbRect();
  if (message == Message::MouseMove && thumbGrip_ >= 0) {
    const int height = client.bottom;
    const int travel = std::max(height - (thumb.bottom - thumb.top), 1);
    // The reverse of ThumbRect: with a page of 900, a window of 300 and a thumb of 100 gripped at
    // 20, the pointer at 120 gives (120 - 20) * 600 / 200 = 300.
    ScrollTo((y - thumbGrip_) * std::max(pageHeight_ - height, 0) / travel);
    return true;
  }
  if (message == Message::LeftButtonUp && thumbGrip_ >= 0) {
    thumbGrip_ = -1;
    window_.ReleaseCapture();
    return true;
  }
  if (!barShown_ || x < client.right - kBarWidth) return false;
  if (message == Message::LeftButtonDown || message == Message::LeftButtonDoubleClick) {
    if (y >= thumb.top && y < thumb.bottom) {
      thumbGrip_ = y - thumb.top;
      // Captured so that the drag goes on when the pointer leaves the narrow bar.
      window_.SetCapture();
    } else {
      // A press beside the thumb pages towards it.
      ScrollTo(scrollTop_ + (y < thumb.top ? -client.bottom : client.bottom));
    }
  }
  // Presses and releases on the bar are kept from the page, but a plain move is passed on.
  return message != Message::MouseMove;
}

// Draws from back to front: background, page, scroll bar widgets, then the window's own bar.
void HtmlWindowEngine::Paint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) {
  const bool translucent = window_.Options().translucent;
  // A translucent window starts from zero pixels so that what the page leaves empty stays
  // see-through; others start from white.
  surface.Fill(dirty, translucent ? 0x00000000 : 0xFFFFFFFF);
  // The program may have changed a field's value through the page.
  for (const auto& [id, field] : fields_) {
    const std::wstring value = TextOf(document_->Value(id));
    if (field->edit->Text() != value) field->edit->SetText(value);
  }
  const auto painter = Platform::Ui::MakeSurfacePainter(&surface);
  // Shifted up by the scroll position: what lies at 350 in a page scrolled by 300 is drawn at 50.
  document_->Draw(*painter, 0, -scrollTop_,
                  {dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top});
  for (const auto& [id, bar] : scrollBars_) {
    if (!document_->Visible(id)) continue;
    Engine::ElementRect box = document_->Location(id);
    // The widgets are part of the page and scroll with it, unlike the bar drawn below, which stays
    // at the window's edge.
    box.y -= scrollTop_;
    bar->Paint(surface, box);
  }
  if (barShown_) {
    const Math::RECT client = window_.ClientRect();
    surface.Fill({client.right - kBarWidth, 0, client.right, client.bottom}, 0xFFF0F0F0);
    const Math::RECT thumb = ThumbRect();
    surface.Fill({thumb.left + 2, thumb.top + 1, thumb.right - 2, thumb.bottom - 1},
                 thumbGrip_ >= 0 ? 0xFF909090 : 0xFFC0C0C0);
  }
}

// Without a page the answer is 0, here and in MinHeight.
int HtmlWindowEngine::MinWidth() {
  const ElementId root = document_->Root();
  return root == kNoElement ? 0 : document_->MinWidth(root);
}

int HtmlWindowEngine::MinHeight(int width) {
  const ElementId root = document_->Root();
  return root == kNoElement ? 0 : document_->MinHeight(root, width);
}

void HtmlWindowEngine::SetMediaVariable(const std::string& name, const std::string& value) {
  document_->SetMediaVariable(name, value);
  // Styles may depend on the variable, so the page is laid out at once. To set several, set them
  // on the document and update once, as HtmlView does.
  Update();
}

}  // namespace Panekit
