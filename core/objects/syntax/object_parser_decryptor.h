#pragma once
// What the object parser needs of the file's security handler: strings are decrypted as they
// are parsed, with the number and generation of the indirect object they stand in.

#include <cstdint>

namespace Core {

class PDFObjectString;

class IStringDecryptor {
 public:
  virtual ~IStringDecryptor() = default;

  // Decrypts the string's bytes in place. Number 0 (the trailer, objects inside object
  // streams) leaves the string as it is.
  virtual void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t generation) = 0;

 protected:
  IStringDecryptor() = default;
  IStringDecryptor(const IStringDecryptor&) = default;
  IStringDecryptor& operator=(const IStringDecryptor&) = default;
};

}  // namespace Core
