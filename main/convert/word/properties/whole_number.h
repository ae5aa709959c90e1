#pragma once
// The numbers of WordprocessingML attributes typed as integers (twips, half-points): a writer's
// float value rounded half away from zero, written without a fraction, whatever the stream's
// number format or locale. "19.000" is no valid half-point value for strict readers.

#include <cmath>
#include <string>

namespace Converter::WordConverter {

inline std::wstring WholeNumber(double value) {
  if (!std::isfinite(value)) return L"0";
  return std::to_wstring(std::llround(value));
}

}  // namespace Converter::WordConverter
