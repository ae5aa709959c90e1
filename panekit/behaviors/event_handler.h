#pragma once
// The root of every element behaviour: an engine handler with an event mask (the groups it is
// sent) and one entry per group, each unpacking its event and calling the group's callback. Event
// codes carry the sinking flag (0x8000) on the way down, as the window's handler sees them. Every
// default answers false: not handled.

#include <memory>
#include <string>
#include <vector>

#include "panekit/engine/element.h"
#include "panekit/view/html_event_params.h"

namespace Panekit {

using Engine::Element;
using Engine::HtmlValue;

class event_handler : public Engine::EventHandler {
 public:
  explicit event_handler(unsigned subscription) : subscribed(subscription) {}
  event_handler(const event_handler&) = default;
  event_handler& operator=(const event_handler&) = default;

  // Engine::EventGroup bits: only these groups are delivered.
  unsigned subscribed;

  virtual void detached(const Element& he) { (void)he; }
  virtual void attached(const Element& he) { (void)he; }
  // The handler that serves `he`; this one (not owned) by default.
  virtual std::shared_ptr<event_handler> attach(const Element& he);

  // Entries.
  virtual bool handle_mouse(const Element& he, MouseParams& params);
  virtual bool handle_key(const Element& he, KeyParams& params);
  virtual bool handle_scripting_call(const Element& he, ScriptCall& call);
  virtual bool handle_event(const Element& he, BehaviorEventParams& params);
  // Draws over `he` once the page has drawn it; `box` is its border box on the painter's surface.
  virtual bool handle_draw(const Element& he, Platform::Ui::BoxPainter& painter, const Engine::ElementRect& box);

  // Callbacks. Mouse points are relative to `he`; keyboard states are Platform::Ui::Modifier bits.
  virtual bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                        unsigned keyboard_states);
  virtual bool on_key(const Element& he, const Element& target, unsigned event_type, int code,
                      unsigned keyboard_states);
  virtual bool on_script_call(const Element& he, const std::string& name, const std::vector<HtmlValue>& arguments,
                              HtmlValue& result);
  virtual bool on_event(const Element& he, const Element& target, unsigned event_type, unsigned reason);

  // Engine::EventHandler.
  unsigned Groups() const final { return subscribed; }
  bool OnEvent(Engine::ElementId self, const Engine::HtmlEvent& event) final;
  bool OnMouse(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::MouseEvent& event) final;
  bool OnKey(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::KeyEvent& event) final;
  bool OnCall(Engine::HtmlDocument& document, Engine::ElementId self, const std::string& name,
              std::span<const HtmlValue> arguments, HtmlValue& result) final;
  void OnDraw(Engine::HtmlDocument& document, Engine::ElementId self, Platform::Ui::BoxPainter& painter,
              const Engine::ElementRect& box) final;
  void OnAttached(Engine::HtmlDocument& document, Engine::ElementId self) final;
  void OnDetached(Engine::HtmlDocument& document, Engine::ElementId self) final;
};

}  // namespace Panekit
