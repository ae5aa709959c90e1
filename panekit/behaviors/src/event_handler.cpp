#include "panekit/behaviors/event_handler.h"

namespace Panekit {

namespace {
Element ElementIn(Engine::HtmlDocument& document, Engine::ElementId id) {
  return Element(document.shared_from_this(), id);
}

constexpr unsigned SinkingFlag(Engine::EventPhase phase) { return phase == Engine::EventPhase::Sinking ? 0x8000 : 0; }
}  // namespace

std::shared_ptr<event_handler> event_handler::attach(const Element&) {
  // Shared behaviours live as long as the process: the engine holds them without owning them.
  return std::shared_ptr<event_handler>(std::shared_ptr<void>(), this);
}

bool event_handler::handle_mouse(const Element& he, MouseParams& params) {
  return on_mouse(he, params.target, params.command, params.elementX, params.elementY, params.buttons,
                  params.modifiers);
}

bool event_handler::handle_key(const Element& he, KeyParams& params) {
  return on_key(he, params.target, params.command, params.keyCode, params.modifiers);
}

bool event_handler::handle_scripting_call(const Element& he, ScriptCall& call) {
  return on_script_call(he, call.name, call.arguments, call.result);
}

bool event_handler::handle_event(const Element& he, BehaviorEventParams& params) {
  return on_event(he, params.heTarget, params.cmd, params.reason);
}

bool event_handler::on_mouse(const Element&, const Element&, unsigned, int, int, unsigned, unsigned) { return false; }
bool event_handler::on_key(const Element&, const Element&, unsigned, int, unsigned) { return false; }
bool event_handler::on_script_call(const Element&, const std::string&, const std::vector<HtmlValue>&, HtmlValue&) {
  return false;
}
bool event_handler::on_event(const Element&, const Element&, unsigned, unsigned) { return false; }

bool event_handler::handle_draw(const Element&, Platform::Ui::BoxPainter&, const Engine::ElementRect&) { return false; }

void event_handler::OnDraw(Engine::HtmlDocument& document, Engine::ElementId self, Platform::Ui::BoxPainter& painter,
                           const Engine::ElementRect& box) {
  handle_draw(ElementIn(document, self), painter, box);
}

bool event_handler::OnEvent(Engine::ElementId self, const Engine::HtmlEvent& event) {
  if (event.document == nullptr) return false;
  BehaviorEventParams params;
  params.cmd = event.code | SinkingFlag(event.phase);
  params.heTarget = ElementIn(*event.document, event.target);
  params.he = ElementIn(*event.document, event.source);
  params.reason = event.reason;
  return handle_event(ElementIn(*event.document, self), params);
}

bool event_handler::OnMouse(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::MouseEvent& event) {
  MouseParams params;
  params.command = event.command | SinkingFlag(event.phase);
  params.target = ElementIn(document, event.target);
  params.pageX = event.x;
  params.pageY = event.y;
  const Engine::ElementRect box = document.Location(self);
  params.elementX = event.x - box.x;
  params.elementY = event.y - box.y;
  params.buttons = event.buttons;
  params.modifiers = event.modifiers;
  return handle_mouse(ElementIn(document, self), params);
}

bool event_handler::OnKey(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::KeyEvent& event) {
  KeyParams params;
  params.command = event.command | SinkingFlag(event.phase);
  params.target = ElementIn(document, event.target);
  params.keyCode = event.keyCode;
  params.modifiers = event.modifiers;
  return handle_key(ElementIn(document, self), params);
}

bool event_handler::OnCall(Engine::HtmlDocument& document, Engine::ElementId self, const std::string& name,
                           std::span<const HtmlValue> arguments, HtmlValue& result) {
  ScriptCall call;
  call.name = name;
  call.arguments.assign(arguments.begin(), arguments.end());
  if (!handle_scripting_call(ElementIn(document, self), call)) return false;
  result = std::move(call.result);
  return true;
}

void event_handler::OnAttached(Engine::HtmlDocument& document, Engine::ElementId self) {
  attached(ElementIn(document, self));
}

void event_handler::OnDetached(Engine::HtmlDocument& document, Engine::ElementId self) {
  detached(ElementIn(document, self));
}

}  // namespace Panekit
