#pragma once
// The getting-started window's channel: one window per user session. A running window takes
// every later request to come to the front; a start that finds one hands it the request and ends.

#include <functional>
#include <memory>

namespace Platform {
class LocalChannel;
}

namespace Welcomer {

class InstanceChannel {
 public:
  InstanceChannel();
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // Whether a running window took the request to come to the front.
  static bool HandToRunning();
  // Listens for requests; `comeToFront` runs on the GUI thread for each. False when a live window
  // holds the channel (a socket left by a window that died is replaced).
  bool Listen(std::function<void()> comeToFront);

 private:
  std::unique_ptr<Platform::LocalChannel> channel_;
};

}  // namespace Welcomer
