#include "core/objects/crypt/crypt_algorithm_rc4_128.h"

#include <array>

#include "common/md5.h"
#include "core/objects/crypt/rc4.h"

namespace Core {

namespace {

// RC4 under the key, then under the key with every byte XORed with each of `passes` in turn.
void Rc4Passes(const SecretBytes& key, std::span<std::uint8_t> data, std::span<const int> passes) {
  SecretBytes round(key.size());
  for (const int pass : passes) {
    for (std::size_t i = 0; i < key.size(); ++i) round[i] = static_cast<std::uint8_t>(key[i] ^ pass);
    Core::Rc4TransformInPlace(Core::ViewOf(round), data);
  }
}

constexpr std::array<int, 20> kUpwards = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr std::array<int, 20> kDownwards = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

SecretBytes Md5(const SecretBytes& input) {
  SecretBytes digest(16);
  Common::ComputeMd5(input.data(), input.size(), std::span<std::uint8_t, 16>(digest.data(), 16));
  return digest;
}

}  // namespace

CryptAlgorithmRC4BitCountFrom40To128::CryptAlgorithmRC4BitCountFrom40To128(CryptSettings settings,
                                                                           std::string identifier)
    : CryptAlgorithmRC4BitCount40(std::move(settings), std::move(identifier), 16) {}

CryptAlgorithmRC4BitCountFrom40To128::CryptAlgorithmRC4BitCountFrom40To128(CryptSettings settings,
                                                                           std::string identifier, int defaultKeyLength)
    : CryptAlgorithmRC4BitCount40(std::move(settings), std::move(identifier), defaultKeyLength) {}

// Step h of Algorithm 2 and step c of Algorithm 3 of ISO 32000-1 (7.6.3.3, 7.6.3.4), revision 3
// and later.
SecretBytes CryptAlgorithmRC4BitCountFrom40To128::Stretch(SecretBytes digest) const {
  const std::size_t n = KeyLength();
  for (int round = 0; round < 50; ++round) {
    digest.resize(n);
    digest = Md5(digest);
  }
  digest.resize(n);
  return digest;
}

// Algorithm 2 of ISO 32000-1 (7.6.3.3), revisions 3 and 4: the file key.
SecretBytes CryptAlgorithmRC4BitCountFrom40To128::ComputeFileKey(const SecretBytes& password,
                                                                 std::string_view o) const {
  SecretBytes input = PadPassword(Core::ViewOf(password));
  input.insert(input.end(), o.begin(), o.end());
  const auto p = static_cast<std::uint32_t>(settings_.GetPermissions());
  for (int i = 0; i < 4; ++i) input.push_back(static_cast<std::uint8_t>(p >> (8 * i)));
  input.insert(input.end(), identifier_.begin(), identifier_.end());
  if (settings_.GetRevision() >= 4 && !settings_.GetEncryptMetadata()) input.insert(input.end(), 4, 0xFF);
  return Stretch(Md5(input));
}

// Algorithm 5 of ISO 32000-1 (7.6.3.4): U of revisions 3 and 4.
std::string CryptAlgorithmRC4BitCountFrom40To128::ComputeU(const SecretBytes& fileKey) const {
  const auto padding = PaddingString();
  SecretBytes input(padding.begin(), padding.end());
  input.insert(input.end(), identifier_.begin(), identifier_.end());
  SecretBytes u = Md5(input);
  Rc4Passes(fileKey, std::span<std::uint8_t>(u.data(), u.size()), kUpwards);
  u.insert(u.end(), padding.begin(), padding.begin() + 16);
  return std::string(u.begin(), u.end());
}

// Steps a to d of Algorithm 3 of ISO 32000-1 (7.6.3.4), revisions 3 and 4: the RC4 key of O.
SecretBytes CryptAlgorithmRC4BitCountFrom40To128::ComputeOwnerKey(const SecretBytes& user,
                                                                  const SecretBytes& owner) const {
  return Stretch(Md5(PadPassword(Core::ViewOf(owner.empty() ? user : owner))));
}

// Algorithm 3 of ISO 32000-1 (7.6.3.4), revisions 3 and 4: O.
std::string CryptAlgorithmRC4BitCountFrom40To128::ComputeO(const SecretBytes& user, const SecretBytes& owner) const {
  const SecretBytes key = ComputeOwnerKey(user, owner);
  SecretBytes o = PadPassword(Core::ViewOf(user));
  Rc4Passes(key, std::span<std::uint8_t>(o.data(), o.size()), kUpwards);
  return std::string(o.begin(), o.end());
}

// Step b of Algorithm 7 of ISO 32000-1 (7.6.3.4), revisions 3 and 4: the user password that O
// holds, through the twenty RC4 passes in reverse order.
SecretBytes CryptAlgorithmRC4BitCountFrom40To128::RecoverUserPassword(const SecretBytes& user,
                                                                      const SecretBytes& owner) const {
  const SecretBytes key = ComputeOwnerKey(user, owner);
  const std::string_view o = std::string_view(settings_.GetO()).substr(0, 32);
  SecretBytes padded(o.begin(), o.end());
  Rc4Passes(key, std::span<std::uint8_t>(padded.data(), padded.size()), kDownwards);
  return padded;
}

}  // namespace Core
