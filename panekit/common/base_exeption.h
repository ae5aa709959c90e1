#pragma once
// The framework's exceptions carry their message, source line and function as attached error
// values (Boost.Exception), so a catcher reads what the thrower knew without parsing a text.
// The class is spelled BaseExeption in the exported interface.

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>

#include <exception>
#include <string>

namespace Common {

struct TagErrorInfoMessage {};
struct TagErrorInfoLocationLine {};
struct TagErrorInfoLocationFunction {};
struct TagError {};

using ErrorInfoMessage = boost::error_info<TagErrorInfoMessage, std::wstring>;
using ErrorInfoLocationLine = boost::error_info<TagErrorInfoLocationLine, unsigned int>;
using ErrorInfoLocationFunction = boost::error_info<TagErrorInfoLocationFunction, std::string>;
using ErrorInfoCode = boost::error_info<TagError, unsigned long>;

struct BaseExeption : virtual std::exception, virtual boost::exception {
  BaseExeption() = default;
  BaseExeption(const BaseExeption&) = default;
  BaseExeption& operator=(const BaseExeption&) = default;
  ~BaseExeption() override = default;

  // "No Message", 0 and "No Function" when the value was never attached.
  std::wstring Message() const;
  unsigned int Line() const;
  std::string Function() const;
};

}  // namespace Common
