#pragma once
// The base of handlers that serve one element each (made by a behaviour's attach): an event
// handler with an invoker and a query host, both rooted at the element it is attached to.

#include "panekit/behaviors/behavior_invoker.h"
#include "panekit/behaviors/event_handler.h"
#include "panekit/dom/jquery_host.h"

namespace Panekit {

class custom_event_handler : public event_handler, public behavior_invoker, public jquery::host {
 public:
  explicit custom_event_handler(unsigned subscription) : event_handler(subscription) {}

  void attached(const Element& he) override { set_root(he); }
  // The invoker's own event first, then the behaviour-event callback.
  bool handle_event(const Element& he, BehaviorEventParams& params) override;
  // The invoker and the host take the element.
  void set_root(const Element& he);
};

}  // namespace Panekit
