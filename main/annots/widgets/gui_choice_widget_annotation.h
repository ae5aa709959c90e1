#pragma once
// The on-screen list box or combo box. A list box moves its current row with a click, Up, Down,
// Home and End, and scrolls with the wheel and its scroll bar. A combo box opens its drop-down
// list on the page below a click on its button (anywhere on a combo that takes no typing); the
// row under the pointer is highlighted and a click takes it; Up and Down step through the options
// open or closed. An editable combo box takes typing, deleting and the caret keys like a
// single-line text field. Row changes and typing are undone inside the field until it loses the
// focus; then (or on Enter) the chosen option's export value, or the typed text, is stored as
// the field's value, one undo step of the document when it changed. GUI thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/scroll_bar.h"

namespace Core {
class ChoiceFormField;
class ChoiceWidgetAnnotation;
}  // namespace Core

namespace Annots {

class GUIChoiceWidgetAnnotation : public GUIWidgetAnnotation, private ScrollBar::Owner {
 public:
  GUIChoiceWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                            std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                            std::shared_ptr<GUIAnnotationHost> host);

  // The shared rows, then Text Alignment, and Editable (combo boxes), Default Value and the list
  // of options.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  // The open drop-down list counts as part of the widget.
  bool HitTest(const Math::Point& point) const override;
  void Draw(Graphics::RenderTarget& target) override;
  void Focus() override;
  void Blur() override;
  bool OnButtonDown(const Math::Point& point) override;
  bool OnButtonUp(const Math::Point& point) override;
  bool OnDrag(const Math::Point& point) override;
  bool OnHover(const Math::Point& point) override;
  bool OnWheel(float notches, const Math::Point& point) override;
  bool OnKeyDown(int key, bool shift) override;
  bool OnChar(char32_t character) override;
  bool Undo() override;
  bool Redo() override;
  bool CanUndo() const override;
  bool CanRedo() const override;

  Core::ChoiceWidgetAnnotation* GetChoiceWidget() const;
  bool IsListBox() const;
  bool IsEditable() const;
  bool IsOpen() const { return open_; }
  // The drop-down list while it is open; null otherwise.
  Core::ChoiceWidgetAnnotation* GetDropDown() const { return open_ ? dropDown_.get() : nullptr; }
  const ScrollBar& GetScrollBar() const { return scrollBar_; }
  // Stores what the widget shows as the field's value when that changes it; false when nothing
  // was stored.
  bool Commit();
  // The options as (display text, export value), in order.
  using Option = std::pair<std::wstring, std::wstring>;
  std::vector<Option> GetValueList() const;
  // Every option replaced by these; the widget shows them at once. No undo step.
  void SetValueList(const std::vector<Option>& options);

 private:
  int GetLineCount() const override;
  void SetTopIndex(int index) override;

  std::shared_ptr<Core::ChoiceFormField> GetChoiceField() const;
  // The rows the keys, the wheel and the bar work on: the open drop-down list, else a list box.
  Core::ChoiceWidgetAnnotation* List() const;
  void Open();
  void Close();
  // A row became current: the combo box shows it, and an open list follows.
  void ChooseRow(int index);
  // The scroll bar follows the list's rows and place.
  void UpdateLayout();
  // Typing changed the combo box's text: its look follows.
  void Edited();

  std::shared_ptr<Core::ChoiceWidgetAnnotation> dropDown_;
  bool open_ = false;
  ScrollBar scrollBar_;
  // The field's value when the focus came, or when the last commit stored one.
  std::wstring stored_;
};

}  // namespace Annots
