#include "common/wide_string_equals.h"

namespace Common {

bool WideStringEquals(const wchar_t* first, const wchar_t* second) {
  if (!first || !second) return first == second;
  for (;; ++first, ++second) {
    if (*first != *second) return false;
    if (*first == L'\0') return true;
  }
}

}  // namespace Common
