/*
 * Maps a standard font's index to its file name, and reads such a file into shared bytes.
 * ReadSubstituteProgram accepts a file only after its size and its segment structure pass, and
 * turns each failure into an empty result, so callers test the pointer and need no error handling.
 */
#include "core/fonts/standard14/substitute_program.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/fonts/standard14/standard_font_data.h"
#include "core/objects/base/file_handle.h"

namespace Core {

namespace {

// The installed programs are 30 to 170 KB; anything far larger is not one of them.
constexpr std::uint64_t kMaxProgramSize = 4u << 20;

constexpr std::array<std::string_view, kStandardFontCount> kFiles = {
    "NimbusRoman-Regular.pfb",  "NimbusRoman-Bold.pfb",  "NimbusRoman-Italic.pfb",  "NimbusRoman-BoldItalic.pfb",
    "NimbusSans-Regular.pfb",   "NimbusSans-Bold.pfb",   "NimbusSans-Italic.pfb",   "NimbusSans-BoldItalic.pfb",
    "NimbusMonoPS-Regular.pfb", "NimbusMonoPS-Bold.pfb", "NimbusMonoPS-Italic.pfb", "NimbusMonoPS-BoldItalic.pfb",
    "StandardSymbolsPS.pfb",    "D050000L.pfb",
};

}  // namespace

std::string_view SubstituteProgramFile(int index) {
  if (index < 0 || index >= kStandardFontCount) return {};
  return kFiles[static_cast<std::size_t>(index)];
}

bool IsSegmentedType1(std::string_view bytes) {
  bool text = false, binary = false;
  std::size_t at = 0;
  // The offset never passes the end, so the subtraction cannot wrap. Running out of bytes before
  // an end marker gives false.
  while (bytes.size() - at >= 2) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0x80) return false;
    const auto type = static_cast<std::uint8_t>(bytes[at + 1]);
    if (type == 3) return at + 2 == bytes.size() && text && binary;
    if (type != 1 && type != 2) return false;
    if (bytes.size() - at < 6) return false;
    std::uint64_t length = 0;
    // Goes from the highest byte down: 2C 01 00 00 gives 0x12C, or 300.
    for (int i = 5; i >= 2; --i) length = (length << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    at += 6;
    // Compared with the bytes left, so even a length of 0xFFFFFFFF cannot carry the offset past
    // the end.
    if (length > bytes.size() - at) return false;
    at += length;
    (type == 1 ? text : binary) = true;
  }
  return false;
}

FontProgramBytes ReadSubstituteProgram(const std::filesystem::path& path) {
  FileHandle file;
  // Our own fixed path: a packaged link to the file is fine.
  if (!file.Open(path, true)) return {};
  const std::uint64_t size = file.GetSize();
  // Checked before the buffer is allocated, so a huge file costs no memory.
  if (size == 0 || size > kMaxProgramSize) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!file.ReadExact(bytes.data(), bytes.size())) return {};
  if (!IsSegmentedType1({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) return {};
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace Core
