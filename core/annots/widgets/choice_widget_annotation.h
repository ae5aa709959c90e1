#pragma once
// The widget of a choice field: a list box, or a combo box when the field has the combo flag. A
// list box lays out its options itself, one row each from the top index down, the selected row
// under a translucent highlight, with room for a scroll bar when not every option fits; a combo
// box shows the chosen option's text (or the typed text of an editable combo) through its
// variable text, beside the room of its drop-down button. The appearance is built from scratch
// whenever the selection, the top index or the look changes. Selections made through
// SelectWithUndo go into the widget's own undo history.
//
// An unbound widget keeps the appearance it was read with.
//
// A combo box opens its list on screen as a drop-down copy of itself: a list box of the same
// field and look whose rectangle runs down from the top of the combo box's (inside its border)
// for as many rows as there are options, at most 100 units. The copy is in no page's annotations
// and never written; it is discarded when the list closes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "core/annots/widgets/variable_text_widget.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class XObjectForm;

class ChoiceWidgetAnnotation : public VariableTextWidget {
 public:
  class SelChangeCommand;

  // Height limits of an opened list inside its border: the most, and the height with no option.
  static constexpr float kOpenListMaxHeight = 100.0f;
  static constexpr float kOpenListEmptyHeight = 5.0f;

  explicit ChoiceWidgetAnnotation(Repository* repository);
  // The drop-down copy of a combo box (see above): the source's dictionary, field, selection,
  // colours and border width, the top index 0, laid out as the opened list.
  explicit ChoiceWidgetAnnotation(const ChoiceWidgetAnnotation& source);
  ~ChoiceWidgetAnnotation() override;

  // Builds an appearance when the file gives none; a stored one is kept until something changes.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  void UpdateAppearance() override;
  // The field's value changed: a combo box shows the text, a list box selects the option whose
  // export value it is.
  void ShowFieldValue(const std::wstring& value) override;

  // The field's Combo flag; a drop-down copy is a list.
  bool IsComboBox() const;
  bool IsDropDownCopy() const { return dropDownCopy_; }
  std::int32_t GetOptionCount() const;
  std::int32_t GetSelectedIndex() const { return GetSelectedItem(); }
  // Rows the list shows (the option count when every option fits); 0 before the first layout.
  std::int32_t GetVisibleRows() const { return visibleRows_; }
  // The first option shown; a change rebuilds the appearance.
  void SetTopIndex(std::int32_t index) override;
  bool HasScrollBar() const { return scrollBar_ && visibleRows_ < GetOptionCount(); }
  // The field's Edit flag: a combo box that takes typed text.
  bool IsEditable() const;
  void SetEditable(bool on);

  // The option at the index, clamped to the options (a negative index selects none), scrolled
  // into view; the widget shows its text.
  void SetSelection(std::int32_t index);
  // The first option showing the text; a text no option shows stays as the combo box's text.
  void SelectByText(const std::wstring& text);
  // The selected option's text in a list box, else the combo box's text.
  std::wstring GetCurrentText() const;
  // SetSelection recorded in the widget's undo history.
  void SelectWithUndo(std::int32_t index);
  // Selects the row of a list box under a point of the page; between rows nothing changes.
  void ClickAt(const Math::Point& point);

  // A page point over the drop button's strip: strictly inside the 12 units left of the right
  // border in appearance space, at any height.
  bool IsOnDropButton(const Math::Point& point) const;
  // The combo box's drop button on screen (never part of the appearance), in page space on the
  // target's transform: shaded, framed, with a downward arrow; when forced or when visible.
  void DrawDropButton(Graphics::RenderTarget& target, bool pressed, bool forced) const;

  // Replaces the combo box's text and rebuilds the appearance; the same text changes nothing.
  std::uint32_t SetText(const std::wstring& text) override;

 private:
  struct Row {
    float bottom;
    float top;
  };

  void TakeFieldValue();
  // The list rows into the form; answers the selected row's box, empty when none shows.
  Math::Rectangle BuildList(XObjectForm& form, const std::string& da);
  void BuildCombo(XObjectForm& form, const std::string& da);
  // A drop-down copy's rectangle becomes the opened list's.
  void OpenList(const std::string& da);
  std::wstring OptionText(std::int32_t index) const;

  bool valueTaken_ = false;
  bool dropDownCopy_ = false;
  bool laidOut_ = false;
  bool scrollBar_ = false;
  std::int32_t visibleRows_ = 0;
  // Rows of the last list layout, in appearance space, from the top index down.
  std::vector<Row> rows_;
};

// A selection made in the widget; undone by selecting the text shown before.
class ChoiceWidgetAnnotation::SelChangeCommand : public CommandInterface::Command {
 public:
  SelChangeCommand(ChoiceWidgetAnnotation& target, std::int32_t index, std::wstring oldText)
      : target_(target), index_(index), oldText_(std::move(oldText)) {}
  void Apply() override { target_.SetSelection(index_); }
  void Revert() override { target_.SelectByText(oldText_); }

 private:
  ChoiceWidgetAnnotation& target_;
  std::int32_t index_;
  std::wstring oldText_;
};

}  // namespace Core
