#include "platform/ui/cursor_table.h"

#include <array>
#include <atomic>

namespace Platform::Ui {

namespace {
std::array<std::atomic<CursorShape>, CursorTable::Size> table{};
}  // namespace

void CursorTable::Set(int index, CursorShape shape) {
  if (index >= 0 && index < Size) table[index].store(shape);
}

CursorShape CursorTable::Get(int index) {
  if (index < 0 || index >= Size) return CursorShape::Arrow;
  return table[index].load();
}

}  // namespace Platform::Ui
