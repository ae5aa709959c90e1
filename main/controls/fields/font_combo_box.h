#pragma once
// The font list of the page-number dialog over one of its drop-down lists: the families of the
// document's fonts first, then the installed families that have a regular, bold, italic or bold
// italic face. Names are shown as they are (UTF-8 names beyond ASCII too), each name once: the
// first family of a name is the one chosen by it. GUI thread only.

#include <string>
#include <vector>

#include "core/fonts/cid/font_lookup.h"

namespace Platform::Ui {
class Dialog;
}

namespace Controls {

class FontComboBox {
 public:
  struct Entry {
    std::wstring name;
    Core::FontFamilyKey family;
  };

  explicit FontComboBox(int id) : id_(id) {}

  // Empties the list, then lists the families of both tables, each table in key order.
  void Fill(const Core::FontFamilyTable& document, const Core::FontFamilyTable& installed);
  // Appends one family unless its name is listed already or empty.
  void AddFont(const Core::FontFamilyKey& family);
  // Shows the names in the dialog's list.
  void Show(Platform::Ui::Dialog& dialog) const;

  const std::vector<Entry>& Entries() const { return entries_; }
  // The first entry whose name starts with `prefix`; -1 when none does.
  int FindPrefix(const std::wstring& prefix) const;
  // The family of the entry; null outside the list.
  const Core::FontFamilyKey* FamilyAt(int index) const;

 private:
  int id_;
  std::vector<Entry> entries_;
};

}  // namespace Controls
