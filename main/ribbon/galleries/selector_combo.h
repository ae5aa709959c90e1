#pragma once
// A combo box of the ribbon that picks one value from a gallery of the frame's: a choice runs the
// bound command with the chosen item's value, and when the command tells its current value the
// first matching item is selected and the field shows what the selector says. The kinds differ
// in the value's type, the match and the field's text.

#include <memory>
#include <optional>
#include <string>

#include "main/command/controls/xtp_action_combo.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class SelectorCombo : public Command::XTPActionCombo {
 public:
  using Command::XTPActionCombo::XTPActionCombo;

  void SetGallery(std::shared_ptr<Platform::Ui::GalleryItems> gallery) { gallery_ = std::move(gallery); }
  const std::shared_ptr<Platform::Ui::GalleryItems>& GetGallery() const { return gallery_; }
  // The selected item's index in the gallery; -1 for none.
  int GetSelected() const { return selected_; }
  // The user picked the item at `index`: it becomes the selection and the command runs with it.
  void Choose(int index);
  // Runs the command with the selected item's value; nothing without a gallery or a selection.
  void Execute() override;
  // The command's current value: selects the first matching item.
  void Refresh(const Command::ActionParams& params) override;
  // Shows the selection's text again, in the current language.
  virtual void Relabel() {}
  void Copy(const Command::XTPActionButton& source) override;

 protected:
  // The command's parameter for an item; null for an item of another kind.
  virtual std::unique_ptr<Command::ActionParams> ChoiceParams(const Platform::Ui::GalleryItem& item) const = 0;
  // Whether the item matches the value; none when the parameter is of no type the selector takes.
  virtual std::optional<bool> Matches(const Command::ActionParams& params,
                                      const Platform::Ui::GalleryItem& item) const = 0;
  // The field's text once an item matched; none leaves the field as it is.
  virtual std::optional<std::wstring> FieldText(const Platform::Ui::GalleryItem& item) const {
    return item.GetCaption();
  }
  // No item matched a value of an accepted type.
  virtual void NoMatch() {}
  void Select(int index);
  // Sets the field's text and tells the control.
  void ShowText(const std::wstring& text);

 private:
  std::shared_ptr<Platform::Ui::GalleryItems> gallery_;
  int selected_ = -1;
};

}  // namespace Ribbon
