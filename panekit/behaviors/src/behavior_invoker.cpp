#include "panekit/behaviors/behavior_invoker.h"

namespace Panekit {

namespace {
// One counter for all invokers: GUI thread only.
unsigned lastCallKey = 0;
}  // namespace

behavior_invoker::CallTable& behavior_invoker::invoke_map() {
  if (!pending_) pending_ = std::make_unique<CallTable>();
  return *pending_;
}

unsigned behavior_invoker::Store(std::function<void()> call) {
  unsigned key = ++lastCallKey;
  if (key == 0) key = ++lastCallKey;  // 0 is no call
  invoke_map()[key] = std::make_shared<std::function<void()>>(std::move(call));
  return key;
}

void behavior_invoker::invoke(std::function<void()> call) {
  const unsigned key = Store(std::move(call));
  if (const auto document = root_.Document()) document->SendEvent(root_.Id(), kInvokeEvent, key, root_.Id());
}

void behavior_invoker::begin_invoke(std::function<void()> call) {
  const unsigned key = Store(std::move(call));
  if (const auto document = root_.Document()) document->PostEvent(root_.Id(), kInvokeEvent, key, root_.Id());
}

int behavior_invoker::handle_event(const Engine::Element&, const BehaviorEventParams& params) {
  if (params.cmd != kInvokeEvent || !pending_) return 0;
  const auto found = pending_->find(params.reason);
  if (found == pending_->end()) return 0;
  // Out of the table before it runs: the call may invoke again.
  const auto call = found->second;
  pending_->erase(found);
  if (*call) (*call)();
  return 1;
}

}  // namespace Panekit
