#include "panekit/behaviors/behavior_wizard.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/format.hpp>

#include "element_helpers.h"
#include "panekit/dom/jquery_object.h"
#include "panekit/engine/element_state.h"
#include "platform/ui/input_event.h"

namespace Panekit {

using jquery::object;

namespace detail {

struct wizard_state {
  jquery::host host;
  Element wizard;
  Element current_page;
  Element current_sequence;
  object previous_buttons, next_buttons, finish_buttons, cancel_buttons;

  std::shared_ptr<HtmlDocument> Document() const { return wizard.Document(); }

  // A name read from a page, made safe for a selector's double quotes (a quote matches nothing).
  static std::string InQuotes(const std::string& value) {
    return value.find('"') != std::string::npos ? std::string("\x01") : value;
  }

  object Query(const std::string& pattern, const std::string& name) const {
    return host.query((boost::format(pattern) % InQuotes(name)).str());
  }

  Element PageNamed(const std::string& name) const {
    const object found = Query("[wizard-page=\"%1%\"]", name);
    return found.first();
  }

  static void SetVisible(object& set, bool visible) {
    if (!set.is_null()) set.css("visibility", visible ? L"visible" : L"collapse");
  }

  static void SetVisible(const Element& element, bool visible) {
    object(element).css("visibility", visible ? L"visible" : L"collapse");
  }

  void Post(const Element& to, unsigned code, unsigned reason) const {
    if (const auto document = Document(); document && to) document->PostEvent(to.Id(), code, reason, to.Id());
  }

  void Send(const Element& to, unsigned code, unsigned reason) const {
    if (const auto document = Document(); document && to) document->SendEvent(to.Id(), code, reason, to.Id());
  }

  void Show(const Element& page, unsigned direction) {
    const auto document = Document();
    if (!document || !page) return;
    if (current_page) {
      Post(current_page, wizard_event_handler::kPageHidden, direction);
      SetVisible(current_page, false);
    }
    current_page = page;
    const ElementId parent = document->Parent(page.Id());
    if (parent != kNoElement && document->Matches(parent, "[wizard-sequence]") && current_sequence.Id() != parent) {
      if (current_sequence) SetVisible(current_sequence, false);
      current_sequence = page.Sibling(parent);
      SetVisible(current_sequence, true);
    }
    Post(page, wizard_event_handler::kPageShown, direction);
    SetVisible(page, true);
    const bool finish = document->Attribute(page.Id(), "wizard-page-finish") &&
                        !document->Attribute(page.Id(), "next-page") &&
                        !document->Attribute(page.Id(), "next-sequence");
    SetVisible(next_buttons, !finish);
    SetVisible(finish_buttons, finish);
    SetVisible(previous_buttons, document->Attribute(page.Id(), "prev-page").has_value());
  }

  void EnterSequence(const std::string& name, bool keepBack) {
    const auto document = Document();
    if (!document) return;
    if (current_sequence) SetVisible(current_sequence, false);
    object sequences = Query("[wizard-sequence=\"%1%\"]", name);
    if (sequences.is_null()) return;
    object first = sequences.query("[wizard-page]:first-child");
    object last = sequences.query("[wizard-page]:last-child");
    const std::string back =
        current_page ? document->Attribute(current_page.Id(), "wizard-page").value_or("") : std::string();
    if (keepBack && current_page && !back.empty()) {
      first.attr("prev-page", Common::Utf8ToWide(back));
    } else if (!keepBack || !current_page) {
      SetVisible(previous_buttons, false);
    }
    last.attr("wizard-page-finish", L"");
    sequences.css("visibility", L"visible");
    current_sequence = sequences.first();
    for (const Element& page : first.elements())
      Send(page, wizard_event_handler::kPageEntering, wizard_event_handler::kForward);
    if (!first.is_null()) Show(first.first(), wizard_event_handler::kForward);
  }

