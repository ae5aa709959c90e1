#include "panekit/behaviors/custom_behavior.h"

#include "panekit/behaviors/custom_event_handler.h"

namespace Panekit {

void custom_behavior::attached(const Element& he) {
  behavior_invoker::set_root(he);
  jquery::host::set_root(he);
}

bool custom_behavior::handle_event(const Element& he, BehaviorEventParams& params) {
  if (behavior_invoker::handle_event(he, params) != 0) return true;
  return event_handler::handle_event(he, params);
}

void custom_event_handler::set_root(const Element& he) {
  behavior_invoker::set_root(he);
  jquery::host::set_root(he);
}

bool custom_event_handler::handle_event(const Element& he, BehaviorEventParams& params) {
  if (behavior_invoker::handle_event(he, params) != 0) return true;
  return event_handler::handle_event(he, params);
}

}  // namespace Panekit
