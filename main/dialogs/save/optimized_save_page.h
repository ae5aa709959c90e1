#pragma once
// What the reduce-file-size dialog asks of each of its pages. A page's controls lie on one page of
// the dialog's tab control; the page reads and writes the dialog's copy of the settings only.

#include <vector>

#include "core/document/save/optimized_save_settings.h"
#include "platform/ui/dialog.h"

namespace Dialogs {

class OptimizedSavePage {
 public:
  virtual ~OptimizedSavePage() = default;

  // The page's controls, placed with the page's top left at (x, y) dialog units on page `page` of
  // tab control `tab`.
  virtual std::vector<Platform::Ui::DialogControl> Controls(int tab, int page, int x, int y) const = 0;
  // Once the dialog's controls exist: texts, list entries, the settings shown.
  virtual void Initialize(Platform::Ui::Dialog& dialog) = 0;
  // A click or choice on one of the page's controls; false when `id` is not the page's.
  virtual bool OnCommand(int id) = 0;
  // Puts every number edit of the page through its rule, as leaving it does.
  virtual void ValidateEdits() = 0;

  // Writes the controls into the settings.
  virtual void StoreSettings() = 0;
  // Gives the page's part of the settings the values of quality level 0 to 4.
  virtual void ApplyQualityLevel(unsigned level) = 0;
  // Shows the settings and applies the page's own enabling rules.
  virtual void RefreshControls() = 0;
  // The ids of every control of the page, for enabling them all at once.
  virtual std::vector<int> Items() const = 0;
};

}  // namespace Dialogs
