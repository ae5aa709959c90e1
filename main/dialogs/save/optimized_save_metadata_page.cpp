/*
 * Shows six independent choices and two boxes that summarise them. The six are the real data: they
 * are filled from the settings and written back to them, while the summary boxes are worked out
 * again after each handled click. A click on a summary box is turned into the same state for the
 * boxes under it, judged by the state last shown. Initialize must come first, since it stores the
 * dialog pointer the other methods use.
 */
#include "main/dialogs/save/optimized_save_metadata_page.h"

#include <algorithm>

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

const std::vector<int> kMetadataLeaves{OptimizedSaveMetadataPage::kDocument, OptimizedSaveMetadataPage::kPages,
                                       OptimizedSaveMetadataPage::kForms,    OptimizedSaveMetadataPage::kImages,
                                       OptimizedSaveMetadataPage::kFonts,    OptimizedSaveMetadataPage::kIcc};
// Both ids are also in the list above, so a click on the external objects box can change the state
// of the remove box too.
const std::vector<int> kExternalObjectLeaves{OptimizedSaveMetadataPage::kForms, OptimizedSaveMetadataPage::kImages};

// None checked gives Unchecked and all checked gives Checked; anything between, such as two of
// six, gives Indeterminate.
Platform::Ui::CheckState StateOver(const Platform::Ui::Dialog& dialog, const std::vector<int>& boxes) {
  const auto checked = std::count_if(boxes.begin(), boxes.end(), [&](int id) { return dialog.IsChecked(id); });
  if (checked == 0) return Platform::Ui::CheckState::Unchecked;
  return checked == static_cast<long>(boxes.size()) ? Platform::Ui::CheckState::Checked
                                                    : Platform::Ui::CheckState::Indeterminate;
}

}  // namespace

std::vector<Platform::Ui::DialogControl> OptimizedSaveMetadataPage::Controls(int tab, int page, int x, int y) const {
  const auto box = [&](int id, int left, int top, int width) {
    return Platform::Ui::DialogControl{id,  Platform::Ui::ControlKind::CheckBox, L"", x + left, y + top, width, 10, tab,
                                       page};
  };
  // The left edges 7, 25 and 39 show which box stands over which, and the rows are 16 units apart.
  return {box(kRemove, 7, 7, 182),  box(kDocument, 25, 25, 137), box(kPages, 25, 41, 127),  box(kExternal, 25, 57, 134),
          box(kForms, 39, 73, 127), box(kImages, 39, 89, 115),   box(kFonts, 25, 105, 144), box(kIcc, 25, 121, 242)};
}

void OptimizedSaveMetadataPage::Initialize(Platform::Ui::Dialog& dialog) {
  dialog_ = &dialog;
  dialog.SetItemText(kRemove, DialogText(L"IDC_OPT_SAVE_META_REMOVE_CHECK", L"Remove Metadata"));
  dialog.SetItemText(kDocument, DialogText(L"IDC_OPT_SAVE_META_REM_DOC_CHECK", L"Document"));
  dialog.SetItemText(kPages, DialogText(L"IDC_OPT_SAVE_META_REM_PAGES_CHECK", L"Pages"));
  dialog.SetItemText(kExternal, DialogText(L"IDC_OPT_SAVE_META_REM_XOBJ_CHECK", L"External Objects"));
  dialog.SetItemText(kForms, DialogText(L"IDC_OPT_SAVE_META_REM_XOBJFORM_CHECK", L"Forms"));
  dialog.SetItemText(kImages, DialogText(L"IDC_OPT_SAVE_META_REM_XOBJIMAGE_CHECK", L"Images"));
  dialog.SetItemText(kFonts, DialogText(L"IDC_OPT_SAVE_META_REM_FONTS_CHECK", L"Fonts"));
  dialog.SetItemText(kIcc, DialogText(L"IDC_OPT_SAVE_META_REM_ICC_CHECK", L"ICC-based Color Spaces"));
  RefreshControls();
}

void OptimizedSaveMetadataPage::SetAll(const std::vector<int>& boxes, bool checked) {
  for (const int id : boxes) dialog_->SetChecked(id, checked);
}

// The states are remembered as well as shown, because the next click on one of these boxes is
// decided by them.
void OptimizedSaveMetadataPage::ShowDerived() {
  remove_ = StateOver(*dialog_, kMetadataLeaves);
  external_ = StateOver(*dialog_, kExternalObjectLeaves);
  dialog_->SetItemCheckState(kRemove, remove_);
  dialog_->SetItemCheckState(kExternal, external_);
}

bool OptimizedSaveMetadataPage::OnCommand(int id) {
  if (id == kRemove) {
    // The remembered state decides, not the box itself, whose own state the click may have changed
    // already. From Unchecked or Indeterminate all six become checked; only from Checked are they
    // cleared.
    SetAll(kMetadataLeaves, remove_ != Platform::Ui::CheckState::Checked);
  } else if (id == kExternal) {
    SetAll(kExternalObjectLeaves, external_ != Platform::Ui::CheckState::Checked);
  } else if (std::find(kMetadataLeaves.begin(), kMetadataLeaves.end(), id) == kMetadataLeaves.end()) {
    return false;
  }
  ShowDerived();
  return true;
}

void OptimizedSaveMetadataPage::StoreSettings() {
  auto& metadata = settings_.MetadataSettings;
  // One checked box is enough to enable the removal: the state is then Indeterminate, which counts
  // as enabled.
  metadata.Enabled = dialog_->ItemCheckState(kRemove) != Platform::Ui::CheckState::Unchecked;
  metadata.Document = dialog_->IsChecked(kDocument);
  metadata.Pages = dialog_->IsChecked(kPages);
  metadata.FormXObj = dialog_->IsChecked(kForms);
  metadata.ImageXObj = dialog_->IsChecked(kImages);
  metadata.Fonts = dialog_->IsChecked(kFonts);
  metadata.IccColorSpc = dialog_->IsChecked(kIcc);
}

void OptimizedSaveMetadataPage::ApplyQualityLevel(unsigned level) {
  settings_.MetadataSettings.ApplyQualityLevel(level);
}

// Enabled is not read here. The remove box follows from the six values, so ShowDerived has to come
// after they are set.
void OptimizedSaveMetadataPage::RefreshControls() {
  const auto& metadata = settings_.MetadataSettings;
  dialog_->SetChecked(kDocument, metadata.Document);
  dialog_->SetChecked(kPages, metadata.Pages);
  dialog_->SetChecked(kForms, metadata.FormXObj);
  dialog_->SetChecked(kImages, metadata.ImageXObj);
  dialog_->SetChecked(kFonts, metadata.Fonts);
  dialog_->SetChecked(kIcc, metadata.IccColorSpc);
  ShowDerived();
}

std::vector<int> OptimizedSaveMetadataPage::Items() const {
  return {kRemove, kDocument, kPages, kExternal, kForms, kImages, kFonts, kIcc};
}

}  // namespace Dialogs
