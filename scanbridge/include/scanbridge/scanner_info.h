#pragma once
// One installed scanner and what it offers, as the inventory reports it.

#include <set>
#include <string>
#include <vector>

#include "scanbridge/scanbridge_export.h"

namespace Twain {

struct SCANBRIDGE_EXPORT ScannerInfo {
  enum ColorMode { BlackAndWhite = 0, Grayscale = 1, Color = 2 };
  enum SupportedCap { ColorModeCap = 0, PaperSizeCap = 1, ResolutionCap = 2 };

  std::string name;  // the device's name; what SetCurrentSource takes
  std::set<int> supportedCaps;  // TWAIN capability codes the device answers
  bool duplex = false;
  std::set<int> colorModes;  // ColorMode values
  float physicalWidth = 0;  // the bed, in the device's unit; 0 when not reported
  float physicalHeight = 0;
  std::vector<std::wstring> paperSizes;  // names of the sizes that fit the bed, by ascending code
  int minDpi = 0;
  int maxDpi = 0;
  int defaultDpi = 0;  // only for a range of resolutions, else 0
  int currentDpi = 0;  // likewise
  int dpiStep = 0;  // likewise
  std::set<int> dpis;  // the resolutions to offer
  bool fixedSettings = false;  // at most one resolution, one paper size and one colour mode
  bool fileTransfer = false;
};

}  // namespace Twain
