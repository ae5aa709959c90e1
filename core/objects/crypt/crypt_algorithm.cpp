#include "core/objects/crypt/crypt_algorithm.h"

#include <cryptopp/osrng.h>

#include <stdexcept>

namespace Core {

CryptAlgorithm::CryptAlgorithm(CryptSettings settings, int defaultKeyLength) : settings_(std::move(settings)) {
  if (settings_.GetKeyLength() == 0) settings_.SetKeyLength(defaultKeyLength);
}

CryptAlgorithm::~CryptAlgorithm() = default;

Core::SecretBytes CryptAlgorithm::RandomBytes(std::size_t count) {
  Core::SecretBytes bytes(count);
  if (count > 0) CryptoPP::OS_GenerateRandomBlock(false, bytes.data(), bytes.size());
  return bytes;
}

void CryptAlgorithm::AcceptUser(bool alsoOwner) {
  userAuthenticated_ = true;
  ownerAuthenticated_ = ownerAuthenticated_ || alsoOwner;
  auto carried = std::make_shared<CryptSettings::Carried>();
  carried->hasKey = true;
  carried->fileKey = fileKey_;
  carried->identifier = std::string(KeyIdentifier());
  carried->revision = settings_.GetRevision();
  carried->permissions = settings_.GetPermissions();
  carried->keyLength = settings_.GetKeyLength();
  carried->encryptMetadata = settings_.GetEncryptMetadata();
  carried->u = settings_.GetU();
  carried->o = settings_.GetO();
  carried->ue = settings_.GetUE();
  carried->oe = settings_.GetOE();
  carried->perms = settings_.GetPerms();
  settings_.SetCarried(std::move(carried));
}

bool CryptAlgorithm::TakePasswords(Core::SecretText& user, Core::SecretText& owner) const {
  if (!settings_.UserPasswordView().empty() || !settings_.OwnerPasswordView().empty()) {
    user = Core::MakeSecretText(settings_.UserPasswordView());
    owner = Core::MakeSecretText(settings_.OwnerPasswordView());
    return true;
  }
  const auto& carried = settings_.GetCarried();
  if (carried && carried->hasKey) return false;
  if (carried) {
    user = carried->userPassword;
    owner = carried->ownerPassword;
  }
  return true;
}

void CryptAlgorithm::CarryPasswords(Core::SecretText user, Core::SecretText owner) {
  settings_.WipePasswords();
  if (user.empty() && owner.empty()) {
    settings_.SetCarried(nullptr);
    return;
  }
  auto carried = std::make_shared<CryptSettings::Carried>();
  carried->userPassword = std::move(user);
  carried->ownerPassword = std::move(owner);
  settings_.SetCarried(std::move(carried));
}

void CryptAlgorithm::ReuseCarriedKey() {
  const CryptSettings::Carried& carried = *settings_.GetCarried();
  if (carried.revision != settings_.GetRevision() || carried.permissions != settings_.GetPermissions() ||
      carried.keyLength != settings_.GetKeyLength() || carried.encryptMetadata != settings_.GetEncryptMetadata()) {
    throw std::logic_error("Changing the security settings needs the passwords");
  }
  // Revisions 2 to 4 hash the identifier into the key.
  if (carried.identifier != KeyIdentifier()) {
    throw std::logic_error("Encrypting under a new document identifier needs the passwords");
  }
  fileKey_ = carried.fileKey;
  settings_.SetU(carried.u);
  settings_.SetO(carried.o);
  settings_.SetUE(carried.ue);
  settings_.SetOE(carried.oe);
  settings_.SetPerms(carried.perms);
}

void CryptAlgorithm::ForgetPasswords() {
  settings_.WipePasswords();
  const auto& carried = settings_.GetCarried();
  if (!carried || carried->hasKey) return;
  if (fileKey_.empty()) {
    settings_.SetCarried(nullptr);
    return;
  }
  // The key of the saved protection replaces the passwords it came from.
  AcceptUser(true);
}

}  // namespace Core
