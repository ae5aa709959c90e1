#pragma once
// The on-screen companion of a form field's widget: draws the widget's appearance and, while it
// has the focus, a dotted frame around it; takes the mouse and keys the widget manager hands to
// the field with the focus. The widget's own actions run through the host as the events come:
// mouse down, mouse up (then activation), enter and exit, focus and blur. This base takes the
// focus and hands nothing to the field: the kinds that edit a value (text fields) override the
// events. GUI thread only.

#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/widgets/widget_triggers.h"

namespace Core {
class WidgetAnnotation;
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
  // Whether Tab and a click may give it the focus: shown, not hidden, not deleted, not read-only.
  virtual bool CanTakeFocus() const;
  bool HasFocus() const { return focused_; }
  // The focus comes or goes (each runs its action); losing it commits what was typed.
  virtual void Focus();
  virtual void Blur();
  // The pointer comes over the widget or leaves it.
  virtual void Enter() { Run(WidgetTriggers::kEnter); }
  virtual void Exit() { Run(WidgetTriggers::kExit); }
  const WidgetTriggers& GetTriggers() const { return triggers_; }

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
  virtual bool OnKeyUp(int /*key*/) { return false; }
  virtual bool OnChar(char32_t /*character*/) { return false; }
  virtual bool Undo() { return false; }
  virtual bool Redo() { return false; }
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }

 protected:
  // The widget's look changed: its page is modified and the document told.
  void MarkModified();
  // Runs the trigger's actions through the host; nothing when it has none.
  void Run(WidgetTriggers::Trigger trigger);

 private:
  void DrawFocusFrame(Graphics::RenderTarget& target);

  WidgetTriggers triggers_;
  bool focused_ = false;
};

}  // namespace Annots
