#pragma once
// The quick-access mask in the settings store ("DefaultControls" under "QuickAccessControls"):
// loaded once when the ribbon is built, saved when the main frame closes. A settings failure
// loads the default mask (63) and saves nothing.

#include <cstdint>

#include "main/ribbon/bar/quick_access_buttons.h"

namespace Ribbon {

class QuickAccessControlSerializer : public QuickAccessBottons {
 public:
  std::int32_t Load() const;
  // Writes the row's visible mask; nothing without a row.
  void Save(const QuickAccessRow* row) const;
  void RestoreSaved(QuickAccessRow* row, const QuickAccessFactory& factory) const;
};

}  // namespace Ribbon
