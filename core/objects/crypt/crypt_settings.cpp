#include "core/objects/crypt/crypt_settings.h"

#include <stdexcept>

namespace Core {

CryptSettings::CryptSettings(const CryptSettings& other) = default;
CryptSettings& CryptSettings::operator=(const CryptSettings& other) = default;
CryptSettings::CryptSettings(CryptSettings&& other) noexcept = default;
CryptSettings& CryptSettings::operator=(CryptSettings&& other) noexcept = default;
CryptSettings::~CryptSettings() = default;

void CryptSettings::SetUserPassword(std::wstring_view password) {
  userPassword_ = Core::MakeSecretText(password);
  carried_.reset();
}

void CryptSettings::SetOwnerPassword(std::wstring_view password) {
  ownerPassword_ = Core::MakeSecretText(password);
  carried_.reset();
}

void CryptSettings::WipePasswords() {
  // The allocator overwrites what it frees.
  Core::SecretText().swap(userPassword_);
  Core::SecretText().swap(ownerPassword_);
}

bool CryptSettings::HasPasswords() const {
  if (!userPassword_.empty() || !ownerPassword_.empty()) return true;
  return carried_ && (carried_->hasKey || !carried_->userPassword.empty() || !carried_->ownerPassword.empty());
}

void CryptSettings::SetRevisionForKind(int kind) {
  const int before = revision_ >= 2 && revision_ <= 5 ? GetAlgorithmKind() : -1;
  switch (kind) {
    case kRC4Bits40: revision_ = 2; break;
    case kRC4Bits128: revision_ = 3; break;
    case kAes128:
      revision_ = 4;
      cryptFilterMethod_ = "AESV2";
      break;
    case kAes256: revision_ = 5; break;
    default: return;
  }
  // Each level has its own key size: a length kept from another kind would not fit it.
  if (kind != before) keyLength_ = 0;
}

int CryptSettings::GetAlgorithmKind() const {
  switch (revision_) {
    case 2: return kRC4Bits40;
    case 3: return kRC4Bits128;
    case 4: return cryptFilterMethod_ == "V2" ? kRC4Bits128 : kAes128;
    case 5: return kAes256;
    default: throw std::logic_error("Unsupported CryptAlgorithm type");
  }
}

}  // namespace Core
