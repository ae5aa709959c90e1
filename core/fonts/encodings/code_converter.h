#pragma once
// Turns a character code of one font character map into a Unicode value. Immutable once made,
// so a converter may be used from any thread.

#include <cstdint>

namespace Core {

class CodeConverter {
 public:
  CodeConverter() = default;
  CodeConverter(const CodeConverter&) = delete;
  CodeConverter& operator=(const CodeConverter&) = delete;
  virtual ~CodeConverter() = default;

  virtual std::uint16_t Convert(std::uint32_t code) const = 0;
};

}  // namespace Core
