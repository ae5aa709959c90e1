#pragma once
// Runs a function within an element's event processing: the function waits in a table under a
// key, and a private behaviour event carrying the key as its reason is sent (invoke) or posted
// (begin_invoke) to the root element; the handler that finds the key in its table runs it. Keys
// are unique in the process, so an invoker on an ancestor never runs another's call. GUI thread.

#include <functional>
#include <map>
#include <memory>

#include "panekit/engine/element.h"
#include "panekit/view/html_event_params.h"

namespace Panekit {

class behavior_invoker {
 public:
  // The private event's command.
  static constexpr unsigned kInvokeEvent = 0x1101;

  behavior_invoker() = default;
  // A copy shares the root, not the pending calls.
  behavior_invoker(const behavior_invoker& other) : root_(other.root_) {}
  behavior_invoker& operator=(const behavior_invoker& other) {
    root_ = other.root_;
    return *this;
  }
  ~behavior_invoker() = default;

  void set_root(const Engine::Element& root) { root_ = root; }
  const Engine::Element& root() const { return root_; }

  // Runs `call` now, through the root element's event processing. Without a root the call never
  // runs and waits until the invoker ends.
  void invoke(std::function<void()> call);
  // Queues `call` to run from a later turn of the window's loop.
  void begin_invoke(std::function<void()> call);
  // Runs the pending call the invoke event names; 1 when it did, else 0.
  int handle_event(const Engine::Element& he, const BehaviorEventParams& params);

 protected:
  using CallTable = std::map<unsigned, std::shared_ptr<std::function<void()>>>;
  CallTable& invoke_map();

 private:
  unsigned Store(std::function<void()> call);

  Engine::Element root_;
  std::unique_ptr<CallTable> pending_;
};

}  // namespace Panekit
