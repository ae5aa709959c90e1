#include "main/dialogs/save/optimized_save_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/localization/localization_manager.h"
#include "core/document/save/optimized_save_manager.h"
#include "main/dialogs/save/optimized_save_images_page.h"
#include "main/dialogs/save/optimized_save_metadata_page.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The pages' top left in dialog units: inside the tab control, below its tabs.
constexpr int kOptimizedPageX = 9, kOptimizedPageY = 67;
constexpr int kJapaneseLanguage = 5;

std::vector<std::unique_ptr<OptimizedSavePage>> MakePages(Core::OptimizedSaveSettings& settings) {
  std::vector<std::unique_ptr<OptimizedSavePage>> pages;
  pages.push_back(std::make_unique<OptimizedSaveImagesPage>(settings));
  pages.push_back(std::make_unique<OptimizedSaveMetadataPage>(settings));
  return pages;
}

Platform::Ui::DialogTemplate OptimizedSaveTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Reduce File Size";
  layout.width = 404;
  layout.height = 292;
  layout.controls = {
      {OptimizedSaveDialog::kQualityLabel, Platform::Ui::ControlKind::Static, L"", 7, 9, 32, 8},
      {OptimizedSaveDialog::kSlider, Platform::Ui::ControlKind::Slider, L"", 39, 7, 343, 16},
      {7133, Platform::Ui::ControlKind::Static, L"", 20, 25, 64, 8},
      {7134, Platform::Ui::ControlKind::Static, L"", 90, 25, 64, 8},
      {7135, Platform::Ui::ControlKind::Static, L"", 170, 25, 73, 8},
      {7136, Platform::Ui::ControlKind::Static, L"", 250, 25, 72, 8},
      {7137, Platform::Ui::ControlKind::Static, L"", 330, 25, 66, 8},
      {OptimizedSaveDialog::kUseCustom, Platform::Ui::ControlKind::CheckBox, L"", 7, 38, 390, 10},
      {OptimizedSaveDialog::kTabs, Platform::Ui::ControlKind::TabControl, L"", 7, 53, 390, 213},
      {Platform::Ui::DialogResult::Ok, Platform::Ui::ControlKind::DefaultPushButton, L"", 247, 271, 90, 14},
      {Platform::Ui::DialogResult::Cancel, Platform::Ui::ControlKind::PushButton, L"", 350, 271, 49, 14},
  };
  // The layout of the pages needs no settings.
  Core::OptimizedSaveSettings none;
  const auto pages = MakePages(none);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    for (Platform::Ui::DialogControl& control :
         pages[i]->Controls(OptimizedSaveDialog::kTabs, static_cast<int>(i), kOptimizedPageX, kOptimizedPageY)) {
      layout.controls.push_back(std::move(control));
    }
  }
  return layout;
}

}  // namespace

OptimizedSaveDialog::OptimizedSaveDialog(Platform::Ui::Window* parent, bool continueToSaveAs,
                                         std::filesystem::path statePath)
    : SkinDialog(OptimizedSaveTemplate(), parent),
      // Every value, the switches included, so that writing the copy back changes only what was edited.
      settings_(static_cast<const Core::OptimizedSaveSettings&>(Core::OptimizedSaveManager::Instance())),
      pages_(MakePages(settings_)),
      continueToSaveAs_(continueToSaveAs),
      statePath_(std::move(statePath)),
      state_(OptimizedSaveDialogSettings::Load(statePath_)) {}

void OptimizedSaveDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogText(L"IDD_OPTIMIZED_SAVE_DIALOG", L"Reduce File Size"));
  SetItemText(Platform::Ui::DialogResult::Ok,
              continueToSaveAs_ ? DialogShortText(L"57604", L"Save As") : DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemText(kQualityLabel, DialogText(L"IDC_OPT_IMAGE_COLOR_QUAL_STATIC", L"Quality:"));
  SetItemText(kUseCustom, DialogText(L"IDC_OPT_SAVE_USE_CUSTOM_SETTINGS", L"Use Custom Settings"));
  SetItemSpinRange(kSlider, 0, OptimizedSaveDialogSettings::kMaximumLevel);
  SetItemPosition(kSlider, std::min<int>(state_.QualityState, OptimizedSaveDialogSettings::kMaximumLevel));
  SetItemText(7133, DialogText(L"IDS_OPT_IMAGE_QUAL_MIN", L"Minimum"));
  SetItemText(7134, DialogText(L"IDS_OPT_IMAGE_QUAL_LOW", L"Low"));
  SetItemText(7135, DialogText(L"IDS_OPT_IMAGE_QUAL_MED", L"Medium"));
  SetItemText(7136, DialogText(L"IDS_OPT_IMAGE_QUAL_HIG", L"High"));
  SetItemText(7137, DialogText(L"IDS_OPT_IMAGE_QUAL_MAX", L"Maximum"));
  SetItemStrings(kTabs, {DialogTextById(7051, L"Images"), DialogTextById(7052, L"Metadata")});
  SelectItem(kTabs, kImagesPage);
  for (const auto& page : pages_) page->Initialize(*this);
  SetChecked(kUseCustom, state_.UseCustomSettings);
  if (!state_.UseCustomSettings) ApplyQualityLevel();
  OnUseCustomSettings(false);
  UpdateDialogFont();
  PlaceLevelLabels();
  if (Common::LocalizationManager::Instance().GetCurrentLanguage() == kJapaneseLanguage) {
    Math::RECT label = ItemRect(kQualityLabel);
    const int down = MapDialogRect({0, 0, 0, 2}).bottom;
    label.top += down;
    label.bottom += down;
    MoveItem(kQualityLabel, label);
  }
}

void OptimizedSaveDialog::PlaceLevelLabels() {
  // Each label centred under its stop of the slider; the thumb's half width keeps the ends in.
  const Math::RECT slider = ItemRect(kSlider);
  const int inset = MapDialogRect({0, 0, 4, 0}).right;
  const int span = (slider.right - slider.left) - 2 * inset;
  for (int level = 0; level <= OptimizedSaveDialogSettings::kMaximumLevel; ++level) {
    const int id = kMinimumLabel + level;
    const Math::RECT label = ItemRect(id);
    // As wide as its text, so that the text's middle is the label's.
    const int width = std::min<int>(label.right - label.left, MeasureText(ItemText(id)).cx + 2);
    const int centre = slider.left + inset + span * level / OptimizedSaveDialogSettings::kMaximumLevel;
    MoveItem(id, {centre - width / 2, label.top, centre - width / 2 + width, label.bottom});
  }
}

void OptimizedSaveDialog::ApplyQualityLevel() {
  state_.QualityState = static_cast<std::uint16_t>(ItemPosition(kSlider));
  for (const auto& page : pages_) page->ApplyQualityLevel(state_.QualityState);
  EnablePages(false);
}

void OptimizedSaveDialog::EnablePages(bool enabled) {
  for (const auto& page : pages_) {
    // Enabled: the page's own rules come last and win over the blanket enabling.
    if (enabled) {
      for (const int id : page->Items()) EnableItem(id, true);
      page->RefreshControls();
    } else {
      page->RefreshControls();
      for (const int id : page->Items()) EnableItem(id, false);
    }
  }
}

void OptimizedSaveDialog::OnUseCustomSettings(bool byUser) {
  const bool custom = IsChecked(kUseCustom);
  // Back to the levels, the copy keeps the values edited until the slider moves.
  if (byUser && !custom) {
    for (const auto& page : pages_) page->ValidateEdits();
    for (const auto& page : pages_) page->StoreSettings();
  }
  state_.UseCustomSettings = custom;
  EnableItem(kSlider, !custom);
  EnableItem(kQualityLabel, !custom);
  for (int id = kMinimumLabel; id <= kMaximumLabel; ++id) EnableItem(id, !custom);
  EnableItem(kTabs, custom);
  EnablePages(custom);
}

void OptimizedSaveDialog::OnOk() {
  for (const auto& page : pages_) page->ValidateEdits();
  for (const auto& page : pages_) page->StoreSettings();
  Core::OptimizedSaveManager& manager = Core::OptimizedSaveManager::Instance();
  // Record assignment leaves the manager's switches as they are.
  manager.ImageSettings = settings_.ImageSettings;
  manager.MetadataSettings = settings_.MetadataSettings;
  // A state that cannot be stored is not reported; the settings are taken all the same.
  state_.Save(statePath_);
  EndDialog(Platform::Ui::DialogResult::Ok);
}

bool OptimizedSaveDialog::OnCommand(int id) {
  switch (id) {
    case kSlider: ApplyQualityLevel(); return true;
    case kUseCustom: OnUseCustomSettings(true); return true;
    case kTabs: return true;  // the tab control shows its page's controls itself
    case Platform::Ui::DialogResult::Ok: OnOk(); return true;
    default: break;
  }
  for (const auto& page : pages_) {
    if (page->OnCommand(id)) return true;
  }
  return SkinDialog::OnCommand(id);
}

}  // namespace Dialogs
