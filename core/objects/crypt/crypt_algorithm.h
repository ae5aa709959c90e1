#pragma once
// Base of the cryptography behind the standard security handler: one object per algorithm
// kind turns passwords into keys, checks passwords against the U and O entries, computes new
// entries when a document is protected, and encrypts and decrypts string and stream bytes.
//
// Passwords are never stored: a password that opens the document leaves only the file key
// behind (carried in the settings so that the next save can keep the protection as it is).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/objects/crypt/crypt_secret.h"
#include "core/objects/crypt/crypt_settings.h"

namespace Core {

class CryptAlgorithm {
 public:
  virtual ~CryptAlgorithm();
  CryptAlgorithm(const CryptAlgorithm&) = delete;
  CryptAlgorithm& operator=(const CryptAlgorithm&) = delete;

  // True when the password is the user password, or the owner password (which gives the user
  // password back): the file key is then derived and kept. A wrong password changes nothing.
  virtual bool AuthenticateUser(std::wstring_view password) = 0;
  // True when the password is the owner password. The file key is not touched.
  virtual bool AuthenticateOwner(std::wstring_view password) = 0;
  // The bytes of a string or stream of the object (number, generation), encrypted or decrypted.
  // Empty input gives empty output.
  virtual std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                            std::uint16_t generation) = 0;
  virtual std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                            std::uint16_t generation) = 0;
  // Computes the entries (and the file key) the next save writes, from the passwords of the
  // settings, or keeps the carried protection when the settings carry its key instead. Raises
  // std::logic_error when the settings change the protection without giving passwords.
  virtual void PrepareForSave() = 0;
  // The password as the algorithm hashes it; PasswordEncodingError when the encoding of the
  // algorithm's revisions cannot hold it.
  virtual Core::SecretBytes PasswordBytes(std::wstring_view password) const = 0;

  // `count` fresh bytes from the operating system's cryptographic random source.
  static Core::SecretBytes RandomBytes(std::size_t count);

  const CryptSettings& GetSettings() const { return settings_; }
  bool HasFileKey() const { return !fileKey_.empty(); }
  // Only the handler holds algorithm objects; it never hands the key on.
  const Core::SecretBytes& GetFileKey() const { return fileKey_; }
  bool IsUserAuthenticated() const { return userAuthenticated_; }
  bool IsOwnerAuthenticated() const { return ownerAuthenticated_; }
  // After the save that used a new protection: its passwords are forgotten, its key carried.
  void ForgetPasswords();

 protected:
  // A key length of 0 in the settings becomes `defaultKeyLength`.
  CryptAlgorithm(CryptSettings settings, int defaultKeyLength);

  // The key length n in bytes.
  std::size_t KeyLength() const { return static_cast<std::size_t>(settings_.GetKeyLength()); }

  // The document identifier hashed into the file key; empty for kinds that do not use one.
  virtual std::string_view KeyIdentifier() const { return {}; }

  // Records a successful authentication; the file key is already set. The settings then carry
  // the key with the entries it belongs to.
  void AcceptUser(bool alsoOwner);
  // The passwords this save derives its keys from: the record's own, else those it carries.
  // False when the record carries the key of the current protection instead.
  bool TakePasswords(Core::SecretText& user, Core::SecretText& owner) const;
  // The record's passwords move into its carried secrets (for a later rebuild of the same
  // change); the record itself no longer holds them.
  void CarryPasswords(Core::SecretText user, Core::SecretText owner);
  // Keeps the carried key and entries; std::logic_error when the settings ask for anything
  // else, or when the key was derived with another document identifier.
  void ReuseCarriedKey();

  CryptSettings settings_;
  Core::SecretBytes fileKey_;
  bool userAuthenticated_ = false;
  bool ownerAuthenticated_ = false;
};

}  // namespace Core
