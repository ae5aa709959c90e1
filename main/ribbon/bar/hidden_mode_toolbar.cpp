/*
 * Builds a toolbar from the fixed rows of the ribbon layout and keeps its command models and the
 * platform bar in step. The bar's index is the link between them: a click or typed text arrives
 * with an index, ControlAt finds the model, and the model runs or takes the text. In the other
 * direction a model's onChange calls Push, which writes its state to the same index.
 */
#include "main/ribbon/bar/hidden_mode_toolbar.h"

#include <iostream>

#include "main/command/actions/action_registry.h"
#include "main/command/controls/xtp_action_edit.h"
#include "main/ribbon/bar/host_edit_measure.h"
#include "main/ribbon/bar/ribbon_control_text.h"
#include "main/ribbon/bar/ribbon_layout.h"

namespace Ribbon {

HiddenModeToolbar::HiddenModeToolbar(Platform::Ui::ToolBarHost& bar) : bar_(bar) {
  bar_.measureEdit = MeasureHostEdit;
  bar_.onExecute = [this](int index) {
    if (Command::XTPActionButton* control = ControlAt(index)) control->Execute();
  };
  bar_.onTextChanged = [this](int index, const std::wstring& text) {
    if (auto* edit = dynamic_cast<Command::XTPActionEdit*>(ControlAt(index))) edit->SetText(text);
  };
}

// The callbacks capture `this`, and the bar is held by reference and may live on, so they are
// cleared.
HiddenModeToolbar::~HiddenModeToolbar() {
  bar_.onExecute = nullptr;
  bar_.onTextChanged = nullptr;
  bar_.measureEdit = nullptr;
  for (const auto& control : controls_)
    if (control) control->onChange = nullptr;
}

void HiddenModeToolbar::Build() {
  using Kind = Platform::Ui::ToolBarHost::ControlKind;
  const auto rows = Ribbon::RibbonLayout::HiddenModeToolbar();
  // Row index to the made control, for the buttons that run with an edit's text.
  std::vector<Command::XTPActionButton*> made(rows.size(), nullptr);
  bar_.SetIconSize(32);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const RibbonControlRow& entry = rows[row];
    if (entry.kind == RibbonControlKind::Bitmap) {
      bar_.AddControl(entry.id, Kind::Bitmap);
      // The picture has no model, but its empty slot keeps controls_ in line with the bar's
      // indexes.
      controls_.push_back(nullptr);
      continue;
    }
    std::shared_ptr<Command::Action> action = Command::ActionRegistry::Get(entry.Command());
    if (!action) {
      std::clog << "kelo-pdf-5: toolbar: command " << entry.Command() << " has no action\n";
      // Neither the bar nor controls_ gains an entry, so the two stay aligned: with rows 0 and 1
      // added and row 2 skipped, row 3 takes index 2.
      continue;
    }
    std::unique_ptr<Command::XTPActionButton> control;
    Kind kind = Kind::Button;
    if (entry.kind == RibbonControlKind::Edit) {
      auto edit = std::make_unique<Command::XTPActionEdit>(action, entry.id);
      edit->SetShowLabel(entry.showLabel);
      edit->SetRightAligned(entry.showLabel);
      edit->measureText = [this](const std::wstring& text) { return bar_.MeasureText(text); };
      control = std::move(edit);
      kind = Kind::Edit;
    } else {
      // `source` is a row number, not a bar index, and has to name an earlier row: `made` is
      // filled as the loop goes, and a later, skipped or picture row gives null.
      Command::ActionControl* source = entry.source >= 0 ? made[static_cast<std::size_t>(entry.source)] : nullptr;
      control = std::make_unique<Command::XTPActionButton>(action, entry.id, source);
    }
    control->SetBeginGroup(entry.beginGroup);
    if (entry.width > 0) control->SetWidth(entry.width);
    const int index = bar_.AddControl(entry.id, kind);
    bar_.SetBeginGroup(index, entry.beginGroup);
    bar_.SetRightAligned(index, entry.showLabel);
    // Texts once, here: a later language change does not reach the toolbar.
    const RibbonControlTexts texts =
        RibbonControlText::Split(RibbonControlText::Of(entry.id), entry.id, kind == Kind::Edit);
    if (texts.caption) control->SetCaption(*texts.caption);
    if (texts.tooltip) control->SetTooltip(*texts.tooltip);
    if (texts.description) control->SetDescription(*texts.description);
    bar_.SetCaption(index, control->GetCaption());
    bar_.SetTooltip(index, control->GetTooltip());
    bar_.SetDescription(index, control->GetDescription());
    control->onChange = [this, index](const Command::XTPActionButton& changed) { Push(index, changed); };
    // onChange reports later changes, so the state at the start is pushed by hand.
    Push(index, *control);
    made[row] = control.get();
    controls_.push_back(std::move(control));
  }
}

Command::XTPActionButton* HiddenModeToolbar::ControlAt(int index) const {
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<std::size_t>(index)].get();
}

void HiddenModeToolbar::Push(int index, const Command::XTPActionButton& control) {
  bar_.SetEnabled(index, control.IsEnabled());
  bar_.SetChecked(index, control.IsChecked());
  bar_.SetHidden(index, control.IsHidden());
  // A width of 0 is not passed on, and the bar keeps its own.
  if (control.GetWidth() > 0) bar_.SetWidth(index, control.GetWidth());
  if (const auto* edit = dynamic_cast<const Command::XTPActionEdit*>(&control)) {
    bar_.SetText(index, edit->GetText());
    // An empty string clears a label that was shown before.
    bar_.SetLabel(index, edit->HasLabel() ? edit->GetLabel() : std::wstring());
  }
}

}  // namespace Ribbon
