#pragma once
// The exception of a failed system call: one message text naming the error code,
// the throwing source file and line, and the system's wording of the code.

#include <cstdint>
#include <string>

#include "platform/error_code.h"

namespace Common {

class WinEx {
 public:
  WinEx(Platform::ErrorCode code, const char* sourceFile, int line);
  // Takes the code from the thread's last error at the moment of construction.
  WinEx(const char* sourceFile, int line);
  virtual ~WinEx() = default;
  WinEx(const WinEx&) = default;
  WinEx& operator=(const WinEx&) = default;

  const std::wstring& Message() const { return message_; }

 private:
  std::wstring message_;
};

}  // namespace Common

// Raises Common::WinEx for `code` at the calling line.
#define KELO_THROW_WIN32(code) throw ::Common::WinEx((code), __FILE__, __LINE__)
