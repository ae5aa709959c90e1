#pragma once
// The form-field widgets of a view's pages and the one field among them with the focus. A click
// on a field gives it the focus (a read-only field takes none and the click is not taken); a click
// beside every field takes the focus away. Keys, typed characters and undo go to the field with
// the focus. Tab and Shift+Tab move the focus to the next or previous field in reading order,
// page after page, wrapping at the ends; each field is asked at most once per press, and the
// focus stays where it is when no other field can take it. The pointer entering and leaving a
// field runs that field's actions. GUI thread only.

#include "main/annots/managers/gui_annotations_manager.h"

namespace Annots {

class GUIWidgetAnnotation;

class GUIWidgetAnnotationsManager : public GUIAnnotationsManager {
 public:
  static constexpr int kArrowCursor = 0;
  static constexpr int kTextCursor = 2;

  explicit GUIWidgetAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);

  void Reset(bool drop) override;
  int OnButtonDown(const Math::Point& point, int page) override;
  int OnButtonUp(const Math::Point& point, int page) override;
  int OnMouseMove(const Math::Point& point, int page, bool leftDown) override;
  int HoverCursor(const Math::Point& point, int page) override { return OnMouseMove(point, page, false); }
  bool OnKeyDown(int key) override;
  bool OnKeyUp(int key) override;
  // The wheel goes to the field with the focus.
  bool OnWheel(float notches, const Math::Point& pagePoint, int page) override;
  bool OnChar(char32_t character, bool& missingFont) override;
  bool Undo() override;
  bool Redo() override;
  bool CanUndo() const override;
  bool CanRedo() const override;
  // A focused field copies and cuts its selection and pastes text.
  bool CanCopy() const;
  bool CanPaste() const;
  bool Copy() override;
  bool Cut() override;
  bool Paste() override;
  void ReleaseActiveWidget() override { Activate(nullptr); }

  GUIWidgetAnnotation* GetActive() const { return active_; }
  // Moves the focus to `widget` (null: to none); the old one loses it first.
  void Activate(GUIWidgetAnnotation* widget);
  // Tab (forward) or Shift+Tab; false when the focus did not move.
  bool MoveFocus(bool forward);

 protected:
  CoreList FamilyOf(const Core::AnnotationsManager& annotations) const override;
  Object Make(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
              const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view) override;
  void Forget() override;

 private:
  // Follows the pointer: entering and leaving a field runs its actions.
  void Hover(GUIWidgetAnnotation* widget);

  GUIWidgetAnnotation* active_ = nullptr;
  GUIWidgetAnnotation* hovered_ = nullptr;
  bool shift_ = false;
  bool pressed_ = false;
};

}  // namespace Annots
