/*
 * Picks a font for each character and remembers the choice for the life of the object. FontFor
 * answers from chosen_ and otherwise asks Find, which tries the primary font before an installed
 * face. The constructor reduces the primary font's name to a family, which Find passes on as the
 * preference for that face.
 */
#include "core/annots/widgets/fallback_fonts.h"

#include <cstdio>
#include <string_view>

#include "core/annots/widgets/widget_appearance.h"
#include "core/content/text/text_char.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/system_font_table.h"
#include "platform/diagnostic_log.h"

namespace Core {

FallbackFonts::FallbackFonts(Repository* store, std::shared_ptr<FontResource> primary)
    : store_(store), primary_(std::move(primary)) {
  if (!primary_) return;
  // fontconfig knows the family, not the PostScript name with its style or a subset's tag.
  const std::string family = primary_->GetFamily().name;
  std::string_view name = family;
  // The tag is six characters and a plus: ABCDEF+Arial-Bold becomes Arial-Bold here and Arial
  // after the hyphen step. A name that starts with a hyphen is kept whole.
  if (name.size() > 7 && name.substr(6, 1) == "+") name.remove_prefix(7);
  if (const std::size_t hyphen = name.find('-'); hyphen != std::string_view::npos && hyphen > 0) {
    name = name.substr(0, hyphen);
  }
  family_ = std::string(name);
}

std::shared_ptr<FontResource> FallbackFonts::FontFor(char32_t character) {
  // A null font is stored too, so a character without a font is searched for and logged just once
  // per object.
  if (auto it = chosen_.find(character); it != chosen_.end()) return it->second;
  std::shared_ptr<FontResource> font = Find(character);
  if (!font && character > U' ') {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    Platform::DiagnosticLog::Process().Write(
        "core/annots", std::string("no installed font has ") + code + "; the field's appearance leaves it out");
  }
  chosen_.emplace(character, font);
  return font;
}

std::shared_ptr<FontResource> FallbackFonts::Find(char32_t character) {
  if (!primary_) return nullptr;
  if (primary_->CanEncodeUnicode(character)) return primary_;
  const std::shared_ptr<FontLookup> lookup = WidgetAppearance::DocumentFontLookup(store_);
  if (!lookup) return nullptr;
  const std::optional<Platform::FontSource::Face> face = InstalledFonts().FindFaceCovering(character, family_);
  if (!face) return nullptr;
  std::shared_ptr<FontResource> font = lookup->CreateFontFromFile(face->file.string(), face->index);
  // The loaded font must itself encode the character; if it cannot, the result is null and no
  // second face is tried.
  if (font && font->CanEncodeUnicode(character)) return font;
  return nullptr;
}

float FallbackFonts::AdvanceOf(const TextState& state, const FontResource& font, char32_t character) {
  return TextChar::ComputeWidth(state, &font, TextChar::EncodeOf(font, character));
}

}  // namespace Core
