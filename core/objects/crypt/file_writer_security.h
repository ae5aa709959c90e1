#pragma once
// What the file writer needs of a security handler: the Encrypt dictionary of the save and the
// encryption of strings and streams as they are written. The handler of an encrypted file
// implements it beside IFileSecurityHandler (the writer finds it on the file's handler); a save
// that is to encrypt a file read unencrypted is given one.

#include <cstdint>
#include <memory>
#include <string>

namespace Core {

class PDFObject;
class PDFObjectDictionary;

class IFileWriterSecurity {
 public:
  virtual ~IFileWriterSecurity() = default;

  // The Encrypt dictionary this save writes; null when the save writes the file unencrypted.
  // Asked once, after the last object.
  virtual std::unique_ptr<PDFObjectDictionary> MakeEncryptDictionary() = 0;
  // Encrypts a string or a stream in place for writing: a string under the number and generation
  // of the indirect object it is written in, a stream under the number and generation it records
  // (the writer records them first). Does nothing when the save is unencrypted.
  virtual void Encrypt(PDFObject& object, std::int32_t number, std::uint16_t generation) = 0;
  // Whether Encrypt changes anything in this save: false when the save writes the file
  // unencrypted, so that the writer need not prepare a copy of each object for it. A handler
  // that cannot tell answers true.
  virtual bool EncryptsSave() { return true; }
  // True when the save encrypts exactly as the source file is encrypted (same algorithm, same
  // key): stream data stored in the source may then be copied as it is, without being decrypted
  // and encrypted again, as long as the stream is written under the number it was read with.
  virtual bool KeepsSourceEncryption() = 0;
  // The save gives the file a new identifier (the first element of its ID): the keys of the save
  // follow it, the settings stay.
  virtual void SetDocumentIdentifier(const std::string& identifier) = 0;

 protected:
  IFileWriterSecurity() = default;
  IFileWriterSecurity(const IFileWriterSecurity&) = default;
  IFileWriterSecurity& operator=(const IFileWriterSecurity&) = default;
};

}  // namespace Core
