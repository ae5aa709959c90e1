/*
 * Collects tables by tag in an ordered map and writes them out as one font file. Serialize
 * reserves the directory first, then appends each table and fills its record, so a table's offset
 * is known when its record is written. The sum over the whole file comes last, once nothing else
 * will change.
 */
#include "core/fonts/subset/sfnt_font_builder.h"

#include <bit>

namespace Core {

namespace {

std::uint32_t Checksum(SfntBytes data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
    sum += word;
  }
  return sum;
}

constexpr std::uint32_t kHead = SfntTag("head");

}  // namespace

void SfntFontBuilder::AddTable(std::uint32_t tag, std::vector<std::uint8_t> data) {
  tables_.try_emplace(tag, std::move(data));
}

std::vector<std::uint8_t> SfntFontBuilder::Serialize() const {
  std::vector<std::uint8_t> out;
  if (tables_.empty()) return out;
  auto count = static_cast<std::uint32_t>(tables_.size());
  // With 7 tables `power` is 4, and the three search fields are 64, 2 and 112 - 64 = 48.
  std::uint32_t power = std::bit_floor(count);
  SfntPutU32(out, 0x00010000);
  SfntPutU16(out, count);
  SfntPutU16(out, power * 16);
  SfntPutU16(out, static_cast<std::uint32_t>(std::countr_zero(power)));
  SfntPutU16(out, count * 16 - power * 16);
  std::size_t record = out.size();
  out.resize(out.size() + std::size_t{count} * 16);
  std::size_t headOffset = 0;
  for (const auto& [tag, data] : tables_) {
    std::size_t offset = out.size();
    out.insert(out.end(), data.begin(), data.end());
    if (tag == kHead && data.size() >= 12) {
      headOffset = offset;
      // Zeroed before either sum is taken, since the adjustment must not count in them.
      SfntSetU32(out, offset + 8, 0);
    }
    std::uint32_t sum = Checksum(SfntBytes(out).subspan(offset, data.size()));
    out.resize((out.size() + 3) & ~std::size_t{3}, 0);
    SfntSetU32(out, record, tag);
    SfntSetU32(out, record + 4, sum);
    SfntSetU32(out, record + 8, static_cast<std::uint32_t>(offset));
    SfntSetU32(out, record + 12, static_cast<std::uint32_t>(data.size()));
    record += 16;
  }
  // Table data starts at 28 or later, so an offset of 0 means that no head was adjusted.
  if (headOffset != 0) SfntSetU32(out, headOffset + 8, 0xB1B0AFBA - Checksum(out));
  return out;
}

}  // namespace Core
