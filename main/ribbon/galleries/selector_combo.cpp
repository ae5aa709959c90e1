/*
 * Keeps gallery selection, field text and command in step. A pick goes from Choose through Select
 * and ShowText to Execute, which runs the action; a reported value goes through Refresh, which
 * selects and shows without calling Execute.
 */
#include "main/ribbon/galleries/selector_combo.h"

#include "main/command/actions/action.h"

namespace Ribbon {

void SelectorCombo::Choose(int index) {
  // The sign is tested before the cast, since -1 would become a huge unsigned index.
  if (!gallery_ || index < 0 || static_cast<std::size_t>(index) >= gallery_->Count()) return;
  Select(index);
  // The field shows the pick at once, as a combo does; the command's answer may correct it.
  if (const std::optional<std::wstring> text = FieldText(*gallery_->At(static_cast<std::size_t>(index))))
    ShowText(*text);
  Execute();
}

void SelectorCombo::Execute() {
  if (!gallery_ || selected_ < 0) return;
  const Platform::Ui::GalleryItem* item = gallery_->At(static_cast<std::size_t>(selected_));
  if (!item) return;
  const std::unique_ptr<Command::ActionParams> params = ChoiceParams(*item);
  if (!params) return;
  if (const std::shared_ptr<Command::Action>& action = GetAction()) action->Run(*params);
}

void SelectorCombo::Refresh(const Command::ActionParams& params) {
  if (!gallery_) return;
  // Stays false if Matches gives no value for every item, or the gallery is empty; NoMatch is then
  // not called.
  bool accepted = false;
  for (std::size_t i = 0; i < gallery_->Count(); ++i) {
    const Platform::Ui::GalleryItem& item = *gallery_->At(i);
    const std::optional<bool> match = Matches(params, item);
    if (!match) continue;
    accepted = true;
    if (!*match) continue;
    Select(static_cast<int>(i));
    if (const std::optional<std::wstring> text = FieldText(item)) {
      ShowText(*text);
    } else {
      // Without text the control is still told, even if Select found the index unchanged.
      Changed();
    }
    return;
  }
  if (accepted) NoMatch();
}

void SelectorCombo::Copy(const Command::XTPActionButton& source) {
  Command::XTPActionCombo::Copy(source);
  if (const auto* selector = dynamic_cast<const SelectorCombo*>(&source)) {
    // The copy shares the gallery itself but has its own selection index.
    gallery_ = selector->gallery_;
    selected_ = selector->selected_;
  }
}

void SelectorCombo::Select(int index) {
  if (selected_ == index) return;
  selected_ = index;
  Changed();
}

void SelectorCombo::ShowText(const std::wstring& text) {
  SetText(text);
  Changed();
}

}  // namespace Ribbon
