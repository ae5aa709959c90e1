#include "panekit/behaviors/tabs.h"

#include "element_helpers.h"
#include "panekit/engine/element_state.h"
#include "platform/ui/input_event.h"

namespace Panekit {

namespace Modifier = Platform::Ui::Modifier;
namespace Key = Platform::Ui::VirtualKey;

namespace {
constexpr unsigned kTabsGroups =
    Engine::kGroupMouse | Engine::kGroupKey | Engine::kGroupFocus | Engine::kGroupBehavior | Engine::kGroupMethod;

Element Of(const Element& anchor, ElementId id) { return id == kNoElement ? Element() : anchor.Sibling(id); }

// Attribute values go into selectors in double quotes; a quote in the value matches nothing.
std::string Quoted(const std::string& value) {
  if (value.find('"') != std::string::npos) return "\"\x01\"";
  return "\"" + value + "\"";
}

// The first child of `parent` that matches (the selectors ":root>..." of the tabs element).
ElementId FirstChildMatching(const HtmlDocument& document, ElementId parent, const std::string& selector) {
  if (parent == kNoElement) return kNoElement;
  const int count = document.ChildCount(parent);
  for (int i = 0; i < count; ++i) {
    const ElementId child = document.Child(parent, i);
    if (document.Matches(child, selector)) return child;
  }
  return kNoElement;
}

// ":root>.strip>" followed by `selector`.
ElementId FirstTab(const HtmlDocument& document, ElementId he, const std::string& selector) {
  const int count = document.ChildCount(he);
  for (int i = 0; i < count; ++i) {
    const ElementId strip = document.Child(he, i);
    if (!document.Matches(strip, ".strip")) continue;
    if (const ElementId tab = FirstChildMatching(document, strip, selector); tab != kNoElement) return tab;
  }
  return kNoElement;
}

ElementId PanelOf(const HtmlDocument& document, ElementId he, ElementId tab) {
  const std::string panel = document.Attribute(tab, "panel").value_or("");
  return FirstChildMatching(document, he, "[name=" + Quoted(panel) + "]");
}

ElementId CurrentTab(const HtmlDocument& document, ElementId he) { return FirstTab(document, he, "[panel]:current"); }
}  // namespace

tabs::tabs() : custom_behavior(kTabsGroups, "tabs") {}

void tabs::attached(const Element& he) {
  custom_behavior::attached(he);
  const auto document = he.Document();
  if (!document) return;
  const ElementId tab = FirstTab(*document, he.Id(), "[panel][selected]");
  if (tab == kNoElement) return;
  const ElementId panel = PanelOf(*document, he.Id(), tab);
  if (panel == kNoElement) return;
  document->SetState(document->Parent(tab), Engine::kStateCurrent, 0);
  document->SetState(tab, Engine::kStateCurrent, 0);
  document->SetState(panel, Engine::kStateExpanded, 0);
}

bool tabs::select_tab(const Element& he, const Element& tab) {
  const auto document = he.Document();
  if (!document || !tab || HasState(*document, tab.Id(), Engine::kStateCurrent)) return true;
  const ElementId previousPanel = FirstChildMatching(*document, he.Id(), "[name]:expanded");
  const ElementId previousTab = CurrentTab(*document, he.Id());
  const ElementId panel = PanelOf(*document, he.Id(), tab.Id());
  if (panel == kNoElement) return true;
  if (previousPanel != kNoElement) {
    document->SetAttribute(previousPanel, "selected", std::nullopt);
    document->SetState(previousPanel, Engine::kStateCollapsed, Engine::kStateExpanded);
  }
  if (previousTab != kNoElement) {
    document->SetAttribute(previousTab, "selected", std::nullopt);
    document->SetState(previousTab, 0, Engine::kStateCurrent);
  }
  document->SetAttribute(panel, "selected", std::string());
  document->SetState(panel, Engine::kStateExpanded, Engine::kStateCollapsed);
  document->SetAttribute(tab.Id(), "selected", std::string());
  document->SetState(tab.Id(), Engine::kStateCurrent, 0);
  document->SetState(document->Parent(tab.Id()), Engine::kStateCurrent, 0);
  if (previousTab != kNoElement) document->PostEvent(previousTab, kElementCollapsed, 0, previousTab);
  document->PostEvent(tab.Id(), kElementExpanded, 0, tab.Id());
  return true;
}

Element tabs::target_tab(const Element& he, const Element& target) const {
  const auto document = he.Document();
  if (!document) return {};
  for (ElementId at = target.Id(); at != kNoElement && at != he.Id(); at = document->Parent(at)) {
    if (document->Attribute(at, "panel")) return Of(he, at);
  }
  return {};
}

bool tabs::on_mouse(const Element& he, const Element& target, unsigned event_type, int, int, unsigned, unsigned) {
  if (event_type != MouseCommand::Down && event_type != MouseCommand::DoubleClick) return false;
  const Element tab = target_tab(he, target);
  return tab ? select_tab(he, tab) : false;
}

bool tabs::on_key(const Element& he, const Element&, unsigned event_type, int code, unsigned keyboard_states) {
  if (event_type != KeyCommand::Down) return false;
  const auto document = he.Document();
  if (!document) return false;
  const ElementId current = CurrentTab(*document, he.Id());
  if (current == kNoElement) return false;
  const ElementId strip = document->Parent(current);
  const int count = document->ChildCount(strip);
  const auto enabled = [&](int i) {
    const ElementId tab = document->Child(strip, i);
    return tab != kNoElement && !HasState(*document, tab, Engine::kStateDisabled);
  };
  // The first enabled tab from `from` in steps of `step`; -1 when none.
  const auto scan = [&](int from, int step) {
    for (int i = from; i >= 0 && i < count; i += step) {
      if (enabled(i)) return i;
    }
    return -1;
  };
  const int at = document->Index(current);
  int found = -1;
  if (code == Key::Tab) {
    if ((keyboard_states & Modifier::Control) == 0) return false;
    found = (keyboard_states & Modifier::Shift) != 0 ? scan(at - 1, -1) : scan(at + 1, 1);
  } else if (code == Key::End || code == Key::Home || code == Key::Left || code == Key::Right) {
    // These move only while the strip's current tab, or something around it, has the focus.
    bool focused = false;
    for (ElementId up = current; up != kNoElement && !focused; up = document->Parent(up)) {
      focused = HasState(*document, up, Engine::kStateFocus);
    }
    if (!focused) return false;
    if (code == Key::End) found = scan(count - 1, -1);
    if (code == Key::Home) found = scan(0, 1);
    if (code == Key::Left) found = scan(at - 1, -1);
    if (code == Key::Right) found = scan(at + 1, 1);
  } else {
    return false;
  }
  if (found < 0) return false;
  const ElementId tab = document->Child(strip, found);
  if (!document->Attribute(tab, "panel")) return false;
  return select_tab(he, Of(he, tab));
}

bool tabs::on_event(const Element& he, const Element& target, unsigned event_type, unsigned) {
  if (event_type != kActivateChild) return false;
  if (const Element tab = target_tab(he, target)) select_tab(he, tab);
  return true;
}

bool tabs::on_script_call(const Element& he, const std::string& name, const std::vector<HtmlValue>& arguments,
                          HtmlValue& result) {
  if (name != "select" || arguments.size() != 1) return false;
  const auto document = he.Document();
  if (!document) return false;
  const auto* text = std::get_if<std::wstring>(&arguments.front());
  const std::string tabName = Common::WideToUtf8(text != nullptr ? *text : std::wstring());
  const ElementId tab = FirstTab(*document, he.Id(), "[panel=" + Quoted(tabName) + "]");
  if (tab != kNoElement) select_tab(he, Of(he, tab));
  result = true;
  return true;
}

}  // namespace Panekit
