#pragma once
// The built-in drawings the program carries: the eighteen standard stamps and the normal and
// down note icons, each a Flate-compressed content stream with its box. The streams are made at
// build time by generator/predefined_drawings_generator.cpp; the stamp and note annotations and
// the predefined-appearance manager read them through these lookups.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/math/rectangle.h"
#include "core/annots/appearance_streams/standard_stamp_table.h"

namespace Core {

// The compressed bytes of drawing 0 .. StandardStamps::kDrawingCount - 1 (stamps by index, then
// the normal and the down note icon); empty outside that range.
std::span<const std::uint8_t> PredefinedDrawingBytes(int drawing);

// A standard stamp's box, [0 0 width 52]; an index outside 0..17 gives the box of index 0.
Math::Rectangle GetPredefinedStampBBox(int index);
// A standard stamp's compressed drawing and its length; outside 0..17, those of index 0.
std::span<const std::uint8_t> GetPredefinedStampData(int index);
std::size_t GetPredefinedStampDataLength(int index);
// The name written for a standard stamp; empty for an index outside the table.
std::string_view GetStandardStampName(int index);
// The index of a standard stamp's name (exact, case-sensitive); -1 when it names none.
int GetStandardStampIndex(std::string_view name);

// The box a stamp with the user's own text is drawn in, [0 0 300 100].
Math::Rectangle GetDynamicStampBox();

// The note icons' box, [0 0 24 24], and their compressed drawings.
Math::Rectangle GetNoteIconBox();
std::span<const std::uint8_t> GetNoteIconData(bool down);

}  // namespace Core
