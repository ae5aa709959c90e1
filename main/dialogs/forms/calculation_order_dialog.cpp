/*
 * Lets the user reorder the form's calculated fields by working on lines_, a list of their full
 * names. The moves swap names in lines_ and ShowLines fills the list box again from it, so the
 * document stays untouched until OK. ApplyOrder then looks each name up in the form and hands the
 * new and the old order to one action.
 */
#include "main/dialogs/forms/calculation_order_dialog.h"

#include <memory>
#include <utility>

#include "core/annots/annotation_actions/calculation_order_action.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "main/command/command_ids.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/edits/forms/form_edits.h"

namespace Dialogs {

namespace {

// The two move buttons have no text here; OnInitDialog gives them their arrows.
Platform::Ui::DialogTemplate CalculationOrderTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 171;
  layout.height = 209;
  layout.controls = {
      {CalculationOrderDialog::kFields, ControlKind::ListBox, L"", 7, 7, 131, 174},
      {CalculationOrderDialog::kMoveUp, ControlKind::PushButton, L"", 145, 7, 19, 18},
      {CalculationOrderDialog::kMoveDown, ControlKind::PushButton, L"", 145, 31, 19, 18},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 54, 187, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 112, 187, 52, 14},
  };
  return layout;
}

// Gives null for a null document, for one without a form and for a form of another type, so
// callers have a single pointer to test.
Core::AcroForm* FormOf(Core::Document* document) {
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

}  // namespace

CalculationOrderDialog::CalculationOrderDialog(Core::Document* document, Platform::Ui::Window* parent)
    : SkinDialog(CalculationOrderTemplate(), parent), document_(document) {}

void CalculationOrderDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  std::wstring caption = DialogTextById(CommandId::kSetCalculationOrder, L"Set Calculation Order");
  // The command's text is its tip, a line break, then its caption.
  if (const auto brk = caption.find(L'\n'); brk != std::wstring::npos) caption = caption.substr(brk + 1);
  SetCaption(caption);
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(kMoveUp, L"\u25B2");
  SetItemText(kMoveDown, L"\u25BC");
  if (const Core::AcroForm* form = FormOf(document_)) {
    for (const auto& field : form->GetCalculationOrder())
      if (field) lines_.push_back(field->GetFullName());
  }
  ShowLines(0);
  UpdateDialogFont();
}

// The strings go in first because the selection refers to them, and the buttons come last because
// they read the selection. An empty list selects -1.
void CalculationOrderDialog::ShowLines(int selected) {
  SetItemStrings(kFields, lines_);
  SelectItem(kFields, lines_.empty() ? -1 : selected);
  UpdateButtons();
}

void CalculationOrderDialog::UpdateButtons() {
  const int line = SelectedItem(kFields);
  const int count = static_cast<int>(lines_.size());
  EnableItem(kMoveUp, line > 0 && line < count);
  EnableItem(kMoveDown, line >= 0 && line + 1 < count);
}

void CalculationOrderDialog::MoveUp() {
  const int line = SelectedItem(kFields);
  // The move methods are public and can run without the buttons, so they check the bounds
  // themselves.
  if (line <= 0 || line >= static_cast<int>(lines_.size())) return;
  std::swap(lines_[line - 1], lines_[line]);
  ShowLines(line - 1);
}

void CalculationOrderDialog::MoveDown() {
  const int line = SelectedItem(kFields);
  // Besides the last line, this turns away an empty list, where line + 1 is never below a size of
  // 0.
  if (line < 0 || line + 1 >= static_cast<int>(lines_.size())) return;
  std::swap(lines_[line], lines_[line + 1]);
  ShowLines(line + 1);
}

void CalculationOrderDialog::ApplyOrder() {
  Core::AcroForm* form = FormOf(document_);
  if (!form) return;
  // A copy of the order as it stands, taken before the action is applied, so the action can hold
  // both states.
  const Core::AcroForm::FieldList old = form->GetCalculationOrder();
  Core::CalculationOrderAction::List before(old.begin(), old.end());
  Core::CalculationOrderAction::List after;
  // The names are looked up again at OK. One that the form no longer finds is left out of the new
  // order.
  for (const std::wstring& name : lines_)
    if (auto field = form->FindInCalculationOrder(name)) after.push_back(std::move(field));
  auto step = std::make_unique<Core::CalculationOrderAction>(-1, std::move(after), std::move(before));
  // document_ cannot be null here, since FormOf has returned a form from it.
  Documents::Edits::FormEdits(*document_).Apply(std::move(step));
  document_->OnModified();
}

bool CalculationOrderDialog::OnCommand(int id) {
  switch (id) {
    case kMoveUp: MoveUp(); return true;
    case kMoveDown: MoveDown(); return true;
    // A notification from the list may mean another selection, so the buttons are worked out
    // again.
    case kFields: UpdateButtons(); return true;
    case Platform::Ui::DialogResult::Ok:
      ApplyOrder();
      EndDialog(id);
      return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
