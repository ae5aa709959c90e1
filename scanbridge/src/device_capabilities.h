#pragma once
// The TWAIN capabilities of a SANE device, read from its options:
//   ICAP_PIXELTYPE       the pixel types of the `mode` choices
//   ICAP_XRESOLUTION     `resolution` (or `x-resolution`): a range, or a list of values
//   ICAP_PHYSICALWIDTH,  the far end of the `br-x` and `br-y` choices, in their unit
//   ICAP_PHYSICALHEIGHT
//   ICAP_SUPPORTEDSIZES  the named paper sizes that fit that bed
//   ICAP_UNITS           the unit of `br-x`
//   CAP_DUPLEX           one pass when a `source` choice names duplex
//   ICAP_XFERMECH        native and file: the library writes the files itself
//   CAP_SUPPORTEDCAPS    the capabilities above that the device has options for

#include <optional>
#include <string>

#include "capability_answer.h"
#include "sane_device.h"

namespace Twain {

CapabilityAnswer ReadCapability(const SaneDevice& device, int capability);

// The TWAIN pixel type of a SANE scan mode, or nothing for modes the library does not report.
std::optional<int> PixelTypeOfMode(const std::string& mode);

// The TWAIN unit (TWUN_) of the device's scan area, and the factor that turns inches into it.
int ScanAreaUnit(const SaneDevice& device);
float UnitsPerInch(int unit);

// The value of the `source` option that scans both sides, if any.
std::optional<std::string> DuplexSource(const SaneDevice& device);

}  // namespace Twain
