#pragma once
// Edits for page ranges such as 1-3,5,9-12: digits and Backspace get in; a separator only after a
// number and never beside another separator, and a dash only where the range at the caret has
// none yet. So a list typed is numbers joined by single separators, each range with at most one
// dash; it may end with a separator but not begin with one. Reading the ranges out of the text is
// the owner's work. Pasted text is not filtered.

#include <string>

#include "platform/ui/edit_filter.h"

namespace Controls {

class PageRangeEdit {
 public:
  virtual ~PageRangeEdit() = default;

  bool AcceptChar(char32_t c, const Platform::Ui::EditState& state) const;
  // The filter for an edit control; the object must outlive it.
  Platform::Ui::EditFilter Filter() const {
    return {[this](char32_t c, const Platform::Ui::EditState& state) { return AcceptChar(c, state); }, {}};
  }

  // "-" and ",".
  virtual bool IsSeparator(char32_t c) const;
  // `left` is the text before the caret, `before` and `after` the characters beside it.
  virtual bool CanInsertSeparator(const std::wstring& left, char32_t c, char32_t before, char32_t after) const;
};

// Also ";" between ranges, as in 1-3;4-9 (document splitting).
class MultiPageRangeEdit : public PageRangeEdit {
 public:
  bool IsSeparator(char32_t c) const override;
  bool CanInsertSeparator(const std::wstring& left, char32_t c, char32_t before, char32_t after) const override;
};

}  // namespace Controls
