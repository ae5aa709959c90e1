#pragma once
// Small TrueType fonts made in code for the subsetting tests: glyphs as raw bytes, optional naming
// records and extra tables, and collections of such fonts.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/fonts/subset/sfnt_bytes.h"
#include "core/fonts/subset/sfnt_font_builder.h"

namespace SubsetTest {

using Bytes = std::vector<std::uint8_t>;

// A simple glyph: one contour of one point, padded to `size` bytes (even, at least 14).
inline Bytes SimpleGlyph(std::size_t size = 14) {
  Bytes glyph = {0, 1, 0, 0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0};
  glyph.resize(std::max<std::size_t>(size, 14), 0);
  return glyph;
}

// A composite glyph of the components, each with byte offsets and no scale.
inline Bytes CompositeGlyph(const std::vector<std::uint16_t>& components) {
  Bytes glyph = {0xFF, 0xFF, 0, 0, 0, 0, 0, 10, 0, 10};
  for (std::size_t i = 0; i < components.size(); ++i) {
    bool more = i + 1 < components.size();
    Core::SfntPutU16(glyph, more ? 0x0020 : 0);
    Core::SfntPutU16(glyph, components[i]);
    glyph.push_back(0);
    glyph.push_back(0);
  }
  return glyph;
}

struct NameRecord {
  std::uint16_t platform = 3, encoding = 1, language = 0x409, nameId = 4;
  std::u16string text;
};

inline Bytes NameTable(const std::vector<NameRecord>& records) {
  Bytes table, storage;
  Core::SfntPutU16(table, 0);
  Core::SfntPutU16(table, static_cast<std::uint32_t>(records.size()));
  Core::SfntPutU16(table, static_cast<std::uint32_t>(6 + records.size() * 12));
  for (const NameRecord& record : records) {
    Bytes text;
    for (char16_t c : record.text) {
      if (record.platform == 1)
        text.push_back(static_cast<std::uint8_t>(c));
      else
        Core::SfntPutU16(text, c);
    }
    for (std::uint16_t value : {record.platform, record.encoding, record.language, record.nameId})
      Core::SfntPutU16(table, value);
    Core::SfntPutU16(table, static_cast<std::uint32_t>(text.size()));
    Core::SfntPutU16(table, static_cast<std::uint32_t>(storage.size()));
    storage.insert(storage.end(), text.begin(), text.end());
  }
  table.insert(table.end(), storage.begin(), storage.end());
  return table;
}

// A font of the glyphs (an empty entry is an empty glyph) with short or long loca offsets.
inline Core::SfntFontBuilder FontOf(const std::vector<Bytes>& glyphs, bool longLoca = false) {
  Core::SfntFontBuilder builder;
  Bytes head(54, 0);
  head[12] = 0x5F;
  head[13] = 0x0F;
  head[14] = 0x3C;
  head[15] = 0xF5;
  head[19] = 0x40;  // 64 units per em... enough for the readers
  head[18] = 0x04;
  head[51] = longLoca ? 1 : 0;
  Bytes maxp = {0, 0, 0x50, 0};
  Core::SfntPutU16(maxp, static_cast<std::uint32_t>(glyphs.size()));
  Bytes glyf, loca;
  for (const Bytes& glyph : glyphs) {
    if (longLoca)
      Core::SfntPutU32(loca, static_cast<std::uint32_t>(glyf.size()));
    else
      Core::SfntPutU16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
    glyf.insert(glyf.end(), glyph.begin(), glyph.end());
  }
  if (longLoca)
    Core::SfntPutU32(loca, static_cast<std::uint32_t>(glyf.size()));
  else
    Core::SfntPutU16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
  builder.AddTable(Core::SfntTag("head"), head);
  builder.AddTable(Core::SfntTag("maxp"), maxp);
  builder.AddTable(Core::SfntTag("glyf"), glyf);
  builder.AddTable(Core::SfntTag("loca"), loca);
  return builder;
}

// A collection of complete fonts.
inline Bytes Collection(const std::vector<Bytes>& fonts) {
  Bytes out;
  Core::SfntPutU32(out, Core::SfntTag("ttcf"));
  Core::SfntPutU32(out, 0x00010000);
  Core::SfntPutU32(out, static_cast<std::uint32_t>(fonts.size()));
  std::size_t offset = 12 + fonts.size() * 4;
  for (const Bytes& font : fonts) {
    Core::SfntPutU32(out, static_cast<std::uint32_t>(offset));
    offset += (font.size() + 3) & ~std::size_t{3};
  }
  for (const Bytes& font : fonts) {
    std::size_t base = out.size();
    // Table offsets inside each font are relative to the file in a collection.
    Bytes copy = font;
    std::size_t count = Core::SfntU16(copy, 4);
    for (std::size_t i = 0; i < count; ++i)
      Core::SfntSetU32(copy, 12 + i * 16 + 8, static_cast<std::uint32_t>(Core::SfntU32(copy, 12 + i * 16 + 8) + base));
    out.insert(out.end(), copy.begin(), copy.end());
    out.resize((out.size() + 3) & ~std::size_t{3}, 0);
  }
  return out;
}

}  // namespace SubsetTest
