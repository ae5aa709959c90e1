/*
 * Builds a list of font families with unique names and answers lookups by index or name prefix.
 * Fill gathers the entries, Show passes their names to the dialog in the same order, and FamilyAt
 * turns an index back into a family.
 */
#include "main/controls/fields/font_combo_box.h"

#include <algorithm>

#include "common/text_conversion.h"
#include "platform/ui/dialog.h"

namespace Controls {

void FontComboBox::Fill(const Core::FontFamilyTable& document, const Core::FontFamilyTable& installed) {
  entries_.clear();
  // The document goes first, so its family wins when an installed one has the same name; its
  // families need no face to be listed.
  for (const auto& [family, styles] : document) AddFont(family);
  for (const auto& [family, styles] : installed) {
    const bool styled =
        std::any_of(styles.styles.begin(), styles.styles.end(), [](const auto& style) { return style != nullptr; });
    if (styled) AddFont(family);
  }
}

void FontComboBox::AddFont(const Core::FontFamilyKey& family) {
  std::wstring name = Common::Utf8ToWide(family.name);
  if (name.empty()) return;
  const bool listed =
      std::any_of(entries_.begin(), entries_.end(), [&name](const Entry& entry) { return entry.name == name; });
  if (!listed) entries_.push_back({std::move(name), family});
}

void FontComboBox::Show(Platform::Ui::Dialog& dialog) const {
  std::vector<std::wstring> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.name);
  dialog.SetItemStrings(id_, names);
}

int FontComboBox::FindPrefix(const std::wstring& prefix) const {
  // The comparison is exact, so case matters.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name.starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

const Core::FontFamilyKey* FontComboBox::FamilyAt(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  // Points into the vector: a later Fill or AddFont can leave it dangling.
  return &entries_[static_cast<std::size_t>(index)].family;
}

}  // namespace Controls
