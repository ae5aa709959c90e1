#pragma once
// RC4 with a 40- to 128-bit key (revision 3, and revision 4 with the crypt filter method V2):
// the revision-3 forms of the password and key computations, also used by AES-128.

#include "core/objects/crypt/crypt_algorithm_rc4_40.h"

namespace Core {

class CryptAlgorithmRC4BitCountFrom40To128 : public CryptAlgorithmRC4BitCount40 {
 public:
  CryptAlgorithmRC4BitCountFrom40To128(CryptSettings settings, std::string identifier);

  std::string ComputeU(const Core::SecretBytes& fileKey) const override;
  std::string ComputeO(const Core::SecretBytes& user, const Core::SecretBytes& owner) const override;
  Core::SecretBytes ComputeFileKey(const Core::SecretBytes& password, std::string_view o) const override;
  Core::SecretBytes ComputeOwnerKey(const Core::SecretBytes& user, const Core::SecretBytes& owner) const override;

 protected:
  CryptAlgorithmRC4BitCountFrom40To128(CryptSettings settings, std::string identifier, int defaultKeyLength);

  Core::SecretBytes RecoverUserPassword(const Core::SecretBytes& user, const Core::SecretBytes& owner) const override;
  std::size_t UserCheckLength() const override { return 16; }
  // 50 more rounds of MD5 over the first n bytes of the previous digest; the first n bytes.
  Core::SecretBytes Stretch(Core::SecretBytes digest) const;
};

}  // namespace Core
