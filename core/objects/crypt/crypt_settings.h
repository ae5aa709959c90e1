#pragma once
// The security settings of a document (CryptSystem::Settings): a plain value that the security
// dialogs, the handler and the algorithms copy between them.
//
// Passwords the user types into a record stay in it (the dialog that typed them may read them
// back), but a record the handler hands out never shows one. What the handler needs to keep an
// existing protection on the next save travels in the record as opaque carried secrets: the
// passwords of a change not yet saved, or the file key of the protection as opened.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/crypt/crypt_secret.h"

namespace Core {

class CryptSettings {
 public:
  // Algorithm kinds; also the index of the encryption-level choice in the user interface.
  enum Kind : int { kRC4Bits40 = 0, kRC4Bits128 = 1, kAes128 = 2, kAes256 = 3 };

  CryptSettings() = default;
  CryptSettings(const CryptSettings& other);
  CryptSettings& operator=(const CryptSettings& other);
  CryptSettings(CryptSettings&& other) noexcept;
  CryptSettings& operator=(CryptSettings&& other) noexcept;
  ~CryptSettings();

  // Setting a password, even an empty one, starts a new protection: carried secrets are
  // dropped. Set both passwords together.
  std::wstring GetUserPassword() const { return std::wstring(Core::ViewOf(userPassword_)); }
  void SetUserPassword(std::wstring_view password);
  std::wstring GetOwnerPassword() const { return std::wstring(Core::ViewOf(ownerPassword_)); }
  void SetOwnerPassword(std::wstring_view password);
  std::wstring_view UserPasswordView() const { return Core::ViewOf(userPassword_); }
  std::wstring_view OwnerPasswordView() const { return Core::ViewOf(ownerPassword_); }

  const std::string& GetU() const { return u_; }
  void SetU(std::string bytes) { u_ = std::move(bytes); }
  const std::string& GetO() const { return o_; }
  void SetO(std::string bytes) { o_ = std::move(bytes); }
  const std::string& GetUE() const { return ue_; }
  void SetUE(std::string bytes) { ue_ = std::move(bytes); }
  const std::string& GetOE() const { return oe_; }
  void SetOE(std::string bytes) { oe_ = std::move(bytes); }
  const std::string& GetPerms() const { return perms_; }
  void SetPerms(std::string bytes) { perms_ = std::move(bytes); }
  const std::string& GetCryptFilterMethod() const { return cryptFilterMethod_; }
  void SetCryptFilterMethod(std::string name) { cryptFilterMethod_ = std::move(name); }

  std::int32_t GetRevision() const { return revision_; }
  void SetRevision(std::int32_t revision) { revision_ = revision; }
  std::int32_t GetPermissions() const { return permissions_; }
  void SetPermissions(std::int32_t permissions) { permissions_ = permissions; }
  bool GetEncryptMetadata() const { return encryptMetadata_; }
  void SetEncryptMetadata(bool encrypt) { encryptMetadata_ = encrypt; }
  // In bytes; 0 means the algorithm's default.
  std::int32_t GetKeyLength() const { return keyLength_; }
  void SetKeyLength(std::int32_t bytes) { keyLength_ = bytes; }
  std::int32_t GetVersion() const { return version_; }
  void SetVersion(std::int32_t version) { version_ = version; }

  // True when a password is set or carried, or the key of the current protection is carried:
  // saving with these settings encrypts.
  bool HasPasswords() const;
  // Kind 0 sets revision 2, 1 sets 3, 2 sets 4, 3 sets 5; other kinds change nothing. Kind 2
  // also names the AES crypt filter method, so that a document read with RC4 crypt filters
  // does not stay with RC4. A change of kind sets the key length back to the kind's default.
  void SetRevisionForKind(int kind);
  // The kind of the revision (and for revision 4 the crypt filter method); std::logic_error
  // "Unsupported CryptAlgorithm type" for revisions other than 2 to 5.
  int GetAlgorithmKind() const;

  // Overwrites and empties both passwords.
  void WipePasswords();

 private:
  // Only the algorithms read and write the carried secrets.
  friend class CryptAlgorithm;
  // Secrets a record carries without showing them. Either the passwords of a pending change,
  // or the file key of the protection the document was opened with, together with the entries
  // that key belongs to.
  struct Carried {
    Core::SecretText userPassword;
    Core::SecretText ownerPassword;
    bool hasKey = false;
    Core::SecretBytes fileKey;
    std::string identifier;  // the document identifier the key was derived with
    int revision = 0;
    int permissions = 0;
    int keyLength = 0;
    bool encryptMetadata = true;
    std::string u, o, ue, oe, perms;
  };

  const std::shared_ptr<const Carried>& GetCarried() const { return carried_; }
  void SetCarried(std::shared_ptr<const Carried> carried) { carried_ = std::move(carried); }

  Core::SecretText userPassword_;
  Core::SecretText ownerPassword_;
  std::string u_;
  std::string o_;
  std::string ue_;
  std::string oe_;
  std::string perms_;
  std::string cryptFilterMethod_;
  std::int32_t revision_ = 4;
  // All bits but 1, 2 and 11 (counted from 1 at the least significant bit).
  std::int32_t permissions_ = -1028;
  bool encryptMetadata_ = true;
  std::int32_t keyLength_ = 0;
  std::int32_t version_ = 0;
  std::shared_ptr<const Carried> carried_;
};

}  // namespace Core
