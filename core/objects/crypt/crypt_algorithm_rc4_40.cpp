#include "core/objects/crypt/crypt_algorithm_rc4_40.h"

#include <cryptopp/misc.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/md5.h"
#include "core/objects/crypt/password_encoding.h"
#include "core/objects/crypt/rc4.h"

namespace Core {

namespace {

constexpr std::uint8_t kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                       0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                       0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

void Append(SecretBytes& to, std::string_view bytes, std::size_t limit = std::string_view::npos) {
  bytes = bytes.substr(0, limit);
  to.insert(to.end(), bytes.begin(), bytes.end());
}

void AppendLittleEndian(SecretBytes& to, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

CryptAlgorithmRC4BitCount40::CryptAlgorithmRC4BitCount40(CryptSettings settings, std::string identifier)
    : CryptAlgorithmRC4BitCount40(std::move(settings), std::move(identifier), 5) {}

CryptAlgorithmRC4BitCount40::CryptAlgorithmRC4BitCount40(CryptSettings settings, std::string identifier,
                                                         int defaultKeyLength)
    : CryptAlgorithm(std::move(settings), defaultKeyLength), identifier_(std::move(identifier)) {
  // The file key is a prefix of one MD5 digest.
  if (settings_.GetKeyLength() < 1 || settings_.GetKeyLength() > 16) {
    throw std::logic_error("Wrong encryption dictionary structure");
  }
}

std::span<const std::uint8_t, 32> CryptAlgorithmRC4BitCount40::PaddingString() {
  return std::span<const std::uint8_t, 32>(kPadding);
}

// Step a of Algorithm 2 of ISO 32000-1 (7.6.3.3): the password cut or padded to 32 bytes.
SecretBytes CryptAlgorithmRC4BitCount40::PadPassword(std::span<const std::uint8_t> password) {
  password = password.first(std::min<std::size_t>(password.size(), 32));
  SecretBytes padded(password.begin(), password.end());
  padded.insert(padded.end(), kPadding, kPadding + (32 - password.size()));
  return padded;
}

// ISO 32000-1, 7.6.3.3: passwords of revisions 2 to 4 are bytes of PDFDocEncoding.
SecretBytes CryptAlgorithmRC4BitCount40::PasswordBytes(std::wstring_view password) const {
  std::optional<SecretBytes> bytes = PdfDocPasswordBytes(password.substr(0, 255));
  if (!bytes) throw PasswordEncodingError("The password has a character that this encryption method cannot hold");
  return std::move(*bytes);
}

// Algorithm 2 of ISO 32000-1 (7.6.3.3), revision 2: the file key is the first n bytes of one MD5.
SecretBytes CryptAlgorithmRC4BitCount40::ComputeFileKey(const SecretBytes& password, std::string_view o) const {
  SecretBytes input = PadPassword(Core::ViewOf(password));
  Append(input, o, 32);
  AppendLittleEndian(input, static_cast<std::uint32_t>(settings_.GetPermissions()), 4);
  // The whole first string of ID, whatever its length, as other readers and writers hash it.
  Append(input, identifier_);
  SecretBytes digest(16);
  Common::ComputeMd5(input.data(), input.size(), std::span<std::uint8_t, 16>(digest.data(), 16));
  digest.resize(KeyLength());
  return digest;
}

// Algorithm 4 of ISO 32000-1 (7.6.3.4): U of revision 2.
std::string CryptAlgorithmRC4BitCount40::ComputeU(const SecretBytes& fileKey) const {
  const auto u = Core::Rc4Transform(Core::ViewOf(fileKey), PaddingString());
  return std::string(u.begin(), u.end());
}

// Steps a to d of Algorithm 3 of ISO 32000-1 (7.6.3.4), revision 2: the RC4 key of O.
SecretBytes CryptAlgorithmRC4BitCount40::ComputeOwnerKey(const SecretBytes& user, const SecretBytes& owner) const {
  const SecretBytes padded = PadPassword(Core::ViewOf(owner.empty() ? user : owner));
  SecretBytes digest(16);
  Common::ComputeMd5(padded.data(), padded.size(), std::span<std::uint8_t, 16>(digest.data(), 16));
  digest.resize(KeyLength());
  return digest;
}

// Algorithm 3 of ISO 32000-1 (7.6.3.4), revision 2: O.
std::string CryptAlgorithmRC4BitCount40::ComputeO(const SecretBytes& user, const SecretBytes& owner) const {
  const SecretBytes key = ComputeOwnerKey(user, owner);
  SecretBytes o = PadPassword(Core::ViewOf(user));
  Core::Rc4TransformInPlace(Core::ViewOf(key), std::span<std::uint8_t>(o.data(), o.size()));
  return std::string(o.begin(), o.end());
}

// Step b of Algorithm 7 of ISO 32000-1 (7.6.3.4), revision 2: the user password that O holds.
SecretBytes CryptAlgorithmRC4BitCount40::RecoverUserPassword(const SecretBytes& user, const SecretBytes& owner) const {
  const SecretBytes key = ComputeOwnerKey(user, owner);
  SecretBytes padded;
  Append(padded, settings_.GetO(), 32);
  Core::Rc4TransformInPlace(Core::ViewOf(key), std::span<std::uint8_t>(padded.data(), padded.size()));
  return padded;
}

// Step b of Algorithm 6 of ISO 32000-1 (7.6.3.4): U computed from the key against the stored U.
bool CryptAlgorithmRC4BitCount40::KeyMatchesU(const SecretBytes& key) const {
  const std::size_t length = UserCheckLength();
  const std::string& stored = settings_.GetU();
  const std::string computed = ComputeU(key);
  if (stored.size() < length || computed.size() < length) return false;
  return CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(stored.data()),
                                   reinterpret_cast<const CryptoPP::byte*>(computed.data()), length);
}

// Algorithm 6 of ISO 32000-1 (7.6.3.4): authenticating the user password.
bool CryptAlgorithmRC4BitCount40::CheckUserPassword(const SecretBytes& password) {
  SecretBytes key = ComputeFileKey(password, settings_.GetO());
  if (!KeyMatchesU(key)) return false;
  fileKey_ = std::move(key);
  return true;
}

// Algorithm 7 of ISO 32000-1 (7.6.3.4): authenticating the owner password.
bool CryptAlgorithmRC4BitCount40::CheckOwnerPassword(const SecretBytes& user, const SecretBytes& owner) {
  return KeyMatchesU(ComputeFileKey(RecoverUserPassword(user, owner), settings_.GetO()));
}

// Algorithm 6 of ISO 32000-1 (7.6.3.4), then Algorithm 7 for an owner password given to open.
bool CryptAlgorithmRC4BitCount40::AuthenticateUser(std::wstring_view password) {
  for (const SecretBytes& bytes : PasswordsToTry(PdfDocPasswordBytes(password), password)) {
    if (CheckUserPassword(bytes)) {
      AcceptUser(CheckOwnerPassword({}, bytes));
      return true;
    }
    // The owner password opens the document through the user password that O holds.
    if (CheckUserPassword(RecoverUserPassword({}, bytes))) {
      AcceptUser(true);
      return true;
    }
  }
  return false;
}

// Algorithm 7 of ISO 32000-1 (7.6.3.4).
bool CryptAlgorithmRC4BitCount40::AuthenticateOwner(std::wstring_view password) {
  for (const SecretBytes& bytes : PasswordsToTry(PdfDocPasswordBytes(password), password)) {
    if (CheckOwnerPassword({}, bytes)) {
      ownerAuthenticated_ = true;
      return true;
    }
  }
  return false;
}

// Algorithms 3, 2 and then 4 or 5 of ISO 32000-1 (7.6.3.3, 7.6.3.4): O, the file key from O, U.
void CryptAlgorithmRC4BitCount40::PrepareForSave() {
  Core::SecretText user;
  Core::SecretText owner;
  if (!TakePasswords(user, owner)) {
    ReuseCarriedKey();
    return;
  }
  const SecretBytes u = PasswordBytes(Core::ViewOf(user));
  const SecretBytes o = PasswordBytes(Core::ViewOf(owner));
  settings_.SetO(ComputeO(u, o));
  SecretBytes key = ComputeFileKey(u, settings_.GetO());
  settings_.SetU(ComputeU(key));
  settings_.SetUE({});
  settings_.SetOE({});
  settings_.SetPerms({});
  fileKey_ = std::move(key);
  CarryPasswords(std::move(user), std::move(owner));
}

// Steps a to d of Algorithm 1 of ISO 32000-1 (7.6.2): the key of one object.
SecretBytes CryptAlgorithmRC4BitCount40::ObjectKey(std::int32_t number, std::uint16_t generation, bool forAes) const {
  SecretBytes input(fileKey_.begin(),
                    fileKey_.begin() + static_cast<std::ptrdiff_t>(std::min(KeyLength(), fileKey_.size())));
  AppendLittleEndian(input, static_cast<std::uint32_t>(number), 3);
  AppendLittleEndian(input, generation, 2);
  if (forAes) Append(input, "sAlT");
  SecretBytes digest(16);
  Common::ComputeMd5(input.data(), input.size(), std::span<std::uint8_t, 16>(digest.data(), 16));
  if (!forAes) digest.resize(std::min<std::size_t>(KeyLength() + 5, 16));
  return digest;
}

// Step e of Algorithm 1 of ISO 32000-1 (7.6.2): RC4 under the object key.
std::vector<std::uint8_t> CryptAlgorithmRC4BitCount40::Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                                               std::uint16_t generation) {
  if (data.empty()) return {};
  return Core::Rc4Transform(Core::ViewOf(ObjectKey(number, generation, false)), data);
}

// RC4 is its own inverse (Algorithm 1 of ISO 32000-1, 7.6.2).
std::vector<std::uint8_t> CryptAlgorithmRC4BitCount40::Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                                               std::uint16_t generation) {
  return Encrypt(data, number, generation);
}

}  // namespace Core
