#pragma once
// Test helpers for the settings store: a fresh store folder per test and the code of a raised
// Common::WinEx.

#include <functional>
#include <regex>

#include "common/win_ex.h"
#include "testing/temp_store_home.h"

namespace KeloTest {

// The error code of the Common::WinEx that `call` raises; -1 when it raises none.
inline long long WinExCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const Common::WinEx& error) {
    std::wsmatch match;
    const std::wstring& message = error.Message();
    if (std::regex_search(message, match, std::wregex(L" code = (\\d+)\\. "))) return std::stoll(match[1].str());
    return -2;
  }
  return -1;
}

}  // namespace KeloTest
