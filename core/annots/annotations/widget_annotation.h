#pragma once
// The widget annotation of a form field, as far as a page needs it: loaded, drawn from the
// appearance of its state and written back as read. The form's fields make and hold their
// widgets through the field binding (widget_field_binding.h) and bind themselves to them; the
// widget reads its field through widget_field_state.h. A widget no field claims loads on its
// own, unbound.
//
// The edit text, the selected item and the outdated-appearance mark are kept for the widget's
// own drawing of field values; nothing draws them yet, the widget shows its file appearance.

#include <memory>
#include <string>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/widget_field_state.h"

namespace Core {

class WidgetAnnotation : public Annotation {
 public:
  explicit WidgetAnnotation(Repository* repository) : Annotation(repository, kWidget) {}

  // Binds the widget to its field (an empty pointer unbinds it).
  void SetField(std::weak_ptr<IWidgetFieldState> field) { field_ = std::move(field); }
  std::shared_ptr<IWidgetFieldState> GetField() const { return field_.lock(); }

  // The first name, in byte order, among the normal appearance states that is not "Off"; empty
  // when there is none.
  std::string GetOnStateName() {
    for (const auto& [state, element] : GetAppearanceDictionary().GetNormalMap())
      if (state != "Off") return state;
    return {};
  }

  // The text a text or combo-box widget shows.
  const std::wstring& GetEditText() const { return editText_; }
  void SetEditText(std::wstring text) { editText_ = std::move(text); }
  // The item a list-box widget selects (-1 none) and its first visible item.
  std::int32_t GetSelectedItem() const { return selectedItem_; }
  void SelectItem(std::int32_t index) { selectedItem_ = index; }
  std::int32_t GetTopIndex() const { return topIndex_; }
  void SetTopIndex(std::int32_t index) { topIndex_ = index; }
  // Set when the field's value changed behind the widget's appearance.
  bool IsAppearanceOutdated() const { return appearanceOutdated_; }
  void SetAppearanceOutdated(bool outdated) { appearanceOutdated_ = outdated; }

 private:
  std::weak_ptr<IWidgetFieldState> field_;
  std::wstring editText_;
  std::int32_t selectedItem_ = -1;
  std::int32_t topIndex_ = 0;
  bool appearanceOutdated_ = false;
};

}  // namespace Core
