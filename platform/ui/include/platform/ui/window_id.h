#pragma once
// A window's number, unique in the process while the process lives (the first ones of a process
// differ from those of every other process); written as "0x%08x" where a
// window handle is shown or stored as text.

#include <cstdint>
#include <string>

namespace Platform::Ui {

struct WindowId {
  std::uint32_t value = 0;

  bool IsNull() const { return value == 0; }
  std::string ToString() const;
  bool operator==(const WindowId&) const = default;
  auto operator<=>(const WindowId&) const = default;

  // A fresh id, never 0 and never handed out twice.
  static WindowId Next();
};

}  // namespace Platform::Ui
