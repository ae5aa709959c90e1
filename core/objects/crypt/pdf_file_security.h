#pragma once
// What the file reader needs of a security handler. The file installs one handler (one that
// encrypts nothing for an unencrypted file) and consults it in exactly two places:
//   - the object parser decrypts every string as it is parsed, through the IStringDecryptor
//     side, with the number and generation of the indirect object the string stands in
//     (number 0 for the trailer and for objects inside object streams: left as they are);
//   - the stream loader decrypts stream data when it is first read from the file (state Raw to
//     Decrypted), through DecryptStream.
// Objects read while the file structure is loaded (cross-reference streams, stream lengths, the
// Encrypt dictionary and the ID) are read before any handler exists and are never decrypted.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/objects/syntax/object_parser_decryptor.h"

namespace Core {

class PDFFile;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectStream;

class IFileSecurityHandler : public IStringDecryptor {
 public:
  // Decrypts the stream's stored bytes in place, keyed by the number and generation the stream
  // recorded when it was read. Failures raise (they pass through the file to the caller).
  virtual void DecryptStream(PDFObjectStream& stream) = 0;
  // Password checks; nothing is decrypted before one of them has succeeded.
  virtual bool AuthenticateUser(const std::wstring& password) = 0;
  virtual bool AuthenticateOwner(const std::wstring& password) = 0;

 protected:
  IFileSecurityHandler() = default;
  IFileSecurityHandler(const IFileSecurityHandler&) = default;
  IFileSecurityHandler& operator=(const IFileSecurityHandler&) = default;
};

// Builds the handler of a file from its Encrypt dictionary (resolved; null when the file is not
// encrypted) and its ID array (null when the trailer has none). A null result leaves the file
// without a handler.
using SecurityHandlerFactory = std::function<std::shared_ptr<IFileSecurityHandler>(
    const PDFObjectDictionary* encrypt, const PDFObjectArray* id, PDFFile& file)>;

}  // namespace Core
