#include "core/fonts/encodings/character_encodings.h"

#include <algorithm>

#include "kelo_core_resources.h"

namespace Core {

CharacterEncodings::CharacterEncodings(const Platform::Resources& resources) : resources_(resources) {}

std::shared_ptr<CharacterEncodings> CharacterEncodings::Instance() {
  // Made on first use (thread-safe), never during static initialisation.
  static const std::shared_ptr<CharacterEncodings> instance =
      std::make_shared<CharacterEncodings>(Core::ModuleResources());
  return instance;
}

const CharacterEncodings::EncodingTable& CharacterEncodings::GetEncoding(const std::wstring& name) {
  std::lock_guard lock(mutex_);
  auto found = encodings_.find(name);
  if (found != encodings_.end()) return *found->second;
  auto table = std::make_unique<EncodingTable>();
  if (auto bytes = resources_.Find(kEncodingsResourceType, name)) ParseEncodingTable(*bytes, *table);
  return *encodings_.emplace(name, std::move(table)).first->second;
}

const CharacterEncodings::GlyphList& CharacterEncodings::GetGlyphList() {
  if (glyphListLoaded_.load(std::memory_order_acquire)) return glyphList_;
  std::lock_guard lock(mutex_);
  if (!glyphListLoaded_.load(std::memory_order_relaxed)) {
    if (auto bytes = resources_.Find(kEncodingsResourceType, kGlyphListResourceName)) {
      GlyphList list;
      ParseGlyphList(*bytes, list);
      // Entries are counted in 16 bits: a list longer than that is no glyph list.
      if (!list.empty() && list.size() <= 0xFFFF) {
        glyphList_ = std::move(list);
        byValue_.reserve(glyphList_.size());
        for (std::size_t index = 0; index < glyphList_.size(); ++index) {
          byValue_.emplace_back(glyphList_[index].second, static_cast<std::uint16_t>(index));
        }
        std::sort(byValue_.begin(), byValue_.end());
        glyphListLoaded_.store(true, std::memory_order_release);
      }
    }
  }
  return glyphList_;
}

std::optional<std::uint16_t> CharacterEncodings::FindUnicode(std::string_view glyphName) {
  GetGlyphList();
  // The index is complete once the list is loaded, and never written again.
  if (!glyphListLoaded_.load(std::memory_order_acquire)) return std::nullopt;
  const auto found = std::lower_bound(glyphList_.begin(), glyphList_.end(), glyphName,
                                      [](const auto& entry, std::string_view name) { return entry.first < name; });
  if (found == glyphList_.end() || found->first != glyphName) return std::nullopt;
  return found->second;
}

std::string CharacterEncodings::FindGlyphName(std::uint16_t unicode) {
  GetGlyphList();
  // The index is complete once the list is loaded, and never written again.
  if (!glyphListLoaded_.load(std::memory_order_acquire)) return {};
  const auto found =
      std::lower_bound(byValue_.begin(), byValue_.end(), std::pair<std::uint16_t, std::uint16_t>(unicode, 0));
  if (found == byValue_.end() || found->first != unicode) return {};
  return std::string(glyphList_[found->second].first);
}

void CharacterEncodings::ParseEncodingTable(std::span<const std::uint8_t> bytes, EncodingTable& table) {
  for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6) {
    const std::uint32_t code = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                               std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
    table[code] = static_cast<std::uint16_t>(bytes[at + 4] | bytes[at + 5] << 8);
  }
}

namespace {

// Calls `line` with each name and value of a glyph list's bytes, in order.
template <class Line>
void WalkGlyphListLines(std::span<const std::uint8_t> bytes, Line&& line) {
  std::size_t at = 0;
  const std::size_t size = bytes.size();
  while (at < size) {
    const std::size_t nameStart = at;
    while (at < size && bytes[at] != '=') ++at;
    // A name without "=" and value ends the list.
    if (at == nameStart || at + 1 >= size) break;
    const std::string_view name(reinterpret_cast<const char*>(bytes.data() + nameStart), at - nameStart);
    ++at;  // "="
    std::uint16_t value;
    // The value bytes are binary and may themselves be "=" or a line feed; only a line feed right
    // after a single value byte, not followed by another line feed, marks the short form.
    if (at + 1 < size && bytes[at + 1] == '\n' && (at + 2 >= size || bytes[at + 2] != '\n')) {
      value = bytes[at];
      at += 2;
    } else if (at + 1 < size) {
      value = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
      at += 2;
      if (at < size && bytes[at] == '\n') ++at;
    } else {
      break;
    }
    line(name, value);
  }
}

}  // namespace

void CharacterEncodings::ParseGlyphList(std::span<const std::uint8_t> bytes, GlyphList& list) {
  // Counted first, so that the list of every process that draws text is one block of its size
  // (grown entry by entry it held twice that).
  std::size_t count = 0;
  WalkGlyphListLines(bytes, [&](std::string_view, std::uint16_t) { ++count; });
  list.reserve(list.size() + count);
  WalkGlyphListLines(bytes, [&](std::string_view name, std::uint16_t value) { list.emplace_back(name, value); });
  // Sorted with equal names in the order given, of which the last one stays.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t kept = 0;
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (index + 1 < list.size() && list[index + 1].first == list[index].first) continue;
    list[kept++] = list[index];
  }
  list.resize(kept);
}

}  // namespace Core
