#pragma once
// Re-applies the interface language's font to a window and its controls; dialogs and panes
// implement it and call it again when the language changes.

namespace Dialogs {

class DialogFontUpdater {
 public:
  virtual ~DialogFontUpdater() = default;
  virtual void UpdateDialogFont() = 0;
};

}  // namespace Dialogs
