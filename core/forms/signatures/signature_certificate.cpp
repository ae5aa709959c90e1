/*
 * Releases a record's certificate and key through the libcrypto table, gives a new record its
 * prompt as name, and wipes the password before its memory is reused or freed.
 */
#include "core/forms/signatures/signature_certificate.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "common/localization/localization_manager.h"
#include "core/forms/signatures/openssl_library.h"
#include "core/objects/crypt/crypt_secret.h"

namespace Core {

// unique_ptr does not call its deleter for a null pointer, so destroying an empty record does not
// open the library.
void X509Deleter::operator()(x509_st* certificate) const noexcept { OpenSsl::Crypto().X509_free(certificate); }
void PrivateKeyDeleter::operator()(evp_pkey_st* key) const noexcept { OpenSsl::Crypto().EVP_PKEY_free(key); }

SignatureCertificate::SignatureCertificate()
    : name_(Common::LocalizationManager::Instance().LoadString(L"IDS_SIGNDLG_STR_ENTER_NAME_ID")) {}

SignatureCertificate::SignatureCertificate(X509Handle certificate, PrivateKeyHandle privateKey)
    : certificate_(std::move(certificate)), privateKey_(std::move(privateKey)) {}

SignatureCertificate::~SignatureCertificate() { WipeString(password_); }

void SignatureCertificate::SetPassword(const std::wstring& password) {
  // Assignment may free the old buffer or overwrite only part of it, so the old characters are
  // wiped first.
  WipeString(password_);
  password_ = password;
}

}  // namespace Core
