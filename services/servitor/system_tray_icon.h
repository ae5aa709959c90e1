#pragma once
// The engine's messages to the session's user: desktop notifications under the title
// "Kelo PDF 5", each replacing the previous one. A session without a notification server loses
// them quietly.

#include <cstdint>
#include <mutex>
#include <string>

namespace Servitor {

class SystemTrayIcon {
 public:
  static constexpr std::size_t kMaxText = 255;
  static constexpr std::int64_t kTimeoutMilliseconds = 15000;

  virtual ~SystemTrayIcon() = default;

  // Shows `text` cut to its first 255 characters; whether the notification server took it.
  virtual bool ShowBalloon(const std::wstring& text);

 private:
  std::mutex lock_;
  // The server's id of the shown message, replaced by the next one.
  std::uint32_t shown_ = 0;
};

}  // namespace Servitor