  void Next() {
    const auto document = Document();
    if (!document) return;
    if (!current_page) {
      SetVisible(previous_buttons, false);
      return;
    }
    const Element leaving = current_page;
    Send(leaving, wizard_event_handler::kPageLeaving, wizard_event_handler::kForward);
    const std::string sequence = document->Attribute(leaving.Id(), "next-sequence").value_or("");
    if (!sequence.empty()) {
      EnterSequence(sequence, true);
      return;
    }
    const std::string nextName = document->Attribute(leaving.Id(), "next-page").value_or("");
    Element target = nextName.empty() ? Element() : PageNamed(nextName);
    if (!target) target = object(leaving).next_sibling().first();
    if (!target) return;
    auto name = document->Attribute(leaving.Id(), "wizard-page");
    if (!name) {
      name = (boost::format("wizard-page-%1%") % leaving.Id()).str();
      document->SetAttribute(leaving.Id(), "wizard-page", name);
    }
    document->SetAttribute(target.Id(), "prev-page", name);
    Send(target, wizard_event_handler::kPageEntering, wizard_event_handler::kForward);
    Show(target, wizard_event_handler::kForward);
  }

  void Previous() {
    const auto document = Document();
    if (!document || !current_page) return;
    const Element leaving = current_page;
    Send(leaving, wizard_event_handler::kPageLeaving, wizard_event_handler::kBackward);
    const std::string backName = document->Attribute(leaving.Id(), "prev-page").value_or("");
    Element target = backName.empty() ? Element() : PageNamed(backName);
    if (!target) target = object(leaving).prev_sibling().first();
    if (!target) return;
    Send(target, wizard_event_handler::kPageEntering, wizard_event_handler::kBackward);
    Show(target, wizard_event_handler::kBackward);
  }

  void Finish() {
    const auto document = Document();
    if (!document) return;
    Post(wizard, wizard_event_handler::kFinished, 0);
    if (const ElementId parent = document->Parent(wizard.Id()); parent != kNoElement) {
      Post(wizard.Sibling(parent), wizard_event_handler::kFinished, 0);
    }
    if (current_page) Post(current_page, wizard_event_handler::kFinished, 0);
  }

  // What a button's own click would do: the button click event, from each enabled element.
  void Click(const object& set) const {
    const auto document = Document();
    if (!document) return;
    for (const Element& button : set.elements()) {
      if (!HasState(*document, button.Id(), Engine::kStateDisabled)) {
        document->SendEvent(button.Id(), BehaviorEvent::ButtonClick, 0, button.Id());
      }
    }
  }

  bool Clickable(const object& set) const {
    const auto document = Document();
    if (!document || set.is_null()) return false;
    const ElementId first = set.first().Id();
    return document->Visible(first) && !HasState(*document, first, Engine::kStateDisabled);
  }

