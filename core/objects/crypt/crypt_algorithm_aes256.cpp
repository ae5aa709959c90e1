#include "core/objects/crypt/crypt_algorithm_aes256.h"

#include <cryptopp/misc.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/objects/crypt/crypt_algorithm_aes128.h"
#include "core/objects/crypt/password_encoding.h"

namespace Core {

namespace {

constexpr std::size_t kHashedPasswordBytes = 127;

std::string_view Part(const std::string& entry, std::size_t offset, std::size_t length) {
  return std::string_view(entry).substr(std::min(offset, entry.size()), length);
}

bool SameBytes(std::span<const std::uint8_t> a, std::string_view b) {
  return a.size() == b.size() &&
         CryptoPP::VerifyBufsEqual(a.data(), reinterpret_cast<const CryptoPP::byte*>(b.data()), a.size());
}

}  // namespace

CryptAlgorithmAesBitCount256::CryptAlgorithmAesBitCount256(CryptSettings settings)
    : CryptAlgorithm(std::move(settings), 32) {
  aes_.SetSizes(256, 128);
}

// Step a of Algorithm 2.A of ISO 32000-2 (7.6.4.3): UTF-8 after SASLprep.
SecretBytes CryptAlgorithmAesBitCount256::PasswordBytes(std::wstring_view password) const {
  std::optional<SecretBytes> bytes = SaslPrepPasswordBytes(password);
  if (!bytes) throw PasswordEncodingError("The password has a character that SASLprep does not allow in passwords");
  if (bytes->size() > 255) bytes->resize(255);
  return std::move(*bytes);
}

// Revision 5 hashes with one SHA-256 where Algorithm 2.B of ISO 32000-2 (revision 6) iterates.
SecretBytes CryptAlgorithmAesBitCount256::Hash(const SecretBytes& password, std::string_view salt, std::string_view u) {
  sha_.Restart();
  sha_.Update(password.data(), std::min(password.size(), kHashedPasswordBytes));
  sha_.Update(reinterpret_cast<const CryptoPP::byte*>(salt.data()), salt.size());
  sha_.Update(reinterpret_cast<const CryptoPP::byte*>(u.data()), u.size());
  SecretBytes digest(CryptoPP::SHA256::DIGESTSIZE);
  sha_.Final(digest.data());
  return digest;
}

// Algorithm 11 of ISO 32000-2 (7.6.4.4), in its revision-5 form: the user password check.
bool CryptAlgorithmAesBitCount256::UserMatches(const SecretBytes& password) {
  const std::string& u = settings_.GetU();
  return SameBytes(Core::ViewOf(Hash(password, Part(u, 32, 8), {})), Part(u, 0, 32));
}

// Algorithm 12 of ISO 32000-2 (7.6.4.4), in its revision-5 form: the owner password check.
bool CryptAlgorithmAesBitCount256::OwnerMatches(const SecretBytes& password) {
  const std::string& o = settings_.GetO();
  return SameBytes(Core::ViewOf(Hash(password, Part(o, 32, 8), Part(settings_.GetU(), 0, 48))), Part(o, 0, 32));
}

// Steps of Algorithm 2.A of ISO 32000-2 (7.6.4.3): the file key from UE or OE, AES-256 CBC with
// a zero initialisation vector and no padding.
SecretBytes CryptAlgorithmAesBitCount256::Unwrap(const SecretBytes& key, std::string_view wrapped) {
  SecretBytes plain(32);
  if (wrapped.size() < plain.size()) throw std::logic_error("Wrong encryption dictionary structure");
  aes_.SetDecryptKey(Core::ViewOf(key));
  aes_.DecryptBlocks(std::span(reinterpret_cast<const std::uint8_t*>(wrapped.data()), plain.size()),
                     std::span(plain.data(), plain.size()), AesCipher::CBC);
  return plain;
}

// Step b of Algorithms 8 and 9 of ISO 32000-2 (7.6.4.4): UE or OE, the file key under the
// intermediate key, AES-256 CBC with a zero initialisation vector and no padding.
std::string CryptAlgorithmAesBitCount256::Wrap(const SecretBytes& key) {
  std::vector<std::uint8_t> wrapped(fileKey_.size());
  aes_.SetEncryptKey(Core::ViewOf(key));
  aes_.EncryptBlocks(Core::ViewOf(fileKey_), wrapped, AesCipher::CBC);
  return std::string(wrapped.begin(), wrapped.end());
}

// Algorithm 10 of ISO 32000-2 (7.6.4.4): Perms, the permissions sealed under the file key.
std::string CryptAlgorithmAesBitCount256::ComputePerms() {
  std::uint8_t block[16];
  const auto p = static_cast<std::uint32_t>(settings_.GetPermissions());
  for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(p >> (8 * i));
  for (int i = 4; i < 8; ++i) block[i] = 0xFF;
  block[8] = settings_.GetEncryptMetadata() ? 'T' : 'F';
  block[9] = 'a';
  block[10] = 'd';
  block[11] = 'b';
  for (int i = 12; i < 16; ++i) block[i] = 'x';
  aes_.SetEncryptKey(Core::ViewOf(fileKey_));
  aes_.EncryptBlocks(block, block, AesCipher::ECB);
  return std::string(block, block + 16);
}

// Algorithm 13 of ISO 32000-2 (7.6.4.4): validating the permissions.
void CryptAlgorithmAesBitCount256::CheckPerms() {
  const std::string& perms = settings_.GetPerms();
  bool confirmed = perms.size() >= 16;
  if (confirmed) {
    std::uint8_t block[16];
    aes_.SetDecryptKey(Core::ViewOf(fileKey_));
    aes_.DecryptBlocks(std::span(reinterpret_cast<const std::uint8_t*>(perms.data()), 16), block, AesCipher::ECB);
    const auto p = static_cast<std::uint32_t>(settings_.GetPermissions());
    for (int i = 0; i < 4; ++i) confirmed = confirmed && block[i] == static_cast<std::uint8_t>(p >> (8 * i));
    confirmed = confirmed && block[8] == (settings_.GetEncryptMetadata() ? 'T' : 'F') && block[9] == 'a' &&
                block[10] == 'd' && block[11] == 'b';
  }
  // P and EncryptMetadata lie outside the encryption; only Perms vouches for them.
  if (!confirmed) settings_.SetPermissions(kMostRestrictivePermissions);
}

// Algorithm 2.A of ISO 32000-2 (7.6.4.3), in its revision-5 form: the file key from either
// password, then Algorithm 13.
bool CryptAlgorithmAesBitCount256::AuthenticateUser(std::wstring_view password) {
  for (const SecretBytes& bytes : PasswordsToTry(SaslPrepPasswordBytes(password), password))
    if (AuthenticateUserBytes(bytes)) return true;
  return false;
}

bool CryptAlgorithmAesBitCount256::AuthenticateUserBytes(const SecretBytes& bytes) {
  const std::string& u = settings_.GetU();
  const std::string& o = settings_.GetO();
  if (UserMatches(bytes)) {
    fileKey_ = Unwrap(Hash(bytes, Part(u, 40, 8), {}), settings_.GetUE());
    CheckPerms();
    AcceptUser(OwnerMatches(bytes));
    return true;
  }
  if (OwnerMatches(bytes)) {
    fileKey_ = Unwrap(Hash(bytes, Part(o, 40, 8), Part(u, 0, 48)), settings_.GetOE());
    CheckPerms();
    AcceptUser(true);
    return true;
  }
  return false;
}

// Algorithm 12 of ISO 32000-2 (7.6.4.4), in its revision-5 form.
bool CryptAlgorithmAesBitCount256::AuthenticateOwner(std::wstring_view password) {
  for (const SecretBytes& bytes : PasswordsToTry(SaslPrepPasswordBytes(password), password)) {
    if (OwnerMatches(bytes)) {
      ownerAuthenticated_ = true;
      return true;
    }
  }
  return false;
}

// Algorithms 8, 9 and 10 of ISO 32000-2 (7.6.4.4), in their revision-5 form: a random file key,
// U and UE, O and OE, Perms.
void CryptAlgorithmAesBitCount256::PrepareForSave() {
  Core::SecretText userText;
  Core::SecretText ownerText;
  if (!TakePasswords(userText, ownerText)) {
    ReuseCarriedKey();
    // Perms follows the permissions the document has now.
    settings_.SetPerms(ComputePerms());
    return;
  }
  const SecretBytes user = PasswordBytes(Core::ViewOf(userText));
  const SecretBytes owner = ownerText.empty() ? user : PasswordBytes(Core::ViewOf(ownerText));

  const SecretBytes userSalts = RandomBytes(16);
  const std::string_view userValidation(reinterpret_cast<const char*>(userSalts.data()), 8);
  const std::string_view userKeySalt(reinterpret_cast<const char*>(userSalts.data()) + 8, 8);
  const SecretBytes userHash = Hash(user, userValidation, {});
  std::string u(userHash.begin(), userHash.end());
  u.append(userSalts.begin(), userSalts.end());

  fileKey_ = RandomBytes(32);
  const std::string ue = Wrap(Hash(user, userKeySalt, {}));

  const SecretBytes ownerSalts = RandomBytes(16);
  const std::string_view ownerValidation(reinterpret_cast<const char*>(ownerSalts.data()), 8);
  const std::string_view ownerKeySalt(reinterpret_cast<const char*>(ownerSalts.data()) + 8, 8);
  const SecretBytes ownerHash = Hash(owner, ownerValidation, u);
  std::string o(ownerHash.begin(), ownerHash.end());
  o.append(ownerSalts.begin(), ownerSalts.end());
  const std::string oe = Wrap(Hash(owner, ownerKeySalt, u));

  settings_.SetU(std::move(u));
  settings_.SetUE(ue);
  settings_.SetO(std::move(o));
  settings_.SetOE(oe);
  settings_.SetPerms(ComputePerms());
  CarryPasswords(std::move(userText), std::move(ownerText));
}

SecretBytes CryptAlgorithmAesBitCount256::DataKey() const {
  // Without a file key (no password has passed yet) the bytes come out wrong, not an error.
  SecretBytes key = fileKey_;
  key.resize(32);
  return key;
}

// Algorithm 1.A of ISO 32000-2 (7.6.2): AES-256 under the file key itself.
std::vector<std::uint8_t> CryptAlgorithmAesBitCount256::Encrypt(std::span<const std::uint8_t> data, std::int32_t,
                                                                std::uint16_t) {
  if (data.empty()) return {};
  return AesEncryptWithRandomIv(aes_, Core::ViewOf(DataKey()), data);
}

// Algorithm 1.A of ISO 32000-2 (7.6.2), decrypting.
std::vector<std::uint8_t> CryptAlgorithmAesBitCount256::Decrypt(std::span<const std::uint8_t> data, std::int32_t,
                                                                std::uint16_t) {
  return AesDecryptWithIv(aes_, Core::ViewOf(DataKey()), data,
                          "CryptAlgorithmAesBitCount256::Decrypt inputDataSize % 16 != 0");
}

}  // namespace Core
