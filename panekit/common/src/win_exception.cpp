#include "panekit/common/win_exception.h"

#include <boost/exception/get_error_info.hpp>

#include "common/text_conversion.h"
#include "platform/error_code.h"

namespace Common {

WinException::WinException() : WinException(Platform::GetLastError()) {}

WinException::WinException(unsigned long code) { *this << ErrorInfoCode(code); }

unsigned long WinException::GetErrorCode() const {
  const unsigned long* value = boost::get_error_info<ErrorInfoCode>(*this);
  return value ? *value : 0;
}

std::wstring WinException::GetWideMessage() const {
  return Platform::ErrorMessage(static_cast<Platform::ErrorCode>(GetErrorCode())).value_or(std::wstring());
}

std::string WinException::GetCharMessage() const { return WideToUtf8(GetWideMessage()); }

const char* WinException::what() const noexcept {
  try {
    what_ = GetCharMessage();
  } catch (...) {
    what_.clear();
  }
  return what_.c_str();
}

}  // namespace Common
