#include "platform/ui/window_id.h"

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace Platform::Ui {

std::string WindowId::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

WindowId WindowId::Next() {
  // Even numbers, as window handles look, from a base of the process's own: the first 256 windows
  // of two processes never share a number, so a main frame's number names it to other processes.
  static std::atomic<std::uint32_t> next{0x10000u + ((static_cast<std::uint32_t>(::getpid()) & 0x3FFFFFu) << 9)};
  return WindowId{next.fetch_add(2)};
}

}  // namespace Platform::Ui
