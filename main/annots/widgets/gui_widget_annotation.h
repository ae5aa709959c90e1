#pragma once
// The on-screen companion of a form field's widget: draws the widget's appearance and, while it
// has the focus, a dotted frame around it; takes the mouse and keys the widget manager hands to
// the field with the focus. The widget's own actions run through the host as the events come:
// mouse down, mouse up (then activation, seeing the same event), enter and exit, focus and blur,
// each published to the document's scripts as the field's `event`; a widget without a field runs
// none. This base takes the focus and hands nothing to the field: the kinds that edit a value
// (text fields) override the events. GUI thread only.

#include <string>

#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/widgets/widget_triggers.h"

namespace Core {
class FormField;
class WidgetAnnotation;
}  // namespace Core

namespace JavaScript {
struct FieldEvent;
}

namespace Annots {

class GUIWidgetAnnotation : public GUIAnnotation {
 public:
  GUIWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                      std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                      std::shared_ptr<GUIAnnotationHost> host);

  // Keeps the old binding for a page number outside the document.
  void SetPageInfo(std::shared_ptr<View::PageInfo> info) override;
  void Draw(Graphics::RenderTarget& target) override;
  bool Delete() override;
  void TogglePopup() override {}

  Core::WidgetAnnotation* GetWidget() const;
  // The widget's field; null for a widget without one.
  std::shared_ptr<Core::FormField> GetField() const;
  // Whether Tab and a click may give it the focus: shown, not hidden, not deleted, not read-only.
  virtual bool CanTakeFocus() const;
  bool HasFocus() const { return focused_; }
  // The view's cursor over a widget that takes the focus: the text beam where text is typed.
  static constexpr int kTextCursor = 2;
  static constexpr int kPointingHandCursor = 7;
  virtual int PointerCursor() const { return kTextCursor; }
  // Whether a field that takes input is drawn with the translucent field highlight over it.
  void SetHighlightFields(bool on) { highlightFields_ = on; }
  bool GetHighlightFields() const { return highlightFields_; }
  // The focus comes or goes (each runs its action); losing it commits what was typed.
  virtual void Focus();
  virtual void Blur();
  // Before Tab or a click moves the focus to another field: commits what was typed;
  // false when the field's scripts refused it, and the focus then stays to have it mended.
  virtual bool CommitBeforeLeaving() { return true; }
  // The pointer comes over the widget or leaves it.
  virtual void Enter() { Run(WidgetTriggers::kEnter); }
  virtual void Exit() { Run(WidgetTriggers::kExit); }
  const WidgetTriggers& GetTriggers() const { return triggers_; }
  // What the trigger runs now: its actions as edited since loading, else as read; null for none.
  const Core::PDFActionTree* GetTriggerActions(WidgetTriggers::Trigger trigger) const;

  // Events while it has the focus, `point` in page space; each answers whether it was taken.
  // The base runs the mouse actions.
  virtual bool OnButtonDown(const Math::Point& point);
  virtual bool OnButtonUp(const Math::Point& point);
  virtual bool OnDrag(const Math::Point& /*point*/) { return false; }
  // The pointer moved over the page with no button held.
  virtual bool OnHover(const Math::Point& /*point*/) { return false; }
  // `notches` up (positive) or down at the point.
  virtual bool OnWheel(float /*notches*/, const Math::Point& /*point*/) { return false; }
  virtual bool OnKeyDown(int /*key*/, bool /*shift*/) { return false; }
  // A key pressed with Ctrl: a field that edits text owns the moves and deletions by word and
  // to either end.
  virtual bool OnControlKey(int /*key*/, bool /*shift*/) { return false; }
  // Ctrl+A: selects the field's whole text; false for a field without one.
  virtual bool SelectAll() { return false; }
  virtual bool OnKeyUp(int /*key*/) { return false; }
  virtual bool OnChar(char32_t /*character*/) { return false; }
  virtual bool Undo() { return false; }
  virtual bool Redo() { return false; }
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  // The clipboard while it has the focus; false when the field does not take it.
  virtual bool CanCopy() const { return false; }
  virtual bool CanPaste() const { return false; }
  virtual bool Copy() { return false; }
  virtual bool Cut() { return false; }
  virtual bool Paste() { return false; }

  // The field's keystroke event for a proposed change (empty for a deletion) while typing, or at
  // commit: whether its script accepts it; `change` becomes what the script left to insert. Without
  // a keystroke action every change is accepted as it is.
  bool OnKeystroke(std::wstring& change, bool willCommit);

 protected:
  // The widget's look changed: its page is modified and the document told.
  void MarkModified();
  // Raises the trigger's event and runs its actions (Mouse Up's then activation's).
  void Run(WidgetTriggers::Trigger trigger);
  // A keystroke event carries the text being edited and its selection; the base has neither, and
  // the event then holds the field's value.
  virtual void DescribeEdit(JavaScript::FieldEvent& /*event*/) const {}

 private:
  void DrawFocusFrame(Graphics::RenderTarget& target);

  WidgetTriggers triggers_;
  bool focused_ = false;
  bool highlightFields_ = false;
};

}  // namespace Annots
