#pragma once
// The metadata page of the reduce-file-size dialog: which kinds of objects lose their metadata.
// Six boxes hold the choices; "Remove Metadata" over all six and "External Objects" over forms and
// images show checked, clear or in between as their boxes are, and a click on either checks all its
// boxes, or clears them when it was checked. GUI thread only.

#include "main/dialogs/save/optimized_save_page.h"

namespace Dialogs {

class OptimizedSaveMetadataPage : public OptimizedSavePage {
 public:
  static constexpr int kRemove = 7123, kDocument = 7124, kPages = 7125, kExternal = 7126, kForms = 7127, kImages = 7128,
                       kFonts = 7129, kIcc = 7130;

  explicit OptimizedSaveMetadataPage(Core::OptimizedSaveSettings& settings) : settings_(settings) {}

  std::vector<Platform::Ui::DialogControl> Controls(int tab, int page, int x, int y) const override;
  void Initialize(Platform::Ui::Dialog& dialog) override;
  bool OnCommand(int id) override;
  void ValidateEdits() override {}
  void StoreSettings() override;
  void ApplyQualityLevel(unsigned level) override;
  void RefreshControls() override;
  std::vector<int> Items() const override;

 private:
  // Sets the two boxes over others from the boxes under them.
  void ShowDerived();
  void SetAll(const std::vector<int>& boxes, bool checked);

  Core::OptimizedSaveSettings& settings_;
  Platform::Ui::Dialog* dialog_ = nullptr;
  // The two boxes' states as last shown, before the click that changes them.
  Platform::Ui::CheckState remove_ = Platform::Ui::CheckState::Unchecked;
  Platform::Ui::CheckState external_ = Platform::Ui::CheckState::Unchecked;
};

}  // namespace Dialogs
