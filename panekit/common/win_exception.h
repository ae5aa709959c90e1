#pragma once
// A failed system call: the error code (in the Windows numbering that the platform layer speaks;
// errno values of failed POSIX calls are mapped through Platform::FromErrno) and the system's
// wording of it.

#include <string>

#include "panekit/common/base_exeption.h"

namespace Common {

struct WinException : BaseExeption {
  // The calling thread's last error at construction.
  WinException();
  explicit WinException(unsigned long code);
  WinException(const WinException&) = default;
  WinException& operator=(const WinException&) = default;
  ~WinException() override = default;

  // 0 when no code is attached.
  unsigned long GetErrorCode() const;
  // The system's text for the code, line break included; empty for a code the system does not know.
  std::wstring GetWideMessage() const;
  // The same in the narrow encoding (UTF-8).
  std::string GetCharMessage() const;
  const char* what() const noexcept override;

 private:
  // Kept with the exception so that what() stays valid while it lives.
  mutable std::string what_;
};

}  // namespace Common

// Attaches the line, the function and the message before the exception is thrown.
#define PANEKIT_THROW_WIN(exception, function, message)                                    \
  throw(exception) << ::Common::ErrorInfoLocationLine(static_cast<unsigned int>(__LINE__)) \
                   << ::Common::ErrorInfoLocationFunction(function) << ::Common::ErrorInfoMessage(message)
