#pragma once
// A record's XML text that cannot be read back: bad header, newer archive version, elements out
// of order, a wrong end tag, a value that does not parse, or a text past the reader's bounds.

#include <stdexcept>
#include <string>

namespace Common::Conversion {

class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Common::Conversion
