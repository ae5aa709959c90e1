#include "panekit/common/base_exeption.h"

#include <boost/exception/get_error_info.hpp>

namespace Common {

std::wstring BaseExeption::Message() const {
  const std::wstring* value = boost::get_error_info<ErrorInfoMessage>(*this);
  return value ? *value : L"No Message";
}

unsigned int BaseExeption::Line() const {
  const unsigned int* value = boost::get_error_info<ErrorInfoLocationLine>(*this);
  return value ? *value : 0;
}

std::string BaseExeption::Function() const {
  const std::string* value = boost::get_error_info<ErrorInfoLocationFunction>(*this);
  return value ? *value : "No Function";
}

}  // namespace Common
