#include "core/fonts/subset/sfnt_font.h"

namespace Core {

namespace {

bool IsFaceVersion(std::uint32_t version) {
  return version == 0x00010000 || version == SfntTag("true") || version == SfntTag("OTTO") ||
         version == SfntTag("typ1");
}

}  // namespace

std::vector<SfntFont> SfntFont::LoadAll(SfntBytes data) {
  std::vector<SfntFont> fonts;
  if (SfntU32(data, 0) == SfntTag("ttcf")) {
    std::uint32_t count = SfntU32(data, 8);
    // Each face needs at least its 4-byte offset in the header: bounds the count.
    if (!SfntFits(data, 12, std::size_t{count} * 4)) return fonts;
    for (std::uint32_t i = 0; i < count; ++i) {
      // A face that does not load keeps its place, so that indices stay those of the file.
      auto face = LoadFace(data, SfntU32(data, 12 + std::size_t{i} * 4));
      fonts.push_back(face ? std::move(*face) : SfntFont());
    }
    return fonts;
  }
  if (auto face = LoadFace(data, 0)) fonts.push_back(std::move(*face));
  return fonts;
}

std::optional<SfntFont> SfntFont::LoadFace(SfntBytes data, std::size_t offset) {
  if (!SfntFits(data, offset, 12)) return std::nullopt;
  SfntFont font;
  font.version_ = SfntU32(data, offset);
  if (!IsFaceVersion(font.version_)) return std::nullopt;
  std::size_t count = SfntU16(data, offset + 4);
  if (!SfntFits(data, offset + 12, count * 16)) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t record = offset + 12 + i * 16;
    std::uint32_t tableOffset = SfntU32(data, record + 8);
    std::uint32_t length = SfntU32(data, record + 12);
    if (!SfntFits(data, tableOffset, length)) continue;
    font.tables_.emplace(SfntU32(data, record), data.subspan(tableOffset, length));
  }
  return font;
}

std::optional<SfntBytes> SfntFont::GetTable(std::uint32_t tag) const {
  auto found = tables_.find(tag);
  if (found == tables_.end()) return std::nullopt;
  return found->second;
}

}  // namespace Core
