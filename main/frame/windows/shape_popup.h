#pragma once
// The review tab's shape popup (control 11454 of group 2248) in the frame's ribbon, for the
// shape commands. Looked up in the bar on each use: the ribbon is rebuilt when the custom group
// changes. GUI thread only.

#include "main/command/command_ids.h"
#include "main/command/shape_popup_port.h"

namespace Ribbon {
class PDFRibbonBar;
}

namespace Frame {

class ShapePopup : public Command::ShapePopupPort {
 public:
  // `bar` may be null (hidden mode): then there is no popup.
  explicit ShapePopup(Ribbon::PDFRibbonBar* bar) : bar_(bar) {}
  void SetBar(Ribbon::PDFRibbonBar* bar) { bar_ = bar; }

  // The popup's handle in the bar; 0 when the bar has none.
  int Find() const;

  int GetShape() const override;
  void ShowShape(int shape) override;
  void CheckEntry(int shape) override;
  void SetChecked(bool checked) override;

 private:
  Ribbon::PDFRibbonBar* bar_;
};

}  // namespace Frame
