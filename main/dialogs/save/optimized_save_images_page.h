#pragma once
// The images page of the reduce-file-size dialog: for colour, grayscale and monochrome images the
// downsampling method with its target and threshold resolutions, and the compression with its
// quality and JPEG 2000 tile size (neither for monochrome images). Resolution fields are enabled
// only while a method downsamples; quality only for JPEG and JPEG 2000, the tile size only for
// JPEG 2000. GUI thread only.

#include <map>

#include "main/dialogs/save/optimized_save_page.h"

namespace Dialogs {

class OptimizedSaveImagesPage : public OptimizedSavePage {
 public:
  // The controls of one kind of image; 0 for a control the kind has not.
  struct Group {
    int box, downsampleLabel, downsample, target, middleLabel, threshold, unitLabel, compressionLabel, compression,
        qualityLabel, quality, tileLabel, tile;
    int top;  // dialog units below the page's top
    bool monochrome;
  };
  static constexpr Group kColor{7070, 7072, 7071, 7073, 7075, 7074, 7076, 7080, 7077, 7081, 7078, 7082, 7079, 7, false};
  static constexpr Group kGrayscale{7083, 7085, 7084, 7086, 7087, 7089, 7088, 7090,
                                    7091, 7092, 7093, 7094, 7095, 71,   false};
  static constexpr Group kMonochrome{7096, 7098, 7097, 7099, 7100, 7102, 7101, 7103, 7104, 7105, 7106, 0, 0, 133, true};

  explicit OptimizedSaveImagesPage(Core::OptimizedSaveSettings& settings) : settings_(settings) {}

  std::vector<Platform::Ui::DialogControl> Controls(int tab, int page, int x, int y) const override;
  void Initialize(Platform::Ui::Dialog& dialog) override;
  bool OnCommand(int id) override;
  void ValidateEdits() override;
  void StoreSettings() override;
  void ApplyQualityLevel(unsigned level) override;
  void RefreshControls() override;
  std::vector<int> Items() const override;

 private:
  void Fill(const Group& group, bool first);
  void ApplyRules(const Group& group);
  void LeaveTarget(const Group& group);
  void LeaveThreshold(const Group& group);
  void LeaveTile(const Group& group);
  void ShowNumber(int id, int value);

  Core::OptimizedSaveSettings& settings_;
  Platform::Ui::Dialog* dialog_ = nullptr;
  // The last value each number edit accepted.
  std::map<int, int> accepted_;
};

}  // namespace Dialogs
