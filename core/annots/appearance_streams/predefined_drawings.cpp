/*
 * Maps stamp indices, stamp names and the two icon states to boxes and compressed drawings, taking
 * every size and number from the constants of StandardStamps.
 */
#include "core/annots/appearance_streams/predefined_drawings.h"

namespace Core {

namespace {

// A box from the origin: PDF's [0 0 width height].
Math::Rectangle Box(float width, float height) { return Math::Rectangle(0.0f, height, width, 0.0f); }

}  // namespace

Math::Rectangle GetPredefinedStampBBox(int index) {
  return Box(StandardStamps::At(index).width, StandardStamps::kHeight);
}

std::span<const std::uint8_t> GetPredefinedStampData(int index) {
  // The index is folded to 0 before the lookup because drawings 18 and 19 exist too: they are the
  // note icons, and index 18 would otherwise draw one.
  return PredefinedDrawingBytes(index >= 0 && index < StandardStamps::kCount ? index : 0);
}

std::size_t GetPredefinedStampDataLength(int index) { return GetPredefinedStampData(index).size(); }

std::string_view GetStandardStampName(int index) {
  // Unlike the box and the drawing, the name has no fallback to index 0.
  return index >= 0 && index < StandardStamps::kCount ? StandardStamps::kTable[index].name : std::string_view();
}

int GetStandardStampIndex(std::string_view name) { return StandardStamps::IndexOf(name); }

Math::Rectangle GetDynamicStampBox() { return Box(StandardStamps::kDynamicWidth, StandardStamps::kDynamicHeight); }

Math::Rectangle GetNoteIconBox() { return Box(StandardStamps::kNoteIconSide, StandardStamps::kNoteIconSide); }

std::span<const std::uint8_t> GetNoteIconData(bool down) {
  return PredefinedDrawingBytes(down ? StandardStamps::kNoteIconDownDrawing : StandardStamps::kNoteIconDrawing);
}

}  // namespace Core
