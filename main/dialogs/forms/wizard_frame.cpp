/*
 * Moves a dialog through a row of steps, each with a page embedded in the same place. Steps are
 * known by their index in steps_, which hiding or disabling does not change; listed_ maps the list
 * box's rows to those indexes. Back, Next and a click in the list all set previous_ and current_
 * and then call ShowCurrentStep, which swaps the pages and redraws the list. When no usable step
 * is left, Next asks the pages whether they can finish and ends the dialog only if none refuses.
 */
#include "main/dialogs/forms/wizard_frame.h"

#include <algorithm>
#include <utility>

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace WizardFrameLayout {

// Dialog units: the step list on the left, the page's title and place on the right.
constexpr Math::RECT kPagePlace{160, 40, 462, 226};

// The pages are not part of this template: AddStep embeds them in kPagePlace, between the title,
// which ends at 30, and the buttons, which start at 233.
Platform::Ui::DialogTemplate FrameTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 467;
  layout.height = 254;
  layout.controls = {
      {WizardFrame::kStepList, ControlKind::ListBox, L"", 7, 30, 140, 196},
      {WizardFrame::kTitle, ControlKind::Static, L"", 160, 10, 300, 20},
      {WizardFrame::kBack, ControlKind::PushButton, L"Back", 279, 233, 50, 14},
      {WizardFrame::kNext, ControlKind::DefaultPushButton, L"Next", 335, 233, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 410, 233, 50, 14},
  };
  return layout;
}

}  // namespace WizardFrameLayout

WizardFrame::WizardFrame(Platform::Ui::Window* parent) : SkinDialog(WizardFrameLayout::FrameTemplate(), parent) {}

WizardFrame::~WizardFrame() {
  // The pages' windows are handed back before the pages go.
  for (const auto& [id, page] : pages_) RemoveItem(page->TemplateId());
}

// Ids must be unique: a second step with the same id would take over the first one's entry in
// pages_, while FindStep would go on returning the first step.
WizardFrame::Step& WizardFrame::AddStep(const std::wstring& caption, int id, std::shared_ptr<WizardFramePage> page) {
  steps_.push_back(Step{caption, id, true, true});
  if (page) {
    page->Initialize();
    const Math::RECT place = MapDialogRect(WizardFrameLayout::kPagePlace);
    EmbedWindow(page->TemplateId(), *page, place);
    // Pages share one place, so each stays hidden until ShowCurrentStep brings it up.
    ShowItem(page->TemplateId(), false);
  }
  pages_[id] = std::move(page);
  ShowStepList();
  return steps_.back();
}

WizardFrame::Step* WizardFrame::FindStep(int id) {
  for (Step& step : steps_)
    if (step.id == id) return &step;
  return nullptr;
}

// The step stays in steps_ when hidden, so the indexes of the others, current_ included, remain
// valid. An unknown id changes no step.
void WizardFrame::SetStepVisible(int id, bool visible) {
  if (Step* step = FindStep(id)) step->visible = visible;
  ShowStepList();
}

void WizardFrame::SetStepEnabled(int id, bool enabled) {
  if (Step* step = FindStep(id)) step->enabled = enabled;
  ShowStepList();
}

// Reads listed_ as ShowStepList last built it, giving one text for each row.
std::vector<std::wstring> WizardFrame::StepListTexts() const {
  std::vector<std::wstring> texts;
  for (const int index : listed_) {
    const Step& step = steps_[static_cast<std::size_t>(index)];
    // The list cannot grey a row: a disabled step is shown in parentheses.
    texts.push_back(step.enabled ? step.caption : L"(" + step.caption + L")");
  }
  return texts;
}

// Changes the button's text only. OnNext works out for itself whether a step is left, so the text
// does not decide what a click does.
void WizardFrame::ShowFinish(bool finish) {
  SetItemText(kNext, finish ? DialogText(L"IDS_FINISH", L"Finish") : DialogText(L"IDS_NEXT", L"Next"));
}

bool WizardFrame::Usable(int index) const {
  if (index < 0 || index >= static_cast<int>(steps_.size())) return false;
  const Step& step = steps_[static_cast<std::size_t>(index)];
  return step.enabled && step.visible;
}

// Moves at least one step, then on past hidden and disabled ones. With ten steps of which 6 to 8
// are hidden, 5 leads to 9, and 9 leads to kPastLast. A negative index is already outside and is
// returned unchanged.
int WizardFrame::NextIndex(int index) const {
  if (index < 0) return index;
  do ++index;
  while (index < static_cast<int>(steps_.size()) && !Usable(index));
  return index < static_cast<int>(steps_.size()) ? index : kPastLast;
}

