#pragma once
// A document could not be read as a PDF; the file-open road reports it by the file's class.

#include <stdexcept>
#include <string>

namespace Documents {

class OpenFileException : public std::runtime_error {
 public:
  explicit OpenFileException(const std::string& message = {}) : std::runtime_error(message) {}
};

}  // namespace Documents
