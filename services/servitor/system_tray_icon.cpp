/*
 * Sends each message with the id of the one before, under a lock so that concurrent callers take
 * turns.
 */
#include "services/servitor/system_tray_icon.h"

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "platform/desktop_notifications.h"

namespace Servitor {

bool SystemTrayIcon::ShowBalloon(const std::wstring& text) {
  const std::string body = Common::WideToUtf8(text.substr(0, kMaxText));
  std::lock_guard lock(lock_);
  const std::uint32_t id = Platform::ShowDesktopNotification(Common::kProductName, Common::kProductName, body,
                                                             std::chrono::milliseconds(kTimeoutMilliseconds), shown_);
  // A failed call returns 0 and leaves the earlier id for the next message.
  if (id != 0) shown_ = id;
  return id != 0;
}

}  // namespace Servitor
