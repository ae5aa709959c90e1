#pragma once
// AES-256 (revision 5, crypt filter method AESV3): SHA-256 password hashes with salts in U and
// O, the file key wrapped in UE and OE, the permissions sealed in Perms, and one key for every
// object.

#include <cryptopp/sha.h>

#include "core/objects/crypt/aes_cipher.h"
#include "core/objects/crypt/crypt_algorithm.h"

namespace Core {

class CryptAlgorithmAesBitCount256 : public CryptAlgorithm {
 public:
  // The permissions a document gets when its Perms entry does not confirm P: bits 1, 2 and
  // every permission bit cleared, the reserved bits set.
  static constexpr std::int32_t kMostRestrictivePermissions = -3904;

  explicit CryptAlgorithmAesBitCount256(CryptSettings settings);

  // The user password (or the owner password) unwraps the file key from UE (or OE); Perms is
  // then checked against P and encrypt metadata.
  bool AuthenticateUser(std::wstring_view password) override;
  bool AuthenticateOwner(std::wstring_view password) override;
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;
  std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;
  // New salts and a new random file key on every call.
  void PrepareForSave() override;
  // UTF-8 after SASLprep, at most 255 bytes; the hashes use the first 127. Raises
  // PasswordEncodingError for a password that SASLprep refuses.
  Core::SecretBytes PasswordBytes(std::wstring_view password) const override;

 private:
  bool AuthenticateUserBytes(const Core::SecretBytes& bytes);
  // SHA-256 of the first 127 password bytes followed by the other parts.
  Core::SecretBytes Hash(const Core::SecretBytes& password, std::string_view salt, std::string_view u);
  bool UserMatches(const Core::SecretBytes& password);
  bool OwnerMatches(const Core::SecretBytes& password);
  // The 32-byte key that `wrapped` holds under `key` (CBC from a zero chaining value).
  Core::SecretBytes Unwrap(const Core::SecretBytes& key, std::string_view wrapped);
  std::string Wrap(const Core::SecretBytes& key);
  std::string ComputePerms();
  // The file key, zero-filled to 32 bytes.
  Core::SecretBytes DataKey() const;
  // Keeps the file key; restricts the permissions when Perms does not confirm them.
  void CheckPerms();

  CryptoPP::SHA256 sha_;
  AesCipher aes_;
};

}  // namespace Core
