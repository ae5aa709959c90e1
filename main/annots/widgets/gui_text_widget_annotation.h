#pragma once
// The on-screen text field: with the focus it shows the field's raw value and takes typing,
// deleting, the caret keys and a click that places the caret; its edits are undone inside the
// field until it loses the focus. Losing the focus (or Enter in a single-line field) stores the
// typed text as the field's value, one undo step of the document, and every widget of the field
// shows it formatted. GUI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/scroll_bar_strip.h"

namespace Core {
class TextWidgetAnnotation;
}

namespace Annots {

class GUITextWidgetAnnotation : public GUIWidgetAnnotation {
 public:
  using GUIWidgetAnnotation::GUIWidgetAnnotation;

  // The rows every field has (General, Appearance, Value, Events).
  std::shared_ptr<Controls::Properties> GetProperties() override;
  void Focus() override;
  void Blur() override;
  bool OnButtonDown(const Math::Point& point) override;
  bool OnDrag(const Math::Point& point) override;
  bool OnKeyDown(int key, bool shift) override;
  bool OnControlKey(int key, bool shift) override;
  bool CommitBeforeLeaving() override;
  bool SelectAll() override;
  bool OnChar(char32_t character) override;
  bool Undo() override;
  bool Redo() override;
  bool CanUndo() const override;
  bool CanRedo() const override;
  // A selection to copy (never of a password field); pasting always.
  bool CanCopy() const override;
  bool CanPaste() const override { return GetTextWidget() != nullptr; }
  // The selection with its line breaks as CR LF pairs; a password field copies nothing.
  bool Copy() override;
  // The selection as it is, then gone once the keystroke script accepts; not in a password field.
  bool Cut() override;
  // The clipboard's text typed at the caret, as the keystroke script leaves it.
  bool Paste() override;

  Core::TextWidgetAnnotation* GetTextWidget() const;
  // Where a multiline field's scroll bar sits; 0 wide for a single-line field.
  ScrollBarStrip GetScrollBarStrip() const;
  // Stores the text being edited as the field's value when it differs from the stored one; false
  // when nothing was stored.
  bool Commit();

 protected:
  // The text being edited and its selection.
  void DescribeEdit(JavaScript::FieldEvent& event) const override;

 private:
  // The text changed on screen: the appearance follows at once.
  void Edited();
  // Types `typed` over the selection once the keystroke script accepts it, as the script left it.
  void Type(std::wstring typed);
  // Backspace or Delete, once the keystroke script accepts taking the character (or the selection).
  void Erase(bool backward);

  // While Backspace or Delete asks the keystroke script: the range that would go.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> erasing_;
  // The field's value when the focus came, or when the last commit stored one.
  std::wstring stored_;
};

}  // namespace Annots
