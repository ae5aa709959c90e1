#pragma once
// RC4 with a 40-bit key (revision 2 of the standard security handler), and the password and key
// computations that the RC4 kinds and AES-128 share. The revision-2 forms of the computations
// live here; the revision-3 class overrides them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/objects/crypt/crypt_algorithm.h"

namespace Core {

class CryptAlgorithmRC4BitCount40 : public CryptAlgorithm {
 public:
  // `identifier` is the first element of the trailer's ID array (empty when there is none).
  // Key lengths outside 0 to 16 bytes raise std::logic_error.
  CryptAlgorithmRC4BitCount40(CryptSettings settings, std::string identifier);

  bool AuthenticateUser(std::wstring_view password) override;
  bool AuthenticateOwner(std::wstring_view password) override;
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;
  std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;
  void PrepareForSave() override;
  // The password in PDFDocEncoding, at most 255 bytes; PasswordEncodingError for a password with
  // a character that the encoding lacks. Opening also tries the password's UTF-8 bytes.
  Core::SecretBytes PasswordBytes(std::wstring_view password) const override;

  // Right when the key made from the password reproduces U; that key becomes the file key.
  virtual bool CheckUserPassword(const Core::SecretBytes& password);
  // Right when the user password that O yields under the owner key is right; keeps no key.
  virtual bool CheckOwnerPassword(const Core::SecretBytes& user, const Core::SecretBytes& owner);
  virtual std::string ComputeU(const Core::SecretBytes& fileKey) const;
  virtual std::string ComputeO(const Core::SecretBytes& user, const Core::SecretBytes& owner) const;
  virtual Core::SecretBytes ComputeFileKey(const Core::SecretBytes& password, std::string_view o) const;
  // The RC4 key that encrypts O: from the owner password, or the user password when the owner
  // password is empty.
  virtual Core::SecretBytes ComputeOwnerKey(const Core::SecretBytes& user, const Core::SecretBytes& owner) const;

  // The 32-byte padding string of password hashing.
  static std::span<const std::uint8_t, 32> PaddingString();
  // The first 32 password bytes, filled up with the padding string.
  static Core::SecretBytes PadPassword(std::span<const std::uint8_t> password);

 protected:
  CryptAlgorithmRC4BitCount40(CryptSettings settings, std::string identifier, int defaultKeyLength);

  std::string_view KeyIdentifier() const override { return identifier_; }
  // The padded user password that O holds under the owner key.
  virtual Core::SecretBytes RecoverUserPassword(const Core::SecretBytes& user, const Core::SecretBytes& owner) const;
  // How many leading bytes of U a password check compares.
  virtual std::size_t UserCheckLength() const { return 32; }
  bool KeyMatchesU(const Core::SecretBytes& key) const;
  // MD5 of the file key, the object number and generation (and the AES salt): the RC4 key (the
  // first n + 5 bytes, at most 16) or the AES-128 key (all 16).
  Core::SecretBytes ObjectKey(std::int32_t number, std::uint16_t generation, bool forAes) const;

  std::string identifier_;
};

}  // namespace Core
