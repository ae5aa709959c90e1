#pragma once
// What a Word writer raises when the result cannot be made: the whole document is lost, or one
// page is. Only the Word conversion driver catches them; they carry no text because the driver
// chooses what the user is told.

#include <exception>

namespace Converter::WordConverter {

class CriticalDocumentException : public std::exception {
 public:
  const char* what() const noexcept override { return "Converter::WordConverter::CriticalDocumentException"; }
};

class CriticalPageException : public std::exception {
 public:
  const char* what() const noexcept override { return "Converter::WordConverter::CriticalPageException"; }
};

}  // namespace Converter::WordConverter
