#pragma once
// The Custom tab's editor: every command that may go on the tab (sorted by text, several may be
// selected) beside the commands on it (in the tab's order), with Add, Remove, Remove all, Move up
// and Move down between and beside them. It opens on the tab as it is now; OK rebuilds the tab at
// once and stores its commands for the next start, Cancel changes nothing. Both lists show each
// command's 32-pixel image before its text. GUI thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "main/controls/edits/unborder_button.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Ribbon {

class CustomTabDlg : public Dialogs::SkinDialog {
 public:
  static constexpr int kAdd = 8301, kRemove = 8302, kRemoveAll = 8303, kAvailable = 8304, kChosen = 8305,
                       kMoveUp = 8306, kMoveDown = 8307;
  static constexpr int kOk = Platform::Ui::DialogResult::Ok, kCancel = Platform::Ui::DialogResult::Cancel;

  explicit CustomTabDlg(Platform::Ui::Window* parent = nullptr);
  ~CustomTabDlg() override;

  // A command's text in the lists: its short text; the shapes gallery (11454) shows "&Shapes".
  static std::wstring GetCommandText(int id);
  // False for the commands that never go on the tab: gallery items, colour-picker entries,
  // commands on selected objects and on/off options.
  static bool IsOfferedCommand(int id);

  struct Entry {
    std::wstring text;
    int id = 0;
    bool operator==(const Entry&) const = default;
  };
  // The rows of the two lists as shown.
  const std::vector<Entry>& Available() const { return available_; }
  const std::vector<Entry>& Chosen() const { return chosen_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnAdd();
  void OnRemove();
  void OnRemoveAll();
  void OnMove(int step);
  void OnOK();
  // Shows the chosen list again with row `selected` selected (-1: none), then the button states.
  void ShowChosen(int selected);
  void UpdateButtons();
  void UpdateMoveButtons();
  void SetButtonPictures();

  std::vector<Entry> available_;
  std::vector<Entry> chosen_;
  std::array<Controls::UnborderButton, 5> buttons_;
};

}  // namespace Ribbon
