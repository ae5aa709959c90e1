#pragma once
// The settings of the open source before it is enabled: duplex, colour mode, scan area,
// resolution, file transfer; and what an acquisition reads back (the resolution, feeder or bed).
// Without an open, idle source each setter does nothing and reports failure.

#include "scanbridge/scanner_info.h"
#include "twain_context.h"

namespace Twain {

// The scan area from the top left corner, in the unit (TWUN_) the device measures it in.
struct ScanFrame {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};
ScanFrame FrameOfSize(float widthInches, float heightInches, int unit);

bool UseDuplex(TwainContext& context);
void SetColorMode(TwainContext& context, ScannerInfo::ColorMode mode);
void SetScanArea(TwainContext& context, float widthInches, float heightInches);
bool SetResolution(TwainContext& context, int dpi);
void SwitchToFileTransfer(TwainContext& context);
// The current horizontal resolution, truncated; `dpi` is left as it was when it cannot be read.
void CurrentResolution(TwainContext& context, int& dpi);

// The resolution of the pages an acquisition will give, across or down the page.
int ScanResolution(const SaneDevice& device, bool down);
// Whether the device's chosen source feeds pages (read until it runs empty) rather than one bed.
bool FeedsPages(const SaneDevice& device);

}  // namespace Twain
