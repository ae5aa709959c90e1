#pragma once
// The TWAIN capability, container and value codes that the library reports and takes, with the
// standard's values.
// The scanners are reached through SANE; the TWAIN codes are kept as the interface's.

namespace Twain::Codes {

// Capabilities.
inline constexpr int CAP_FEEDERENABLED = 0x1002;
inline constexpr int CAP_SUPPORTEDCAPS = 0x1005;
inline constexpr int CAP_DUPLEX = 0x1012;
inline constexpr int CAP_DUPLEXENABLED = 0x1013;
inline constexpr int ICAP_PIXELTYPE = 0x0101;
inline constexpr int ICAP_UNITS = 0x0102;
inline constexpr int ICAP_XFERMECH = 0x0103;
inline constexpr int ICAP_PHYSICALWIDTH = 0x1111;
inline constexpr int ICAP_PHYSICALHEIGHT = 0x1112;
inline constexpr int ICAP_XRESOLUTION = 0x1118;
inline constexpr int ICAP_YRESOLUTION = 0x1119;
inline constexpr int ICAP_SUPPORTEDSIZES = 0x1122;
inline constexpr int ICAP_BITDEPTH = 0x112B;

// Container types.
inline constexpr int TWON_ARRAY = 3;
inline constexpr int TWON_ENUMERATION = 4;
inline constexpr int TWON_ONEVALUE = 5;
inline constexpr int TWON_RANGE = 6;

// Pixel types.
inline constexpr int TWPT_BW = 0;
inline constexpr int TWPT_GRAY = 1;
inline constexpr int TWPT_RGB = 2;

// Transfer mechanisms.
inline constexpr int TWSX_NATIVE = 0;
inline constexpr int TWSX_FILE = 1;

// Duplex.
inline constexpr int TWDX_NONE = 0;
inline constexpr int TWDX_1PASSDUPLEX = 1;
inline constexpr int TWDX_2PASSDUPLEX = 2;

// Units.
inline constexpr int TWUN_INCHES = 0;
inline constexpr int TWUN_CENTIMETERS = 1;
inline constexpr int TWUN_PICAS = 2;
inline constexpr int TWUN_POINTS = 3;
inline constexpr int TWUN_TWIPS = 4;
inline constexpr int TWUN_PIXELS = 5;
inline constexpr int TWUN_MILLIMETERS = 6;

}  // namespace Twain::Codes
