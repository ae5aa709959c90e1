#pragma once
// The Type 1 programs that stand in for the standard fonts: segmented binary (PFB) files of the
// installed URW base-35 fonts, read at run time and never built into the program.

#include <filesystem>
#include <string_view>

#include "core/fonts/base/font_description.h"

namespace Core {

// Where Debian's fonts-urw-base35 installs its PFB files.
inline constexpr const char* kSubstituteProgramFolder = "/usr/share/fonts/X11/Type1";

// The file that stands in for the standard font at `index` (0 Times-Roman to 13 ZapfDingbats);
// empty for any other index.
std::string_view SubstituteProgramFile(int index);

// True for a complete segmented Type 1 program: segments of 0x80, a type byte (1 text, 2 binary)
// and a little-endian length, at least one of each kind, then the end marker 0x80 0x03 as the last
// two bytes.
bool IsSegmentedType1(std::string_view bytes);

// The program in `path`; empty when the file is missing, unreadable, oversized or not a segmented
// Type 1 program.
FontProgramBytes ReadSubstituteProgram(const std::filesystem::path& path);

}  // namespace Core
