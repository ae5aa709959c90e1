/*
 * Passes the calls of the reader's and the writer's security interfaces on to one CryptSystem, so
 * authentication, decryption and encryption for a file work on the same state. The factory at the
 * end builds such a handler from a file's Encrypt dictionary and ID.
 */
#include "core/objects/file_writer_crypt.h"

namespace Core {

CryptFileSecurity::CryptFileSecurity(const PDFObjectDictionary& encrypt, const PDFObjectArray* id)
    : crypt_(&encrypt, id) {}

void CryptFileSecurity::Decrypt(PDFObjectString& string, std::int32_t number, std::uint16_t generation) {
  crypt_.Decrypt(string, number, generation);
}

// This interface hands over no object number or generation, so both go in as 0.
void CryptFileSecurity::DecryptStream(PDFObjectStream& stream) { crypt_.Decrypt(stream, 0, 0); }

bool CryptFileSecurity::AuthenticateUser(const std::wstring& password) { return crypt_.AuthenticateUser(password); }

bool CryptFileSecurity::AuthenticateOwner(const std::wstring& password) {
  return crypt_.AuthenticateOwner(password);
}

std::unique_ptr<PDFObjectDictionary> CryptFileSecurity::MakeEncryptDictionary() {
  return crypt_.MakeEncryptDictionary();
}

void CryptFileSecurity::Encrypt(PDFObject& object, std::int32_t number, std::uint16_t generation) {
  crypt_.Encrypt(object, number, generation);
}

bool CryptFileSecurity::KeepsSourceEncryption() { return crypt_.KeepsSourceEncryption(); }

void CryptFileSecurity::SetDocumentIdentifier(const std::string& identifier) {
  crypt_.SetDocumentIdentifier(identifier);
}

// Each call builds a new handler, so files do not share key state through the factory.
SecurityHandlerFactory CryptSecurityFactory() {
  return [](const PDFObjectDictionary& encrypt, const PDFObjectArray* id, PDFFile&) {
    return std::make_shared<CryptFileSecurity>(encrypt, id);
  };
}

}  // namespace Core
