#include "source_settings.h"

#include <algorithm>
#include <cctype>

#include "device_capabilities.h"
#include "twain_codes.h"

namespace Twain {
namespace {

using namespace Codes;

SaneDevice* IdleDevice(TwainContext& context) {
  return context.dsOpen && !context.dsEnabled ? context.device.get() : nullptr;
}

bool Offers(const SaneDevice& device, const char* option, double value) {
  const SaneDevice::NumberChoices choices = device.Choices(option);
  if (choices.kind == SaneDevice::NumberChoices::List)
    return std::find(choices.list.begin(), choices.list.end(), value) != choices.list.end();
  if (choices.kind == SaneDevice::NumberChoices::Range) return value >= choices.min && value <= choices.max;
  return device.Has(option);
}

const char* ResolutionAcross(const SaneDevice& device) {
  return device.Has(SANE_NAME_SCAN_RESOLUTION) ? SANE_NAME_SCAN_RESOLUTION : SANE_NAME_SCAN_X_RESOLUTION;
}

}  // namespace

ScanFrame FrameOfSize(float widthInches, float heightInches, int unit) {
  const float factor = UnitsPerInch(unit);
  return {0, 0, widthInches * factor, heightInches * factor};
}

bool UseDuplex(TwainContext& context) {
  SaneDevice* device = IdleDevice(context);
  if (!device) return false;
  const auto source = DuplexSource(*device);
  return source && device->SetText(SANE_NAME_SCAN_SOURCE, *source);
}

void SetColorMode(TwainContext& context, ScannerInfo::ColorMode mode) {
  SaneDevice* device = IdleDevice(context);
  if (!device) return;
  const int wanted = mode == ScannerInfo::BlackAndWhite ? TWPT_BW
                     : mode == ScannerInfo::Grayscale   ? TWPT_GRAY
                                                        : TWPT_RGB;
  for (const std::string& choice : device->TextChoices(SANE_NAME_SCAN_MODE)) {
    if (PixelTypeOfMode(choice) != wanted) continue;
    device->SetText(SANE_NAME_SCAN_MODE, choice);
    // Grey and colour come as 8-bit samples where the device lets the depth be chosen.
    if (wanted != TWPT_BW && Offers(*device, SANE_NAME_BIT_DEPTH, 8)) device->SetNumber(SANE_NAME_BIT_DEPTH, 8);
    return;
  }
  // A device without a line-art mode may still scan grey at one bit per pixel.
  if (wanted == TWPT_BW && Offers(*device, SANE_NAME_BIT_DEPTH, 1)) {
    for (const std::string& choice : device->TextChoices(SANE_NAME_SCAN_MODE)) {
      if (PixelTypeOfMode(choice) != TWPT_GRAY) continue;
      device->SetText(SANE_NAME_SCAN_MODE, choice);
      device->SetNumber(SANE_NAME_BIT_DEPTH, 1);
      return;
    }
  }
}

void SetScanArea(TwainContext& context, float widthInches, float heightInches) {
  SaneDevice* device = IdleDevice(context);
  if (!device || widthInches == 0 || heightInches == 0) return;
  const ScanFrame frame = FrameOfSize(widthInches, heightInches, ScanAreaUnit(*device));
  device->SetNumber(SANE_NAME_SCAN_TL_X, frame.left);
  device->SetNumber(SANE_NAME_SCAN_TL_Y, frame.top);
  device->SetNumber(SANE_NAME_SCAN_BR_X, frame.right);
  device->SetNumber(SANE_NAME_SCAN_BR_Y, frame.bottom);
}

bool SetResolution(TwainContext& context, int dpi) {
  if (dpi == 0) return false;
  SaneDevice* device = IdleDevice(context);
  if (!device) return false;
  if (!device->SetNumber(ResolutionAcross(*device), dpi)) return false;
  if (!device->Has(SANE_NAME_SCAN_Y_RESOLUTION)) return true;
  return device->SetNumber(SANE_NAME_SCAN_Y_RESOLUTION, dpi);
}

void SwitchToFileTransfer(TwainContext& context) {
  if (IdleDevice(context)) context.fileTransferMode = true;
}

void CurrentResolution(TwainContext& context, int& dpi) {
  SaneDevice* device = IdleDevice(context);
  if (!device) return;
  if (const auto value = device->Number(ResolutionAcross(*device))) dpi = static_cast<int>(*value);
}

int ScanResolution(const SaneDevice& device, bool down) {
  if (down && device.Has(SANE_NAME_SCAN_Y_RESOLUTION))
    return static_cast<int>(device.Number(SANE_NAME_SCAN_Y_RESOLUTION).value_or(0));
  return static_cast<int>(device.Number(ResolutionAcross(device)).value_or(0));
}

bool FeedsPages(const SaneDevice& device) {
  const auto source = device.Text(SANE_NAME_SCAN_SOURCE);
  if (!source) return false;
  std::string lower(*source);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"feeder", "adf", "duplex"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace Twain
