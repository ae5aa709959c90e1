#pragma once
// The filter of an edit that takes whole numbers: digits and Backspace get in.

#include "platform/ui/edit_filter.h"

namespace Controls {

inline Platform::Ui::EditFilter DigitsFilter() {
  return {[](char32_t c, const Platform::Ui::EditState&) { return c == 8 || (c >= U'0' && c <= U'9'); }, {}};
}

}  // namespace Controls