// The mirror of NextIndex: with 6 to 8 hidden, 9 leads back to 5, and 0 leads to kBeforeFirst.
int WizardFrame::PrevIndex(int index) const {
  if (index < 0) return index;
  do --index;
  while (index >= 0 && !Usable(index));
  return index >= 0 ? index : kBeforeFirst;
}

WizardFramePage* WizardFrame::PageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(steps_.size())) return nullptr;
  const auto found = pages_.find(steps_[static_cast<std::size_t>(index)].id);
  return found == pages_.end() ? nullptr : found->second.get();
}

void WizardFrame::ShowStepList() {
  if (!HasItem(kStepList)) return;
  // Has to be rebuilt before the texts are asked for, since StepListTexts walks it.
  listed_.clear();
  for (int index = 0; index < static_cast<int>(steps_.size()); ++index)
    if (steps_[static_cast<std::size_t>(index)].visible) listed_.push_back(index);
  // Filling the list and selecting a row can come back as a kStepList command; while this is set
  // OnStepChosen ignores it, so a redraw is not taken for a choice by the user.
  showing_ = true;
  SetItemStrings(kStepList, StepListTexts());
  const auto row = std::find(listed_.begin(), listed_.end(), current_);
  // If the current step is itself hidden, no row is selected.
  SelectItem(kStepList, row == listed_.end() ? -1 : static_cast<int>(row - listed_.begin()));
  showing_ = false;
}

// Expects previous_ and current_ to be set already. When they are equal, as after a refused finish
// on the page already showing, the page is neither hidden nor told again that it is shown.
void WizardFrame::ShowCurrentStep() {
  if (previous_ != current_)
    if (WizardFramePage* page = PageAt(previous_)) {
      ShowItem(page->TemplateId(), false);
      page->OnHidden();
    }
  if (WizardFramePage* page = PageAt(current_)) {
    EnableItem(kBack, current_ != 0);
    // Compares with all steps, hidden ones included: with ten steps the text is Finish at index 9.
    ShowFinish(current_ + 1 == static_cast<int>(steps_.size()));
    SetItemText(kTitle, page->Title());
    ShowItem(page->TemplateId(), true);
    // Comes after the button and title are set, so what a page changes in OnShown is not
    // overwritten by them.
    if (previous_ != current_) page->OnShown();
  }
  ShowStepList();
  UpdateDialogFont();
}

void WizardFrame::OnInitDialog() {
  SkinDialog::OnInitDialog();
  // The steps have to exist before ShowCurrentStep looks up the page at current_.
  AddPages();
  ShowCurrentStep();
  SetItemText(kBack, DialogText(L"IDS_BACK", L"Back"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
}

void WizardFrame::OnBack() {
  previous_ = current_;
  current_ = PrevIndex(current_);
  // With no usable step before this one the wizard stays where it is; previous_ and current_ are
  // then equal and no page is swapped.
  if (current_ < 0) current_ = previous_;
  ShowCurrentStep();
}

void WizardFrame::OnNext() {
  previous_ = current_;
  current_ = NextIndex(current_);
  if (current_ != kPastLast) {
    ShowCurrentStep();
    return;
  }
  // Finish: every step's page is asked, the first one always.
  for (int index = 0; index >= 0; index = NextIndex(index)) {
    WizardFramePage* page = PageAt(index);
    if (page && !page->CanFinish()) {
      // The first page to refuse becomes the current one and later pages are not asked. previous_
      // still holds the step that was showing when Finish was clicked, so its page is the one
      // hidden.
      current_ = index;
      ShowCurrentStep();
      return;
    }
  }
  current_ = kPastLast;
  EndDialog(Platform::Ui::DialogResult::Ok);
}

void WizardFrame::OnStepChosen() {
  if (showing_) return;
  const int row = SelectedItem(kStepList);
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  // The row is turned into a step index first: with steps 6 to 8 hidden, row 6 is step 9. If that
  // step is disabled, the redraw puts the selection back on the current step.
  if (!GoToStep(listed_[static_cast<std::size_t>(row)])) ShowStepList();
}

// Returns false for an index that is out of range, hidden or disabled, and changes nothing. Moving
// does not ask the page being left whether it is complete; that waits for Finish.
bool WizardFrame::GoToStep(int index) {
  if (!Usable(index)) return false;
  if (index == current_) return true;
  previous_ = current_;
  current_ = index;
  ShowCurrentStep();
  return true;
}

bool WizardFrame::OnCommand(int id) {
  switch (id) {
    case kBack: OnBack(); return true;
    case kNext: OnNext(); return true;
    case kStepList: OnStepChosen(); return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
