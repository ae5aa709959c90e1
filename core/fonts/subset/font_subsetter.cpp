/*
 * Cuts a TrueType face down to the requested glyphs while each glyph stays at its own index. A
 * Load call picks one face into selected_, and Subset then reads its glyph locations, follows
 * composites to their components and has a builder assemble the new tables. Two glyph sets travel
 * through the work: those with outlines, which are copied, and those plus the requested blank
 * ones, which decide the glyph count and the characters. Tables that can't be cut are taken from
 * the face as they are.
 */
#include "core/fonts/subset/font_subsetter.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/fonts/subset/bitmap_tables.h"
#include "core/fonts/subset/glyph_locations.h"
#include "core/fonts/subset/kept_glyph_tables.h"
#include "core/fonts/subset/sfnt_font_builder.h"
#include "platform/unicode_library.h"

namespace Core {

namespace {

// The tables BuildFont copies from the face when they are present and not marked as removed. The
// space in "cvt " belongs to its four-byte tag.
constexpr std::array<std::string_view, 17> kKeptTables = {"head", "hhea", "loca", "maxp", "cvt ", "prep",
                                                          "glyf", "hmtx", "fpgm", "EBDT", "EBLC", "EBSC",
                                                          "bdat", "bloc", "bhed", "cmap", "name"};

// A naming-table string as Unicode: UTF-16BE for the Unicode and Windows platforms, Mac Roman for
// Macintosh Roman, Latin-1 for anything else.
std::u16string DecodeName(std::uint16_t platform, std::uint16_t encoding, SfntBytes bytes) {
  std::u16string text;
  if (platform == 0 || platform == 3) {
    // An odd byte at the end is dropped: 5 bytes give 2 units.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(SfntU16(bytes, i)));
    return text;
  }
  // Latin-1 byte values equal the first 256 Unicode code points, so widening each byte is the
  // whole conversion.
  if (platform != 1 || encoding != 0) {
    for (const std::uint8_t byte : bytes) text.push_back(static_cast<char16_t>(byte));
    return text;
  }
  // Mac Roman: one UTF-16 unit for each byte.
  const Platform::UnicodeLibrary& icu = Platform::Unicode();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, decltype(icu.ucnv_close)> converter(icu.ucnv_open("macintosh", &status),
                                                                        icu.ucnv_close);
  if (U_FAILURE(status) || !converter) return text;
  // The extra unit gives ICU room for its terminating NUL; the resize after the call cuts it off
  // again.
  text.resize(bytes.size() + 1);
  const std::int32_t length =
      icu.ucnv_toUChars(converter.get(), text.data(), static_cast<std::int32_t>(text.size()),
                        reinterpret_cast<const char*>(bytes.data()), static_cast<std::int32_t>(bytes.size()), &status);
  text.resize(U_FAILURE(status) ? 0 : static_cast<std::size_t>(length));
  return text;
}

// The UTF-8 text as UTF-16, a bad sequence as U+FFFD.
std::u16string Utf16OfName(std::string_view name) {
  const Platform::UnicodeLibrary& icu = Platform::Unicode();
  // UTF-8 never takes fewer bytes than the UTF-16 text has units, so the byte count plus one for
  // the NUL is always enough.
  std::u16string text(name.size() + 1, u'\0');
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  icu.u_strFromUTF8WithSub(text.data(), static_cast<std::int32_t>(text.size()), &length, name.data(),
                           static_cast<std::int32_t>(name.size()), 0xFFFD, nullptr, &status);
  // A failed conversion gives an empty text, which FontHasName takes as no match.
  text.resize(U_FAILURE(status) ? 0 : static_cast<std::size_t>(length));
  return text;
}

bool SameNameFolded(const Platform::UnicodeLibrary& icu, const std::u16string& a, const std::u16string& b) {
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t order = icu.u_strCaseCompare(a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                                  static_cast<std::int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
  // The status counts too: a failed comparison that returned 0 would otherwise pass for equal
  // names.
  return U_SUCCESS(status) && order == 0;
}

// Joins one name record into the name under construction: the full name replaces it, a family
// goes in front, a subfamily after.
void AddNamePart(std::u16string& name, std::uint16_t nameId, const std::u16string& part) {
  // Family in front and subfamily behind makes the order of the two records irrelevant: "Foo" and
  // "Bold" give "FooBold" whichever comes first.
  switch (nameId) {
    case 4: name = part; break;
    case 1:
    case 16:
    case 21: name.insert(0, part); break;
    default: name.append(part); break;
  }
}

}  // namespace

int SubsetTrueTypeProgram(const char* fontName, std::span<const std::uint8_t> fontData,
                          std::span<const std::uint32_t> glyphIds, std::vector<std::uint8_t>& out) {
  // Tested before the bytes are read, so an empty request gives 0 even for bytes that hold no
  // font.
  if (fontData.empty() || glyphIds.empty()) return 0;
  FontSubsetter subsetter;
  if (!subsetter.Load(fontName, fontData)) return -1;
  return subsetter.Subset(glyphIds, out);
}

int SubsetTrueTypeFace(std::span<const std::uint8_t> fontData, long faceIndex, std::span<const std::uint32_t> glyphIds,
                       std::vector<std::uint8_t>& out) {
  if (fontData.empty() || glyphIds.empty()) return 0;
  FontSubsetter subsetter;
  if (!subsetter.Load(fontData, faceIndex)) return -1;
  return subsetter.Subset(glyphIds, out);
}

bool FontSubsetter::Load(std::span<const std::uint8_t> data, long faceIndex) {
  // Set even when the load fails; it tells only that a load was tried, and selected_ tells whether
  // it worked.
  loaded_ = true;
  std::vector<SfntFont> fonts = SfntFont::LoadAll(data);
  // There is no fallback to another face here, since glyph ids mean something only in the face
  // they were taken from. Resetting also drops the face of an earlier load, so Subset can't work
  // on the wrong font.
  if (faceIndex >= 0 && static_cast<std::size_t>(faceIndex) < fonts.size() &&
      fonts[static_cast<std::size_t>(faceIndex)].IsValid())
    selected_ = std::move(fonts[static_cast<std::size_t>(faceIndex)]);
  else
    selected_.reset();
  return selected_.has_value();
}

bool FontSubsetter::Load(const char* fontName, std::span<const std::uint8_t> data) {
  loaded_ = true;
  // A string_view can't be built from a null pointer, so null becomes an empty name, which selects
  // the first face.
  selected_ = SelectFont(SfntFont::LoadAll(data), fontName ? std::string_view(fontName) : std::string_view());
  return selected_.has_value();
}

int FontSubsetter::Subset(std::span<const std::uint32_t> glyphIds, std::vector<std::uint8_t>& out) {
  if (!loaded_ || !selected_) return -1;
  auto locations = GlyphLocations::Read(*selected_);
  if (!locations) return 0;
  std::set<std::int32_t> kept;
  // kept ends up empty when no glyph has an outline, for example a request for just a space in a
  // face whose glyph 0 is empty.
  if (!CollectGlyphs(*locations, glyphIds, kept) || kept.empty()) return 0;
  // The requested glyphs without outlines (a space) keep their metrics and characters too.
  std::set<std::int32_t> covered = kept;
  // Ids past the face's glyph count are dropped here, as CollectGlyphs drops them, so both sets
  // hold valid indices only.
  for (std::uint32_t id : glyphIds) {
    if (id < locations->GetGlyphCount()) covered.insert(static_cast<std::int32_t>(id));
  }
  auto builder = BuildFont(kept, covered, *locations);
  if (!builder) return 0;
  std::vector<std::uint8_t> bytes = builder->Serialize();
  // The size is returned as an int, so a larger program counts as not subset. `out` is first
  // written after this test.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
  out = std::move(bytes);
  return static_cast<int>(out.size());
}

// `covered` sets the glyph count and the characters, `kept` the outlines and bitmaps. With the
// last outline at 400 and a requested space at 500 the count is 501, so the space keeps its width.
std::optional<SfntFontBuilder> FontSubsetter::BuildFont(const std::set<std::int32_t>& kept,
                                                        const std::set<std::int32_t>& covered,
                                                        const GlyphLocations& locations) const {
  SfntFontBuilder builder;
  std::set<std::uint32_t> removed;
  // The glyph count ends after the last kept glyph, and the tables indexed by glyph with it.
  const std::uint32_t count = KeptGlyphCount(*selected_, locations.GetGlyphCount(), covered);
  bool hinted = false;
  // The source 'loca' describes only the source 'glyf', so both are barred from the copying loop
  // once the new pair is in the builder.
  if (CopyGlyphs(builder, locations, kept, count, hinted)) removed.insert({SfntTag("glyf"), SfntTag("loca")});
  // Glyphs without instructions call no hinting program: its tables go, unless a glyph kept its
  // instructions as they were (its outline could not be read).
  if (!hinted) removed.insert({SfntTag("fpgm"), SfntTag("prep"), SfntTag("cvt ")});
  // 'maxp', 'hhea' and 'hmtx' are replaced together or not at all, because their counts depend on
  // each other. KeptGlyphCount returns a smaller count only after checking that the metrics reach
  // that far.
  if (count < locations.GetGlyphCount()) {
    auto maxp = CutMaximumProfile(*selected_, count);
    auto metrics = CutMetrics(*selected_, count);
    if (maxp && metrics) {
      builder.AddTable(SfntTag("maxp"), std::move(*maxp));
      builder.AddTable(SfntTag("hhea"), std::move(metrics->first));
      builder.AddTable(SfntTag("hmtx"), std::move(metrics->second));
    }
  }
  // When no map can be made, 'cmap' is not marked as removed, so the loop below copies the face's
  // own. The same holds for 'name'.
  if (auto cmap = KeptCharacterMap(*selected_, covered)) builder.AddTable(SfntTag("cmap"), std::move(*cmap));
  if (auto names = FaceNames(*selected_)) builder.AddTable(SfntTag("name"), std::move(*names));
  BitmapSubsetResult bitmaps = SubsetBitmapTables(*selected_, builder, kept);
  if (bitmaps == BitmapSubsetResult::RemoveBoth || bitmaps == BitmapSubsetResult::RemoveStandard)
    removed.insert({SfntTag("EBDT"), SfntTag("EBLC"), SfntTag("EBSC")});
  if (bitmaps == BitmapSubsetResult::RemoveApple || bitmaps == BitmapSubsetResult::RemoveBoth)
    removed.insert({SfntTag("bdat"), SfntTag("bloc"), SfntTag("bhed")});
  for (std::string_view name : kKeptTables) {
    std::uint32_t tag = SfntTag(name);
    auto table = selected_->GetTable(tag);
    if (removed.contains(tag) || !table) continue;
    builder.AddTable(tag, std::vector<std::uint8_t>(table->begin(), table->end()));
  }
  if (builder.GetTables().empty()) return std::nullopt;
  return builder;
}

std::optional<SfntFont> SelectFont(std::vector<SfntFont> fonts, std::string_view name) {
  // The first face must be valid even when a later one carries the requested name.
  if (fonts.empty() || !fonts.front().IsValid()) return std::nullopt;
  if (!name.empty()) {
    for (SfntFont& font : fonts) {
      if (font.IsValid() && FontHasName(name, font)) return std::move(font);
    }
  }
  // An unknown name is no failure: the first face stands in for it.
  return std::move(fonts.front());
}

bool FontHasName(std::string_view name, const SfntFont& font) {
  const std::u16string requested = Utf16OfName(name);
  // Without this test an empty request would equal a name built from empty records.
  if (requested.empty()) return false;
  const std::u16string regular = requested + u" Regular";
  auto table = font.GetTable(SfntTag("name"));
  if (!table) return false;
  SfntBytes names = *table;
  std::size_t count = SfntU16(names, 2);
  std::size_t storage = SfntU16(names, 4);
  // One name per platform, encoding, language and kind of record set.
  std::map<std::array<std::uint32_t, 4>, std::u16string> built;
  // Records are 12 bytes each after a 6-byte header. The size test ends the loop when the table is
  // shorter than its count claims.
  for (std::size_t i = 0; i < count && SfntFits(names, 6 + i * 12, 12); ++i) {
    std::size_t record = 6 + i * 12;
    std::uint16_t platform = SfntU16(names, record), encoding = SfntU16(names, record + 2);
    std::uint16_t language = SfntU16(names, record + 4), nameId = SfntU16(names, record + 6);
    // Keeps the kinds of name apart, so that a typographic family (16) is never joined to the
    // plain subfamily (2). The values serve only as distinct keys.
    std::uint32_t part = 0;
    switch (nameId) {
      case 1:
      case 2: break;
      case 4: part = 255; break;
      case 16:
      case 17: part = 15; break;
      case 21:
      case 22: part = 1; break;
      // Leaves the switch and goes on to the next record.
      default: continue;
    }
    // String offsets count from the storage area: storage 30 and offset 10 mean byte 40 of the
    // table.
    std::size_t offset = storage + SfntU16(names, record + 10), length = SfntU16(names, record + 8);
    if (!SfntFits(names, offset, length)) continue;
    AddNamePart(built[{platform, encoding, language, part}], nameId,
                DecodeName(platform, encoding, names.subspan(offset, length)));
  }
  const Platform::UnicodeLibrary& icu = Platform::Unicode();
  for (const auto& [key, text] : built) {
    if (SameNameFolded(icu, text, requested) || SameNameFolded(icu, text, regular)) return true;
  }
  return false;
}

bool CollectGlyphs(const GlyphLocations& locations, std::span<const std::uint32_t> glyphIds,
                   std::set<std::int32_t>& kept) {
  if (glyphIds.empty()) return false;
  // Works in waves, starting with glyph 0 and the request. If glyph 40 is built from 7 and 9, the
  // first wave {0, 40} queues {7, 9} for the second.
  std::set<std::int32_t> remaining{0};
  for (std::uint32_t id : glyphIds) remaining.insert(static_cast<std::int32_t>(id));
  while (!remaining.empty()) {
    std::set<std::int32_t> components;
    for (std::int32_t glyph : remaining) {
      // An id above INT32_MAX has turned negative in the cast and is dropped here with those past
      // the end.
      if (glyph < 0 || static_cast<std::uint32_t>(glyph) >= locations.GetGlyphCount()) continue;
      if (locations.GetLength(static_cast<std::uint32_t>(glyph)) == 0) continue;
      auto bytes = locations.GetGlyph(static_cast<std::uint32_t>(glyph));
      if (!bytes) continue;
      for (std::uint32_t component : GlyphLocations::GetComponents(*bytes)) {
        auto id = static_cast<std::int32_t>(component);
        // A component in the current wave gets its turn there anyway, so it needs no queueing.
        if (!kept.contains(id) && !remaining.contains(id)) components.insert(id);
      }
      kept.insert(glyph);
    }
    // Components already kept are not queued again, so a cycle of composites ends.
    std::erase_if(components, [&](std::int32_t id) { return kept.contains(id); });
    remaining = std::move(components);
  }
  return true;
}

bool CopyGlyphs(SfntFontBuilder& builder, const GlyphLocations& locations, const std::set<std::int32_t>& kept,
                std::uint32_t count, bool& hinted) {
  hinted = false;
  count = std::min(count, locations.GetGlyphCount());
  // One entry more than there are glyphs, because a glyph ends where the next one starts.
  std::vector<std::uint32_t> offsets(std::size_t{count} + 1, 0);
  std::vector<std::uint8_t> glyf;
  std::uint32_t lastId = 0, lastOffset = 0;
  // The set runs in ascending order, which the filling of offsets relies on. With count 5, glyph 0
  // of 20 bytes and glyph 3 of 30 bytes, the offsets become 0, 20, 20, 20, 50, 50: glyphs 1, 2 and
  // 4 start and end at the same place and so are empty.
  for (std::int32_t id : kept) {
    auto glyph = static_cast<std::uint32_t>(id);
    auto bytes = locations.GetGlyph(glyph);
    if (id < 0 || glyph >= count || !bytes) continue;
    const auto bare = WithoutInstructions(*bytes);
    if (bare) {
      glyf.insert(glyf.end(), bare->begin(), bare->end());
    } else {
      glyf.insert(glyf.end(), bytes->begin(), bytes->end());
      // Instructions left in one glyph may call the hinting programs, so BuildFont has to keep
      // those tables.
      hinted = true;
    }
    // Short offsets count 16-bit words: an odd glyph gets a pad byte.
    if (!locations.IsLongFormat() && glyf.size() % 2 != 0) glyf.push_back(0);
    for (std::uint32_t j = lastId + 1; j <= glyph; ++j) offsets[j] = lastOffset;
    lastOffset = static_cast<std::uint32_t>(glyf.size());
    offsets[glyph + 1] = lastOffset;
    lastId = glyph;
  }
  for (std::uint32_t j = lastId + 1; j <= count; ++j) offsets[j] = lastOffset;
  std::vector<std::uint8_t> loca;
  // The entry size follows the source format, so the format field in the copied 'head' stays
  // right. Halving the short offsets loses nothing, as padding has made them even.
  loca.reserve(offsets.size() * (locations.IsLongFormat() ? 4 : 2));
  for (std::uint32_t offset : offsets) {
    if (locations.IsLongFormat())
      SfntPutU32(loca, offset);
    else
      SfntPutU16(loca, offset / 2);
  }
  builder.AddTable(SfntTag("glyf"), std::move(glyf));
  builder.AddTable(SfntTag("loca"), std::move(loca));
  return true;
}

}  // namespace Core
