#pragma once
// The converter of a Unicode character map: the low 16 bits of the code.

#include "core/fonts/encodings/code_converter.h"

namespace Core {

class IdentityCodeConverter final : public CodeConverter {
 public:
  std::uint16_t Convert(std::uint32_t code) const override { return static_cast<std::uint16_t>(code); }
};

}  // namespace Core
