#pragma once
// The small window that stays up while the user picks the target of a "Go to a Page" action in
// the document view: it says how, and its Cancel (or close box) gives the pick up. Modeless.
// GUI thread only.

#include <functional>

#include "main/dialogs/skin_dialog.h"

class SelectDestinationDialog : public SkinDialog {
 public:
  static constexpr int kHelpText = 5575;

  // `cancelled` runs when the user gives the pick up.
  explicit SelectDestinationDialog(std::function<void()> cancelled, Platform::Ui::Window* parent = nullptr);

  ~SelectDestinationDialog() override;

  // Shows the window beside the view; Finish hides it.
  void Begin();
  void Finish();
  // A pick under way is given up, as its Cancel does (a window that closes meanwhile must not go
  // while the dialog waiting for the pick is still open); false when none is.
  static bool CancelActivePick();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;

 private:
  std::function<void()> cancelled_;
  bool initialized_ = false;
  static SelectDestinationDialog* active_;
};
