#pragma once
// A named behaviour with an invoker and a query host. One object serves every element that names
// it unless its attach makes a handler per element, so its roots are those of the element
// attached last and its per-element state lives in the elements.

#include "panekit/behaviors/behavior_invoker.h"
#include "panekit/behaviors/custom_behavior_base.h"
#include "panekit/dom/jquery_host.h"

namespace Panekit {

class custom_behavior : public custom_behavior_base, public behavior_invoker, public jquery::host {
 public:
  custom_behavior(unsigned subscription, const char* name) : custom_behavior_base(subscription, name) {}

  void attached(const Element& he) override;
  // The invoker's own event first, then the behaviour-event callback.
  bool handle_event(const Element& he, BehaviorEventParams& params) override;
};

}  // namespace Panekit
