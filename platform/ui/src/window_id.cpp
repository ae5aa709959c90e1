#include "platform/ui/window_id.h"

#include <atomic>
#include <cstdio>

namespace Platform::Ui {

std::string WindowId::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

WindowId WindowId::Next() {
  // Even numbers from 0x10000 up, as window handles look.
  static std::atomic<std::uint32_t> next{0x10000};
  return WindowId{next.fetch_add(2)};
}

}  // namespace Platform::Ui