  object* SetOfRole(const HtmlValue& role) {
    const auto* text = std::get_if<std::wstring>(&role);
    if (text == nullptr) return nullptr;
    if (boost::iequals(*text, L"previous-button")) return &previous_buttons;
    if (boost::iequals(*text, L"next-button")) return &next_buttons;
    if (boost::iequals(*text, L"finish-button")) return &finish_buttons;
    if (boost::iequals(*text, L"cancel-button")) return &cancel_buttons;
    return nullptr;
  }
};

namespace {
// 0 is false, any other number true, and a value that is no number counts as true.
bool FlagOf(const HtmlValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* number = std::get_if<int>(&value)) return *number != 0;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number != 0;
  return true;
}
}  // namespace

wizard_event_handler::wizard_event_handler()
    : custom_event_handler(Engine::kGroupKey | Engine::kGroupBehavior | Engine::kGroupMethod),
      state_(std::make_unique<wizard_state>()) {}

wizard_event_handler::~wizard_event_handler() = default;

void wizard_event_handler::attached(const Element& he) {
  custom_event_handler::attached(he);
  const auto document = he.Document();
  if (!document) return;
  wizard_state& s = *state_;
  s.host.set_root(he);
  s.wizard = he;
  object pages = s.host.query("[wizard-page]");
  if (!pages.is_null()) {
    for (const Element& page : pages.elements()) document->PostEvent(page.Id(), kPageInit, 0, he.Id());
    pages.css("visibility", L"collapse");
    pages.attr("wizard-element-uid", std::to_wstring(he.Id()));
  }
  object sequences = s.host.query("[wizard-sequence]");
  wizard_state::SetVisible(sequences, false);
  s.previous_buttons = s.host.query("[wizard-button-role=\"previous-button\"]");
  s.next_buttons = s.host.query("[wizard-button-role=\"next-button\"]");
  s.finish_buttons = s.host.query("[wizard-button-role=\"finish-button\"]");
  s.cancel_buttons = s.host.query("[wizard-button-role=\"cancel-button\"]");
  wizard_state::SetVisible(s.finish_buttons, false);
  if (const object start = s.host.query("[wizard-page=\"start-page\"]"); !start.is_null()) {
    s.Show(start.first(), kForward);
  } else if (const object first = s.host.query("[wizard-sequence]:first-child"); !first.is_null()) {
    s.EnterSequence(document->Attribute(first.first().Id(), "wizard-sequence").value_or(""), true);
  } else if (const object page = s.host.query("[wizard-page]:first-child"); !page.is_null()) {
    s.Show(page.first(), kForward);
  }
}

bool wizard_event_handler::handle_key(const Element& he, KeyParams& params) {
  if (params.command == (KeyCommand::Down | KeyCommand::Sinking)) {
    wizard_state& s = *state_;
    if (params.keyCode == Platform::Ui::VirtualKey::Return) {
      if (s.Clickable(s.finish_buttons)) {
        s.Click(s.finish_buttons);
        return true;
      }
      if (s.Clickable(s.next_buttons)) {
        s.Click(s.next_buttons);
        return true;
      }
      return false;
    }
    if (params.keyCode == Platform::Ui::VirtualKey::Escape) {
      if (!s.Clickable(s.cancel_buttons)) return false;
      s.Click(s.cancel_buttons);
      return true;
    }
  }
  return custom_event_handler::handle_key(he, params);
}

bool wizard_event_handler::handle_scripting_call(const Element& he, ScriptCall& call) {
  wizard_state& s = *state_;
  const auto& arguments = call.arguments;
  if (call.name == "set_sequnce" && arguments.size() == 1) {
    const auto* name = std::get_if<std::wstring>(&arguments[0]);
    if (name != nullptr && !name->empty()) {
      s.EnterSequence(Common::WideToUtf8(*name), false);
      call.result = true;
      return true;
    }
  } else if ((call.name == "disable_button" || call.name == "show_button") && arguments.size() == 2) {
    object* set = s.SetOfRole(arguments[0]);
    if (set != nullptr && !set->is_null()) {
      const bool flag = FlagOf(arguments[1]);
      if (call.name == "disable_button") {
        set->set_state(flag ? 0u : unsigned{Engine::kStateDisabled}, flag ? unsigned{Engine::kStateDisabled} : 0u,
                       true);
      } else {
        wizard_state::SetVisible(*set, flag);
      }
      call.result = true;
      return true;
    }
  } else if (call.name == "set_button_text" && arguments.size() == 2) {
    object* set = s.SetOfRole(arguments[0]);
    const auto* text = std::get_if<std::wstring>(&arguments[1]);
    if (set != nullptr && !set->is_null() && text != nullptr && !text->empty()) {
      set->html(*text, 0);
      call.result = true;
      return true;
    }
  }
  return custom_event_handler::handle_scripting_call(he, call);
}

bool wizard_event_handler::handle_event(const Element& he, BehaviorEventParams& params) {
  wizard_state& s = *state_;
  if (params.cmd == BehaviorEvent::ButtonClick) {
    const ElementId target = params.heTarget.Id();
    const auto firstIs = [&](const object& set) { return !set.is_null() && set.first().Id() == target; };
    if (firstIs(s.previous_buttons)) {
      s.Previous();
      return true;
    }
    if (firstIs(s.next_buttons)) {
      s.Next();
      return true;
    }
    if (firstIs(s.finish_buttons)) {
      s.Finish();
      return true;
    }
    return false;
  }
  switch (params.cmd) {
    case kClickPrevious: s.Click(s.previous_buttons); return true;
    case kClickNext: s.Click(s.next_buttons); return true;
    case kClickFinish: s.Click(s.finish_buttons); return true;
    case kClickCancel: s.Click(s.cancel_buttons); return true;
    default: break;
  }
  return custom_event_handler::handle_event(he, params);
}

}  // namespace detail

behavior_wizard::behavior_wizard() : custom_behavior(Engine::kGroupBehavior, "wizard") {}

std::shared_ptr<event_handler> behavior_wizard::attach(const Element&) {
  return std::make_shared<detail::wizard_event_handler>();
}

}  // namespace Panekit
