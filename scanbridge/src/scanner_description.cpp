#include "scanner_description.h"

#include "paper_sizes.h"
#include "twain_codes.h"

namespace Twain {
namespace {

using namespace Codes;

void ReadResolutions(const CapabilityAnswer& answer, ScannerInfo& info) {
  if (answer.containerType == TWON_RANGE) {
    info.minDpi = static_cast<int>(answer.min);
    info.maxDpi = static_cast<int>(answer.max);
    info.defaultDpi = static_cast<int>(answer.defaultValue);
    info.currentDpi = static_cast<int>(answer.current);
    info.dpiStep = static_cast<int>(answer.step);
    info.dpis = {info.minDpi, info.currentDpi, info.defaultDpi};
    for (int dpi : StandardResolutions()) {
      if (dpi >= info.maxDpi) break;
      if (dpi > info.minDpi) info.dpis.insert(dpi);
    }
    info.dpis.insert(info.maxDpi);
    return;
  }
  if (answer.values.empty()) return;
  for (float value : answer.values) info.dpis.insert(static_cast<int>(value));
  info.minDpi = *info.dpis.begin();
  info.maxDpi = *info.dpis.rbegin();
}

}  // namespace

const std::vector<int>& StandardResolutions() {
  static const std::vector<int> resolutions = {100, 150, 200, 300, 400, 600, 900, 1200, 2400, 3000, 4800};
  return resolutions;
}

ScannerInfo DescribeScanner(const std::string& name, const CapabilityReader& read) {
  ScannerInfo info;
  info.name = name;
  for (float code : read(CAP_SUPPORTEDCAPS).values) info.supportedCaps.insert(static_cast<int>(code));
  const CapabilityAnswer duplex = read(CAP_DUPLEX);
  if (!duplex.values.empty()) {
    const int smallest = static_cast<int>(*duplex.values.begin());
    info.duplex = smallest == TWDX_1PASSDUPLEX || smallest == TWDX_2PASSDUPLEX;
  }
  const auto lists = [&](int capability) { return info.supportedCaps.count(capability) != 0; };
  if (lists(ICAP_XRESOLUTION)) ReadResolutions(read(ICAP_XRESOLUTION), info);
  if (lists(ICAP_PHYSICALWIDTH) && lists(ICAP_PHYSICALHEIGHT)) {
    const CapabilityAnswer width = read(ICAP_PHYSICALWIDTH);
    const CapabilityAnswer height = read(ICAP_PHYSICALHEIGHT);
    if (!width.values.empty()) info.physicalWidth = *width.values.begin();
    if (!height.values.empty()) info.physicalHeight = *height.values.begin();
  }
  if (lists(ICAP_SUPPORTEDSIZES)) {
    for (float code : read(ICAP_SUPPORTEDSIZES).values) {
      const auto found = PaperSizeNames().find(static_cast<int>(code));
      if (found != PaperSizeNames().end()) info.paperSizes.push_back(found->second.name);
    }
  }
  if (lists(ICAP_PIXELTYPE)) {
    for (float type : read(ICAP_PIXELTYPE).values) {
      switch (static_cast<int>(type)) {
        case TWPT_BW: info.colorModes.insert(ScannerInfo::BlackAndWhite); break;
        case TWPT_GRAY: info.colorModes.insert(ScannerInfo::Grayscale); break;
        case TWPT_RGB: info.colorModes.insert(ScannerInfo::Color); break;
        default: break;
      }
    }
  }
  info.fixedSettings = !(info.dpis.size() > 1 || info.paperSizes.size() > 1 || info.colorModes.size() > 1);
  if (lists(ICAP_XFERMECH)) info.fileTransfer = read(ICAP_XFERMECH).values.count(static_cast<float>(TWSX_FILE)) != 0;
  return info;
}

}  // namespace Twain
