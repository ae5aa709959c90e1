#pragma once
// What the shape commands use of the review tab's shape popup (11454): the shape it shows (its
// icon's id), that shape shown with its icon and texts, the one menu entry checked, and the
// popup's own checked state.

namespace Command {

class ShapePopupPort {
 public:
  virtual ~ShapePopupPort() = default;
  virtual int GetShape() const = 0;
  // The shape's icon, and its caption, tooltip and description in the current language.
  virtual void ShowShape(int shape) = 0;
  // Checks the menu entry of the shape and unchecks the other shape entries; 0 unchecks them all.
  virtual void CheckEntry(int shape) = 0;
  virtual void SetChecked(bool checked) = 0;
};

}  // namespace Command
