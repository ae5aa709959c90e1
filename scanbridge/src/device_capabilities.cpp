#include "device_capabilities.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "paper_sizes.h"
#include "twain_codes.h"

namespace Twain {
namespace {

using namespace Codes;

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool Contains(std::string_view text, std::string_view part) {
  const auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

const char* ResolutionOption(const SaneDevice& device) {
  if (device.Has(SANE_NAME_SCAN_RESOLUTION)) return SANE_NAME_SCAN_RESOLUTION;
  if (device.Has(SANE_NAME_SCAN_X_RESOLUTION)) return SANE_NAME_SCAN_X_RESOLUTION;
  return nullptr;
}

CapabilityAnswer OneValue(float value) {
  CapabilityAnswer answer;
  answer.containerType = TWON_ONEVALUE;
  answer.values.insert(value);
  return answer;
}

// The far end of the choices of a geometry option: the bed's extent along it.
std::optional<float> BedExtent(const SaneDevice& device, const char* option) {
  const SaneDevice::NumberChoices choices = device.Choices(option);
  if (choices.kind == SaneDevice::NumberChoices::Range) return static_cast<float>(choices.max);
  if (choices.kind == SaneDevice::NumberChoices::List && !choices.list.empty())
    return static_cast<float>(*std::max_element(choices.list.begin(), choices.list.end()));
  return std::nullopt;
}

CapabilityAnswer Resolutions(const SaneDevice& device) {
  CapabilityAnswer answer;
  const char* option = ResolutionOption(device);
  if (!option) return answer;
  const SaneDevice::NumberChoices choices = device.Choices(option);
  const float current = static_cast<float>(device.Number(option).value_or(0));
  switch (choices.kind) {
    case SaneDevice::NumberChoices::Range:
      answer.containerType = TWON_RANGE;
      answer.min = static_cast<float>(choices.min);
      answer.max = static_cast<float>(choices.max);
      answer.step = static_cast<float>(choices.quant);
      answer.current = current;
      answer.defaultValue = static_cast<float>(device.InitialNumber(option).value_or(current));
      break;
    case SaneDevice::NumberChoices::List:
      answer.containerType = TWON_ENUMERATION;
      for (double value : choices.list) answer.values.insert(static_cast<float>(value));
      break;
    case SaneDevice::NumberChoices::None: answer = OneValue(current); break;
  }
  return answer;
}

CapabilityAnswer PaperSizes(const SaneDevice& device) {
  CapabilityAnswer answer;
  const auto width = BedExtent(device, SANE_NAME_SCAN_BR_X);
  const auto height = BedExtent(device, SANE_NAME_SCAN_BR_Y);
  // Sizes are known in millimetres only.
  if (!width || !height || device.Unit(SANE_NAME_SCAN_BR_X) != SANE_UNIT_MM) return answer;
  answer.containerType = TWON_ENUMERATION;
  for (const auto& [code, size] : PaperSizeNames())
    if (size.widthMm <= *width && size.heightMm <= *height) answer.values.insert(static_cast<float>(code));
  return answer;
}

CapabilityAnswer PixelTypes(const SaneDevice& device) {
  CapabilityAnswer answer;
  const auto modes = device.TextChoices(SANE_NAME_SCAN_MODE);
  if (modes.empty()) return answer;
  answer.containerType = TWON_ENUMERATION;
  for (const std::string& mode : modes)
    if (const auto type = PixelTypeOfMode(mode)) answer.values.insert(static_cast<float>(*type));
  return answer;
}

CapabilityAnswer SupportedCaps(const SaneDevice& device) {
  CapabilityAnswer answer;
  answer.containerType = TWON_ARRAY;
  const auto add = [&](int capability) { answer.values.insert(static_cast<float>(capability)); };
  add(CAP_SUPPORTEDCAPS);
  add(ICAP_XFERMECH);
  if (device.Has(SANE_NAME_SCAN_MODE)) add(ICAP_PIXELTYPE);
  if (device.Has(SANE_NAME_BIT_DEPTH)) add(ICAP_BITDEPTH);
  if (ResolutionOption(device)) {
    add(ICAP_XRESOLUTION);
    add(ICAP_YRESOLUTION);
  }
  if (BedExtent(device, SANE_NAME_SCAN_BR_X) && BedExtent(device, SANE_NAME_SCAN_BR_Y)) {
    add(ICAP_UNITS);
    add(ICAP_PHYSICALWIDTH);
    add(ICAP_PHYSICALHEIGHT);
    if (PaperSizes(device).containerType >= 0) add(ICAP_SUPPORTEDSIZES);
  }
  for (const std::string& source : device.TextChoices(SANE_NAME_SCAN_SOURCE))
    if (Contains(source, "feeder") || Contains(source, "adf")) add(CAP_FEEDERENABLED);
  if (DuplexSource(device)) {
    add(CAP_DUPLEX);
    add(CAP_DUPLEXENABLED);
  }
  return answer;
}

}  // namespace

std::optional<int> PixelTypeOfMode(const std::string& mode) {
  for (const char* name : {SANE_VALUE_SCAN_MODE_LINEART, "Binary", "Black & White"})
    if (SameText(mode, name)) return TWPT_BW;
  for (const char* name : {SANE_VALUE_SCAN_MODE_GRAY, "Grayscale", "Grey"})
    if (SameText(mode, name)) return TWPT_GRAY;
  for (const char* name : {SANE_VALUE_SCAN_MODE_COLOR, "Colour"})
    if (SameText(mode, name)) return TWPT_RGB;
  return std::nullopt;
}

std::optional<std::string> DuplexSource(const SaneDevice& device) {
  for (const std::string& source : device.TextChoices(SANE_NAME_SCAN_SOURCE))
    if (Contains(source, "duplex")) return source;
  return std::nullopt;
}

int ScanAreaUnit(const SaneDevice& device) {
  switch (device.Unit(SANE_NAME_SCAN_BR_X)) {
    case SANE_UNIT_MM: return TWUN_MILLIMETERS;
    case SANE_UNIT_PIXEL: return TWUN_PIXELS;
    default: return TWUN_INCHES;
  }
}

float UnitsPerInch(int unit) {
  switch (unit) {
    case TWUN_CENTIMETERS: return 2.54f;
    case TWUN_PICAS: return 6;
    case TWUN_POINTS: return 72;
    case TWUN_TWIPS: return 1440;
    case TWUN_PIXELS: return 96;
    case TWUN_MILLIMETERS: return 25.4f;
    default: return 1;
  }
}

CapabilityAnswer ReadCapability(const SaneDevice& device, int capability) {
  switch (capability) {
    case CAP_SUPPORTEDCAPS: return SupportedCaps(device);
    case CAP_DUPLEX: return OneValue(static_cast<float>(DuplexSource(device) ? TWDX_1PASSDUPLEX : TWDX_NONE));
    case ICAP_XRESOLUTION: return Resolutions(device);
    case ICAP_PHYSICALWIDTH:
    case ICAP_PHYSICALHEIGHT: {
      const auto extent =
          BedExtent(device, capability == ICAP_PHYSICALWIDTH ? SANE_NAME_SCAN_BR_X : SANE_NAME_SCAN_BR_Y);
      return extent ? OneValue(*extent) : CapabilityAnswer{};
    }
    case ICAP_SUPPORTEDSIZES: return PaperSizes(device);
    case ICAP_PIXELTYPE: return PixelTypes(device);
    case ICAP_UNITS: return OneValue(static_cast<float>(ScanAreaUnit(device)));
    case ICAP_XFERMECH: {
      CapabilityAnswer answer;
      answer.containerType = TWON_ENUMERATION;
      answer.values = {static_cast<float>(TWSX_NATIVE), static_cast<float>(TWSX_FILE)};
      return answer;
    }
    default: return {};
  }
}

}  // namespace Twain
