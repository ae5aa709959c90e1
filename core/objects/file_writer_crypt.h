#pragma once
// The standard security handler as the file sees it: CryptSystem behind the reader's seam
// (string and stream decryption, passwords) and the writer's seam (encryption of what is
// written, the Encrypt dictionary of the save). Files install it through CryptSecurityFactory.

#include <cstdint>
#include <memory>
#include <string>

#include "core/objects/crypt_system.h"
#include "core/objects/file_writer_security.h"
#include "core/objects/pdf_file_security.h"

namespace Core {

class CryptFileSecurity : public IFileSecurityHandler, public IFileWriterSecurity {
 public:
  // Raises what CryptSystem raises for a dictionary it cannot use.
  CryptFileSecurity(const PDFObjectDictionary& encrypt, const PDFObjectArray* id);

  CryptSystem& GetCryptSystem() { return crypt_; }

  // Reading.
  void Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t generation) override;
  void DecryptStream(PDFObjectStream& stream) override;
  bool AuthenticateUser(const std::wstring& password) override;
  bool AuthenticateOwner(const std::wstring& password) override;

  // Writing.
  std::unique_ptr<PDFObjectDictionary> MakeEncryptDictionary() override;
  void Encrypt(PDFObject& object, std::int32_t number, std::uint16_t generation) override;
  bool KeepsSourceEncryption() override;
  void SetDocumentIdentifier(const std::string& identifier) override;

 private:
  CryptSystem crypt_;
};

// The factory a file is given so that it builds this handler for an encrypted file.
SecurityHandlerFactory CryptSecurityFactory();

}  // namespace Core
