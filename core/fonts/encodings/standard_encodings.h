#pragma once
// The base encodings that a simple font may name (Encoding or BaseEncoding), the empty encoding
// and the missing glyph's name. Each table is built on its first use and only read afterwards.

#include <string>
#include <string_view>

#include "core/fonts/encodings/encoding.h"

namespace Core {

class StandardEncodings {
 public:
  // Bits of the mask of GetNamedEncoding: which base encodings a font kind accepts (Type 1 and
  // Type 3 fonts all three, TrueType fonts MacRoman and WinAnsi).
  static constexpr unsigned kAllowMacRoman = 1;
  static constexpr unsigned kAllowMacExpert = 2;
  static constexpr unsigned kAllowWinAnsi = 4;

  static const Encoding& Standard();
  static const Encoding& MacRoman();
  static const Encoding& MacExpert();
  static const Encoding& WinAnsi();
  static const Encoding& Empty();
  // ".notdef".
  static const std::string& NotDefName();

  // The table for a base-encoding name (exact bytes) that the mask allows; "AdobeStandardEncoding"
  // gives StandardEncoding under any allowed bit; every other name gives the empty table.
  static const Encoding& GetNamedEncoding(std::string_view name, unsigned mask);
};

}  // namespace Core
