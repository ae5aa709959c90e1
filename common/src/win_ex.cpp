#include "common/win_ex.h"

namespace Common {

namespace {
std::wstring Widen(const char* text) {
  // Source paths are ASCII; widen byte by byte.
  std::wstring out;
  for (const char* p = text; p && *p; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

std::wstring BuildMessage(Platform::ErrorCode code, const char* sourceFile, int line) {
  std::wstring text = L"Win32 error in file " + Widen(sourceFile) + L" in line " + std::to_wstring(line) + L" code = " +
                      std::to_wstring(code) + L". Message: ";
  if (auto systemText = Platform::ErrorMessage(code)) {
    text += *systemText + L".";
  } else {
    text += L"Unknown error.";
  }
  return text;
}
}  // namespace

WinEx::WinEx(Platform::ErrorCode code, const char* sourceFile, int line)
    : message_(BuildMessage(code, sourceFile, line)) {}

WinEx::WinEx(const char* sourceFile, int line) : WinEx(Platform::GetLastError(), sourceFile, line) {}

}  // namespace Common
