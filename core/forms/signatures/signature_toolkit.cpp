/*
 * Generates self-signed RSA certificates, reads a certificate's subject back into its record,
 * compares certificates, and adds them to or finds them in the system store. One table ties each
 * subject attribute to a getter and setter of the record, so CreateCertificate and ReadSubject
 * cover the same fields. The toolkit keeps no data of its own here: the methods work on the record
 * passed in, and Instance sets up OpenSSL before handing out the object. Failures are answered by
 * return values, with OpenSSL's error queue emptied after failed generation or text conversion.
 */
#include "core/forms/signatures/signature_toolkit.h"

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/objects.h>

#include "common/text_conversion.h"
#include "core/forms/signatures/openssl_handles.h"
#include "core/objects/crypt/crypt_algorithm.h"
#include "platform/cert_store.h"

namespace Core {

namespace {

// The subject entries of an identity, in the order they are written.
struct SubjectEntry {
  int nid;
  std::wstring (SignatureCertificate::*get)() const;
  void (SignatureCertificate::*set)(const std::wstring&);
};
// A row added here is both written and read back without further code. Its text becomes a
// UTF8String unless AddSubjectEntry gets a case for it.
const SubjectEntry kSubjectEntries[] = {
    {NID_commonName, &SignatureCertificate::GetName, &SignatureCertificate::SetName},
    {NID_pkcs9_emailAddress, &SignatureCertificate::GetEmail, &SignatureCertificate::SetEmail},
    {NID_organizationName, &SignatureCertificate::GetOrganization, &SignatureCertificate::SetOrganization},
    {NID_organizationalUnitName, &SignatureCertificate::GetOrganizationalUnit,
     &SignatureCertificate::SetOrganizationalUnit},
    {NID_countryName, &SignatureCertificate::GetCountry, &SignatureCertificate::SetCountry},
};

bool IsPrintableAscii(std::wstring_view text) {
  for (wchar_t c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Adds a non-empty text as an RDN of its own at the end of the name: an e-mail address as
// IA5String (ASCII only), a country as a two-letter PrintableString, everything else UTF8String.
bool AddSubjectEntry(X509_NAME* name, int nid, const std::wstring& text) {
  // A missing text is not a failure: a record with only a name yields a subject with one entry.
  if (text.empty()) return true;
  int type = V_ASN1_UTF8STRING;
  if (nid == NID_pkcs9_emailAddress) {
    if (!IsPrintableAscii(text)) return false;
    type = V_ASN1_IA5STRING;
  } else if (nid == NID_countryName) {
    // "US" and "de" pass and keep their case; "USA" and "U1" are refused, which makes
    // CreateCertificate fail.
    if (text.size() != 2 || !IsLetter(text[0]) || !IsLetter(text[1])) return false;
    type = V_ASN1_PRINTABLESTRING;
  }
  const std::string bytes = Common::WideToUtf8(text);
  // The V_ASN1_ types store the bytes as given, without conversion. That works for the two
  // ASCII-only types because UTF-8 encodes ASCII unchanged. Location -1 appends, and set 0 starts
  // a new RDN.
  return OpenSsl::Crypto().X509_NAME_add_entry_by_NID(name, nid, type,
                                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), -1, 0) == 1;
}

// A random positive serial of 128 bits (RFC 5280 allows up to 20 bytes; the DER form takes 17
// when the top bit is set).
bool SetRandomSerial(X509* certificate) {
  for (;;) {
    const SecretBytes random = CryptAlgorithm::RandomBytes(16);
    const OpenSsl::BigNumber serial(
        OpenSsl::Crypto().BN_bin2bn(random.data(), static_cast<int>(random.size()), nullptr));
    if (!serial) return false;
    // Zero is not a positive serial, so it is drawn again; this is the one case that repeats the
    // loop.
    if (OpenSsl::Crypto().BN_is_zero(serial.get())) continue;
    // X509_get_serialNumber returns the certificate's own integer, so the conversion fills it in
    // place and there is nothing to free.
    return OpenSsl::Crypto().BN_to_ASN1_INTEGER(serial.get(), OpenSsl::Crypto().X509_get_serialNumber(certificate)) !=
           nullptr;
  }
}

}  // namespace

SignatureToolkit& SignatureToolkit::Instance() {
  static SignatureToolkit toolkit;
  return toolkit;
}

SignatureToolkit::SignatureToolkit() {
  // Crypto() throws when libcrypto cannot be opened. The static in Instance then stays
  // unconstructed, and the next call of Instance runs this constructor again.
  OpenSsl::Crypto().OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
}

bool SignatureToolkit::CreateCertificate(const std::shared_ptr<SignatureCertificate>& record) const {
  if (!record) return false;
  std::int32_t days = record->GetValidityDays();
  if (days < 0 || days > kMaxValidityDays) return false;
  // Only the local value changes; the record keeps its 0.
  if (days == 0) days = SignatureCertificate::kDefaultValidityDays;

  // The subject first: texts that cannot be written stop before the costly key generation.
  const OpenSsl::Name subject(OpenSsl::Crypto().X509_NAME_new());
  bool built = subject != nullptr;
  for (const SubjectEntry& entry : kSubjectEntries) {
    // Once built is false, the && skips the remaining calls, so a name that could not be allocated
    // is never used.
    built = built && AddSubjectEntry(subject.get(), entry.nid, (record.get()->*entry.get)());
  }
  // A self-signed certificate's issuer is its subject, and an issuer must not be empty.
  built = built && OpenSsl::Crypto().X509_NAME_entry_count(subject.get()) > 0;
  if (!built) {
    OpenSsl::ClearErrors();
    return false;
  }

  const int bits = record->GetStrongKey() != 0 ? kStrongKeyBits : kKeyBits;
  // EVP_PKEY_Q_keygen takes variable arguments and reads the RSA size as a size_t, so passing the
  // int without the cast would be undefined behaviour.
  PrivateKeyHandle key(OpenSsl::Crypto().EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
  X509Handle certificate(OpenSsl::Crypto().X509_new());
  X509* x509 = certificate.get();
  // The chain stops at the first failure. X509_sign has to stay last because the signature covers
  // the fields set before it, and it returns the signature's length, hence the test for > 0 rather
  // than == 1. The end time is the current time plus days, as the null argument means now.
  built = key && certificate && OpenSsl::Crypto().X509_set_version(x509, X509_VERSION_3) == 1 &&
          SetRandomSerial(x509) &&
          OpenSsl::Crypto().X509_gmtime_adj(OpenSsl::Crypto().X509_getm_notBefore(x509), 0) != nullptr &&
          OpenSsl::Crypto().X509_time_adj_ex(OpenSsl::Crypto().X509_getm_notAfter(x509), days, 0, nullptr) != nullptr &&
          OpenSsl::Crypto().X509_set_pubkey(x509, key.get()) == 1 &&
          OpenSsl::Crypto().X509_set_subject_name(x509, subject.get()) == 1 &&
          OpenSsl::Crypto().X509_set_issuer_name(x509, subject.get()) == 1 &&
          OpenSsl::Crypto().X509_sign(x509, key.get(), OpenSsl::Crypto().EVP_sha256()) > 0;
  if (!built) {
    OpenSsl::ClearErrors();
    return false;
  }
  // The record is first changed here, so a failure above leaves its earlier certificate and key in
  // place. Both are replaced together, which keeps them a matching pair.
  record->SetCertificate(std::move(certificate));
  record->SetPrivateKey(std::move(key));
  return true;
}

void SignatureToolkit::ReadSubject(const std::shared_ptr<SignatureCertificate>& record) const {
  if (!record || !record->GetCertificate()) return;
  const X509_NAME* subject = OpenSsl::Crypto().X509_get_subject_name(record->GetCertificate());
  if (!subject) return;
  for (const SubjectEntry& entry : kSubjectEntries) {
    // Stays empty when the attribute is missing or does not convert. The setter runs regardless,
    // so a text left from before is cleared.
    std::wstring text;
    // Starting at -1 searches from the first entry; if an attribute occurs more than once, the
    // first one counts.
    const int index = OpenSsl::Crypto().X509_NAME_get_index_by_NID(subject, entry.nid, -1);
    if (index >= 0) {
      // Every string type by its own encoding (UTF8String, BMPString, Latin-1 for T61String, ...).
      unsigned char* utf8 = nullptr;
      const int length = OpenSsl::Crypto().ASN1_STRING_to_UTF8(
          &utf8, OpenSsl::Crypto().X509_NAME_ENTRY_get_data(OpenSsl::Crypto().X509_NAME_get_entry(subject, index)));
      // A length of 0 is a valid empty text whose buffer still has to be freed; a negative length
      // means failure.
      if (length >= 0) {
        text = Common::Utf8ToWide({reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length)});
        OpenSsl::Crypto().CRYPTO_free(utf8, OPENSSL_FILE, OPENSSL_LINE);
      } else {
        OpenSsl::ClearErrors();
      }
    }
    (record.get()->*entry.set)(text);
  }
}

bool SignatureToolkit::SameCertificate(const std::shared_ptr<SignatureCertificate>& first,
                                       const std::shared_ptr<SignatureCertificate>& second) const {
  // A record without a certificate does not even equal itself, so SignatureCertificateList::Add
  // appends it each time it is given.
  if (!first || !second || !first->GetCertificate() || !second->GetCertificate()) return false;
  return OpenSsl::Crypto().X509_cmp(first->GetCertificate(), second->GetCertificate()) == 0;
}

bool SignatureToolkit::AddToSystemStore(const std::shared_ptr<SignatureCertificate>& record) const {
  // CertificateDer answers a null certificate with nothing, so an empty record gives false before
  // the store is reached.
  const std::optional<std::string> der = OpenSsl::CertificateDer(record ? record->GetCertificate() : nullptr);
  return der && Platform::CertStore().Add(OpenSsl::Sha256Hex(*der), *der) == Platform::Error::Success;
}

bool SignatureToolkit::IsInSystemStore(const std::shared_ptr<SignatureCertificate>& record) const {
  const std::optional<std::string> der = OpenSsl::CertificateDer(record ? record->GetCertificate() : nullptr);
  // The key must be formed exactly as in AddToSystemStore, as the SHA-256 of the DER bytes in
  // hexadecimal, or a stored certificate would not be found.
  return der && Platform::CertStore().ContainsExact(OpenSsl::Sha256Hex(*der), *der);
}

}  // namespace Core
