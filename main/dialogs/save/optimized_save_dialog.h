#pragma once
// "Reduce File Size": the settings of the optimised save. A slider of five quality levels sets all
// of them at once and the pages show the result, disabled; with "Use Custom Settings" the images
// and metadata pages are edited instead. The dialog works on a copy of the process-wide settings,
// written back with its own state ("DialogSettings.xml") on OK only; every number edit passes its
// rule first. GUI thread only.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/document/save/optimized_save_settings.h"
#include "main/dialogs/save/optimized_save_dialog_settings.h"
#include "main/dialogs/save/optimized_save_page.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class OptimizedSaveDialog : public SkinDialog {
 public:
  static constexpr int kQualityLabel = 7138, kSlider = 7131, kMinimumLabel = 7133, kMaximumLabel = 7137,
                       kUseCustom = 7132, kTabs = 7069;
  static constexpr int kImagesPage = 0, kMetadataPage = 1;

  // `continueToSaveAs`: OK reads "Save As", and the caller goes on to Save As after OK.
  // `statePath`: the dialog's own state file (see OptimizedSaveDialogSettings::DefaultPath).
  OptimizedSaveDialog(Platform::Ui::Window* parent, bool continueToSaveAs,
                      std::filesystem::path statePath = OptimizedSaveDialogSettings::DefaultPath());

  bool ContinueToSaveAs() const { return continueToSaveAs_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void PlaceLevelLabels();
  // The slider's level into the dialog's state and every page's settings, shown disabled.
  void ApplyQualityLevel();
  void EnablePages(bool enabled);
  void OnUseCustomSettings(bool byUser);
  void OnOk();

  Core::OptimizedSaveSettings settings_;
  std::vector<std::unique_ptr<OptimizedSavePage>> pages_;
  bool continueToSaveAs_;
  std::filesystem::path statePath_;
  OptimizedSaveDialogSettings state_;
};

}  // namespace Dialogs
