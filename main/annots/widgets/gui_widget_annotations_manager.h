#pragma once
// The form-field widgets of a view's pages and the one field among them with the focus. A click
// on a field gives it the focus (a read-only field takes none and the click is not taken); a click
// beside every field takes the focus away. Keys, typed characters and undo go to the field with
// the focus. Tab and Shift+Tab move the focus to the next or previous field in reading order,
// page after page, wrapping at the ends; each field is asked at most once per press, and the
// focus stays where it is when no other field can take it. The pointer entering and leaving a
// field runs that field's actions. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/annots/managers/gui_annotations_manager.h"

namespace Core {
class Document;
class FormField;
class WidgetAnnotation;
}  // namespace Core
namespace Math {
class Rectangle;
}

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
  bool OnKeyDown(int key, unsigned modifiers = 0) override;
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
  bool SelectAll() override;
  bool Cut() override;
  bool Paste() override;
  void ReleaseActiveWidget() override { Activate(nullptr); }

  void BuildForVisiblePages(View::PageManager& pages, View::BaseDocumentView& view) override;

  // New fields (gui_widget_annotations_manager_creation.cpp).
  enum NewFieldKind : int {
    kNewText = 1,
    kNewPushButton = 2,
    kNewRadioButton = 3,
    kNewCheckBox = 4,
    kNewListBox = 5,
    kNewComboBox = 6,
    kNewSignature = 7,
    kNewPrintButton = 8,
    kNewSubmitButton = 9,
    kNewEmailButton = 10,
  };
  struct NewField {
    NewFieldKind kind = kNewText;
    // 0-based page and a point in its space.
    int page = 0;
    Math::Point point;
    // Width and height: the field covers the rectangle whose bottom-left corner is the point.
    // Without one the kind's default box hangs from the point to the right and down as the page is
    // shown (turned with the page's /Rotate).
    std::optional<Math::Point> size;
    // The script a ready-made button runs when pressed (print, submit, e-mail).
    std::wstring script;
  };
  // The field with its widget on the page, shown, the page and document modified, and one step of
  // the history that undo takes back whole: the widget leaves the page and a field left empty
  // leaves the form. Radio buttons made one after another join one field ("1", "2", ...) until
  // EndRadioGroup. Null when the view, the document, the page or its form is missing.
  GUIWidgetAnnotation* CreateField(const NewField& request);
  void EndRadioGroup();
  // Places a stored signature (its PDF) as a new widget of the field over the rectangle, already
  // made the field's; null when it cannot. The program's store of signatures answers it.
  using StoredSignaturePlacer = std::function<std::shared_ptr<Core::WidgetAnnotation>(
      const std::filesystem::path& pdf, Core::Document& document, Core::FormField& field, const Math::Rectangle& rect)>;
  void SetStoredSignaturePlacer(StoredSignaturePlacer placer) { placer_ = std::move(placer); }
  // The stored signature the next new signature field shows; empty: the plain signature field.
  void SetStoredSignature(std::filesystem::path pdf) { storedSignature_ = std::move(pdf); }
  // Deletes the widget as one step: it leaves its page, and its field when the field keeps no
  // other widget (undo brings both back).
  bool DeleteWidget(GUIWidgetAnnotation* widget);
  // The kind's default box, width and height.
  static Math::Point DefaultSize(NewFieldKind kind);

  // The field highlight of every widget of the view, off at first (the page shows as its file
  // draws it); new widgets take the current switch.
  void ToggleHighlightFields();
  bool IsHighlightingFields() const { return highlightFields_; }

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

  View::BaseDocumentView* view_ = nullptr;
  // The radio field new radio buttons join, and how many it has been given.
  std::shared_ptr<Core::FormField> radioGroup_;
  int radioCounter_ = 0;
  StoredSignaturePlacer placer_;
  std::filesystem::path storedSignature_;
  bool highlightFields_ = false;
  GUIWidgetAnnotation* active_ = nullptr;
  GUIWidgetAnnotation* hovered_ = nullptr;
  bool shift_ = false;
  bool pressed_ = false;
};

}  // namespace Annots
