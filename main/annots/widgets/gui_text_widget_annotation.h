#pragma once
// The on-screen text field: with the focus it shows the field's raw value and takes typing,
// deleting, the caret keys and a click that places the caret; its edits are undone inside the
// field until it loses the focus. Losing the focus (or Enter in a single-line field) stores the
// typed text as the field's value, one undo step of the document, and every widget of the field
// shows it formatted. GUI thread only.

#include <string>

#include "main/annots/widgets/gui_widget_annotation.h"

namespace Core {
class TextWidgetAnnotation;
}

namespace Annots {

class GUITextWidgetAnnotation : public GUIWidgetAnnotation {
 public:
  using GUIWidgetAnnotation::GUIWidgetAnnotation;

  void Focus() override;
  void Blur() override;
  bool OnButtonDown(const Math::Point& point) override;
  bool OnDrag(const Math::Point& point) override;
  bool OnKeyDown(int key, bool shift) override;
  bool OnChar(char32_t character) override;
  bool Undo() override;
  bool Redo() override;
  bool CanUndo() const override;
  bool CanRedo() const override;

  Core::TextWidgetAnnotation* GetTextWidget() const;
  // Stores the text being edited as the field's value when it differs from the stored one; false
  // when nothing was stored.
  bool Commit();

 private:
  // The text changed on screen: the appearance follows at once.
  void Edited();

  // The field's value when the focus came, or when the last commit stored one.
  std::wstring stored_;
};

}  // namespace Annots
