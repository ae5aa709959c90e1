#pragma once
// The zip reader's exceptions; they carry no text of their own.

#include <exception>

namespace Zip {

// An archive that cannot be opened.
class CantOpenFile : public std::exception {
 public:
  CantOpenFile() = default;
  CantOpenFile(const CantOpenFile&) = default;
  CantOpenFile& operator=(const CantOpenFile&) = default;
  ~CantOpenFile() override = default;
};

// Declared for clients that report a bad entry index; the library itself never raises it.
class InvalidIndex : public std::exception {
 public:
  InvalidIndex() = default;
  InvalidIndex(const InvalidIndex&) = default;
  InvalidIndex& operator=(const InvalidIndex&) = default;
  ~InvalidIndex() override = default;
};

}  // namespace Zip
