#pragma once
// The order in which the form calculates its fields: the full names of the calculated fields in a
// list, moved up and down; OK makes the new order one undoable step of the document, Cancel
// changes nothing. GUI thread only.

#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}  // namespace Core

namespace Dialogs {

class CalculationOrderDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 9400, kMoveUp = 9401, kMoveDown = 9402, kFields = 9403;

  // `document` may be null (nothing to order); it must outlive the dialog.
  explicit CalculationOrderDialog(Core::Document* document, Platform::Ui::Window* parent = nullptr);

  // The selected line one place up or down, the selection with it.
  virtual void MoveUp();
  virtual void MoveDown();
  // The lines as shown, top to bottom.
  const std::vector<std::wstring>& Lines() const { return lines_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ShowLines(int selected);
  void UpdateButtons();
  void ApplyOrder();

  Core::Document* document_;
  std::vector<std::wstring> lines_;
};

}  // namespace Dialogs
