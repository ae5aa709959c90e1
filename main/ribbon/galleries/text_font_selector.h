#pragma once
// The font face selector (2331): an item holds a font family; a choice runs the command with it.
// A family the gallery does not hold clears the selection and leaves the typed text alone.

#include "main/ribbon/galleries/selector_combo.h"

namespace Ribbon {

class TextFontSelector : public SelectorCombo {
 public:
  using SelectorCombo::SelectorCombo;

  std::unique_ptr<Command::XTPActionButton> Clone() const override;
  // A family name given as text (the attributes at the caret) is shown in the field.
  void Refresh(const Command::ActionParams& params) override;

 protected:
  std::unique_ptr<Command::ActionParams> ChoiceParams(const Platform::Ui::GalleryItem& item) const override;
  std::optional<bool> Matches(const Command::ActionParams& params,
                              const Platform::Ui::GalleryItem& item) const override;
  std::optional<std::wstring> FieldText(const Platform::Ui::GalleryItem&) const override { return std::nullopt; }
  void NoMatch() override { Select(-1); }
};

}  // namespace Ribbon
