#pragma once
// The eighteen standard stamps as constants: name (written as the stamp's Name), width of the
// built-in drawing's box (every box is 52 high), the annotation colour choosing the stamp sets
// (packed 0x00BBGGRR) and the lettering of our drawing. Standard-library only, so that the
// generator of the drawings reads the same table as the program.

#include <array>
#include <cstdint>
#include <string_view>

namespace Core::StandardStamps {

constexpr int kCount = 18;
constexpr float kHeight = 52.0f;
// The box of a stamp whose text the user gives.
constexpr float kDynamicWidth = 300.0f;
constexpr float kDynamicHeight = 100.0f;
// The note icons' box is a square of this side.
constexpr float kNoteIconSide = 24.0f;

constexpr std::uint32_t Pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return blue * 65536u + green * 256u + red;
}
constexpr std::uint32_t kGreen = Pack(112, 159, 131);
constexpr std::uint32_t kBlue = Pack(108, 140, 199);
constexpr std::uint32_t kOrange = Pack(255, 126, 0);

struct Entry {
  std::string_view name;
  float width;
  std::uint32_t color;
  std::string_view lettering;
};

// By standard index.
constexpr std::array<Entry, kCount> kTable = {{
    {"Approved", 182, kGreen, "APPROVED"},
    {"Experimental", 232, kBlue, "EXPERIMENTAL"},
    {"NotApproved", 232, kOrange, "NOT APPROVED"},
    {"AsIs", 142, kBlue, "AS IS"},
    {"Expired", 142, kOrange, "EXPIRED"},
    {"NotForPublicRelease", 322, kBlue, "NOT FOR PUBLIC RELEASE"},
    {"Confidential", 232, kBlue, "CONFIDENTIAL"},
    {"Final", 142, kBlue, "FINAL"},
    {"Sold", 142, kBlue, "SOLD"},
    {"Departmental", 232, kBlue, "DEPARTMENTAL"},
    {"ForComment", 232, kBlue, "FOR COMMENT"},
    {"TopSecret", 232, kOrange, "TOP SECRET"},
    {"Draft", 142, kBlue, "DRAFT"},
    {"ForPublicRelease", 322, kBlue, "FOR PUBLIC RELEASE"},
    {"Completed", 182, kGreen, "COMPLETED"},
    {"InformationOnly", 322, kBlue, "INFORMATION ONLY"},
    {"PreliminaryResults", 322, kBlue, "PRELIMINARY RESULTS"},
    {"Void", 142, kOrange, "VOID"},
}};

// Any index outside the table stands for the first stamp.
constexpr const Entry& At(int index) { return kTable[index >= 0 && index < kCount ? index : 0]; }

// The index of a name, compared exactly (case counts); -1 for a name outside the table.
constexpr int IndexOf(std::string_view name) {
  for (int i = 0; i < kCount; ++i) {
    if (kTable[i].name == name) return i;
  }
  return -1;
}

// The drawings the generator writes, in this order: the stamps by index, then the two icons.
constexpr int kNoteIconDrawing = kCount;
constexpr int kNoteIconDownDrawing = kCount + 1;
constexpr int kDrawingCount = kCount + 2;

}  // namespace Core::StandardStamps
