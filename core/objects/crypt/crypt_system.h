#pragma once
// The standard security handler of one open PDF file (revisions 2 to 5). It reads the Encrypt
// dictionary, answers password requests, decrypts strings as they are parsed and streams when
// their data is first read, holds the security settings the user edits, encrypts strings and
// streams while the file is written, and builds the Encrypt dictionary of every save.
//
// Every public operation but construction holds one mutex for its whole run.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/objects/crypt/crypt_settings.h"
#include "core/objects/crypt/file_writer_security.h"
#include "core/objects/crypt/pdf_file_security.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

class CryptAlgorithm;

// The file reader installs it as the file's security handler: the object parser decrypts
// strings through it, the reader decrypts a stream's data when it is first read, and the file
// writer encrypts what it writes through it.
class CryptSystem : public Core::IFileSecurityHandler, public Core::IFileWriterSecurity {
 public:
  using Settings = CryptSettings;

  // `encrypt` is the trailer's Encrypt dictionary (null: none), `id` the trailer's ID array
  // (null: none). Raises std::logic_error "Wrong encryption dictionary structure" for a
  // dictionary it cannot use and "Unsupported CryptAlgorithm type" for revisions other than 2 to 5.
  // No password is tried here.
  CryptSystem(const Core::PDFObjectDictionary* encrypt, const Core::PDFObjectArray* id);
  ~CryptSystem() override;
  CryptSystem(const CryptSystem&) = delete;
  CryptSystem& operator=(const CryptSystem&) = delete;

  // The settings of the pending change, else of the current protection, else a default record.
  // The record never shows a password.
  Settings GetSettings() const;
  // Makes an algorithm of the settings' kind ready for the next save; the current protection is
  // not touched until CommitSettings. Raises PasswordEncodingError (a std::logic_error) for a
  // password that the kind's encoding cannot hold.
  void SetSettings(const Settings& settings);
  // Whether the file is read with a protection (the next save may still change it).
  bool IsEncrypted() const;

  // True when there is no protection, when a user password has already opened the document, when
  // the empty password opens it, or when `password` is the user password or the owner password.
  bool AuthenticateUser(const std::wstring& password) override;
  // True when there is no protection, when the owner password has already been given (or the
  // user password given to open is also the owner password), when the empty password is the
  // owner password, or when `password` is.
  bool AuthenticateOwner(const std::wstring& password) override;

  // Decrypts a string or stream in place. Strings given with object number 0 (trailer, objects
  // inside object streams) stay as they are; a stream uses its own number and generation.
  void Decrypt(Core::PDFObject& object, std::int32_t number, std::uint16_t generation);
  void Decrypt(Core::PDFObjectString& string, std::int32_t number, std::uint16_t generation) override {
    Decrypt(static_cast<Core::PDFObject&>(string), number, generation);
  }
  void DecryptStream(Core::PDFObjectStream& stream) override { Decrypt(stream, 0, 0); }
  // Encrypts a string or stream in place for writing, with the pending settings when there are
  // any. Signature contents and byte ranges stay in the clear.
  void Encrypt(Core::PDFObject& object, std::int32_t number, std::uint16_t generation) override;
  // The Encrypt dictionary the save writes; null when the save writes the file unencrypted.
  std::unique_ptr<Core::PDFObjectDictionary> MakeEncryptDictionary() override;
  // After the written file has replaced the old one: the pending settings become the document's.
  void CommitSettings();
  // True when the next save encrypts exactly as the file is encrypted (nothing pending, or a file
  // without protection that stays without): stored stream data may then be copied as it is,
  // under the number it was read with.
  bool KeepsSourceEncryption() override;
  bool EncryptsSave() override;
  // The save gives the file a new identifier: the keys of the save are derived for it, the
  // settings stay. Raises std::logic_error when the protection was opened with a password that is
  // no longer known and its key depends on the identifier (revisions 2 to 4).
  void SetDocumentIdentifier(const std::string& identifier) override;

  // The first element of the ID array as read, or as the save set it.
  std::string GetDocumentIdentifier() const;

 private:
  // The algorithm a save encrypts with; null when the save is unencrypted.
  CryptAlgorithm* SaveAlgorithm() const;

  std::shared_ptr<CryptAlgorithm> current_;
  std::shared_ptr<CryptAlgorithm> pending_;
  std::string identifier_;
  mutable std::mutex mutex_;
};

// A new algorithm of the settings' kind.
std::shared_ptr<CryptAlgorithm> CreateCryptAlgorithm(const CryptSettings& settings, const std::string& identifier);

// The factory through which a file builds its CryptSystem from the Encrypt dictionary (or none)
// and ID.
Core::SecurityHandlerFactory CryptSystemFactory();

}  // namespace Core
