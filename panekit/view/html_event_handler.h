#pragma once
// The engine's element events for a whole window, one virtual operation per event group. The
// owner T derives from it and hands itself to the engine as the tag; exceptions from the
// operations never reach the engine (they answer 0).

#include "common/caught_exception.h"
#include "panekit/view/html_event_params.h"

namespace Panekit {

template <class T>
class HtmlEventHandler {
 public:
  HtmlEventHandler() = default;
  HtmlEventHandler(const HtmlEventHandler&) = default;
  HtmlEventHandler& operator=(const HtmlEventHandler&) = default;

  virtual void detached(const Engine::Element&) {}
  virtual void attached(const Engine::Element&) {}
  virtual HtmlEventHandler* attach(const Engine::Element&) { return this; }
  virtual int HandleMouse(const Engine::Element&, MouseParams&) { return 0; }
  virtual int HandleKey(const Engine::Element&, KeyParams&) { return 0; }
  virtual int HandleFocus(const Engine::Element&, FocusParams&) { return 0; }
  virtual int HandleTimer(const Engine::Element&, TimerParams&) { return 0; }
  virtual void HandleSize(const Engine::Element&) {}
  virtual int HandleScroll(const Engine::Element&, ScrollParams&) { return 0; }
  virtual int HandleDraw(const Engine::Element&, DrawParams&) { return 0; }
  virtual int HandleMethodCall(const Engine::Element&, MethodParams&) { return 0; }
  virtual int HandleScriptCall(const Engine::Element&, ScriptCall&) { return 0; }
  virtual int HandleEvent(const Engine::Element&, BehaviorEventParams&) { return 0; }
  virtual int HandleDataArrived(const Engine::Element&, DataArrivedParams&) { return 0; }
  virtual int HandleGesture(const Engine::Element&, GestureParams&) { return 0; }
  virtual int HandleExchange(const Engine::Element&, ExchangeParams&) { return 0; }

  // `tag` is the owner; `params` the group's structure.
  static int ElementProc(void* tag, const Engine::Element& element, unsigned group, void* params) {
    if (tag == nullptr) return 0;
    HtmlEventHandler& self = *static_cast<HtmlEventHandler*>(static_cast<T*>(tag));
    try {
      switch (group) {
        case EventGroupCode::Initialization: {
          const unsigned cmd = static_cast<InitializationParams*>(params)->cmd;
          if (cmd == 0) self.detached(element);
          if (cmd == 1) self.attached(element);
          return 1;
        }
        case EventGroupCode::Mouse: return self.HandleMouse(element, *static_cast<MouseParams*>(params));
        case EventGroupCode::Key: return self.HandleKey(element, *static_cast<KeyParams*>(params));
        case EventGroupCode::Focus: return self.HandleFocus(element, *static_cast<FocusParams*>(params));
        case EventGroupCode::Scroll: return self.HandleScroll(element, *static_cast<ScrollParams*>(params));
        case EventGroupCode::Timer: return self.HandleTimer(element, *static_cast<TimerParams*>(params));
        case EventGroupCode::Size: self.HandleSize(element); return 0;
        case EventGroupCode::Draw: return self.HandleDraw(element, *static_cast<DrawParams*>(params));
        case EventGroupCode::DataArrived:
          return self.HandleDataArrived(element, *static_cast<DataArrivedParams*>(params));
        case EventGroupCode::BehaviorEvent:
          return self.HandleEvent(element, *static_cast<BehaviorEventParams*>(params));
        case EventGroupCode::MethodCall: {
          auto* method = static_cast<MethodParams*>(params);
          if (method->methodId == kScriptCallMethod) {
            return self.HandleScriptCall(element, static_cast<XCallParams*>(method)->call);
          }
          return self.HandleMethodCall(element, *method);
        }
        case EventGroupCode::Exchange: return self.HandleExchange(element, *static_cast<ExchangeParams*>(params));
        case EventGroupCode::Gesture: return self.HandleGesture(element, *static_cast<GestureParams*>(params));
        default: return 0;
      }
    } catch (...) {
      // A handler's failure is the handler's: the engine sees the event as not handled.
      Common::LogCaught("panekit/view", "an event handler failed; taken as not handled");
      return 0;
    }
  }

 protected:
  ~HtmlEventHandler() = default;
};

}  // namespace Panekit
