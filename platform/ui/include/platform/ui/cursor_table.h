#pragma once
// The process-wide table of mouse cursors, addressed by index, so that window code can name a
// cursor by number. Every index starts as the arrow.

namespace Platform::Ui {

enum class CursorShape {
  Arrow,
  IBeam,
  Wait,
  Cross,
  PointingHand,
  OpenHand,
  ClosedHand,
  SizeAll,
  SizeHorizontal,
  SizeVertical,
  SizeDiagonalDown,
  SizeDiagonalUp,
  Forbidden,
  Blank
};

class CursorTable {
 public:
  static constexpr int Size = 64;
  // Indexes outside 0..Size-1 are ignored by Set and read as the arrow.
  static void Set(int index, CursorShape shape);
  static CursorShape Get(int index);
};

}  // namespace Platform::Ui
