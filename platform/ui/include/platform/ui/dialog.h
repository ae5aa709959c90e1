#pragma once
// A dialog built from a template, its controls addressed by id. Run through Modal::RunDialog:
// the dialog has its own event loop, which only EndDialog (or PostClose) ends; hiding the dialog
// does not. GUI thread only, except PostClose.

#include <memory>
#include <string>

#include "common/math/win_rect.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class Dialog : public Window {
 public:
  explicit Dialog(const DialogTemplate& layout);
  ~Dialog() override;

  // Ends the dialog's loop with `result`. Before the loop runs, the next run ends at once with it.
  void EndDialog(int result);
  // EndDialog from any thread, even before the dialog is shown; dropped when the dialog is gone.
  void PostClose(int result);
  // Lets the other windows take input while the loop goes on, and hides the dialog; ResumeModal
  // shows it and makes it modal again.
  void SuspendModal();
  void ResumeModal();
  bool IsRunning() const;
  bool IsSuspended() const;

  // Controls by id. Unknown ids: empty text, false, no effect.
  bool HasItem(int id) const;
  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  void EnableItem(int id, bool enabled);
  bool IsItemEnabled(int id) const;
  // Acts as a click on button `id` (nothing when the button is disabled).
  void Click(int id);
  // The control's rectangle in the dialog's client pixels.
  Math::RECT ItemRect(int id) const;
  // Pixels of a rectangle in dialog units, with this dialog's font.
  Math::RECT MapDialogRect(const Math::RECT& units) const;

 protected:
  // After the controls exist, before the dialog shows.
  virtual void OnInitDialog() {}
  // A button was clicked. The default ends the dialog with Ok or Cancel for those ids; true when
  // handled.
  virtual bool OnCommand(int id);

 private:
  friend class Modal;
  // Shows the dialog and runs its loop until it ends; the result.
  int RunLoop(Window* parent);

  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
