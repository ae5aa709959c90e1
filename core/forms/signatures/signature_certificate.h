#pragma once
// A signing identity: an X.509 certificate with its private key, the subject texts shown for it
// and the settings from which a new self-signed certificate is made. Held by shared pointer; the
// record owns its certificate and key.

#include <cstdint>
#include <memory>
#include <string>

// OpenSSL's certificate and key types, named here without its headers.
struct x509_st;
struct evp_pkey_st;

namespace Core {

struct X509Deleter {
  void operator()(x509_st* certificate) const noexcept;
};
struct PrivateKeyDeleter {
  void operator()(evp_pkey_st* key) const noexcept;
};
using X509Handle = std::unique_ptr<x509_st, X509Deleter>;
using PrivateKeyHandle = std::unique_ptr<evp_pkey_st, PrivateKeyDeleter>;

class SignatureCertificate {
 public:
  static constexpr std::int32_t kDefaultValidityDays = 365;

  // A new identity, not yet generated: its name is the localised prompt for one.
  SignatureCertificate();
  // An existing identity (the key may be empty); the subject texts are filled by the caller
  // (SignatureToolkit::ReadSubject).
  SignatureCertificate(X509Handle certificate, PrivateKeyHandle privateKey);
  virtual ~SignatureCertificate();
  SignatureCertificate(const SignatureCertificate&) = delete;
  SignatureCertificate& operator=(const SignatureCertificate&) = delete;

  // True while the record holds neither a certificate nor a key (not yet generated).
  bool IsEmpty() const { return !certificate_ && !privateKey_; }

  x509_st* GetCertificate() const { return certificate_.get(); }
  evp_pkey_st* GetPrivateKey() const { return privateKey_.get(); }
  void SetCertificate(X509Handle certificate) { certificate_ = std::move(certificate); }
  void SetPrivateKey(PrivateKeyHandle privateKey) { privateKey_ = std::move(privateKey); }

  std::wstring GetName() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  std::wstring GetEmail() const { return email_; }
  void SetEmail(const std::wstring& email) { email_ = email; }
  std::wstring GetOrganization() const { return organization_; }
  void SetOrganization(const std::wstring& organization) { organization_ = organization; }
  std::wstring GetOrganizationalUnit() const { return organizationalUnit_; }
  void SetOrganizationalUnit(const std::wstring& unit) { organizationalUnit_ = unit; }
  std::wstring GetCountry() const { return country_; }
  void SetCountry(const std::wstring& country) { country_ = country; }

  // Stored as given; the generator reads 0 as 365 and refuses values outside 0 to 36,500.
  std::int32_t GetValidityDays() const { return validityDays_; }
  void SetValidityDays(std::int32_t days) { validityDays_ = days; }
  // Non-zero: a generated key is the stronger size.
  std::int32_t GetStrongKey() const { return strongKey_; }
  void SetStrongKey(std::int32_t strongKey) { strongKey_ = strongKey; }
  // 1: a certificate generated while signing is also written to the PKCS#12 file at the export path.
  std::int32_t GetExportMode() const { return exportMode_; }
  void SetExportMode(std::int32_t exportMode) { exportMode_ = exportMode; }
  std::wstring GetExportPath() const { return exportPath_; }
  void SetExportPath(const std::wstring& exportPath) { exportPath_ = exportPath; }

  // The PKCS#12 password; a record with one lives in its PKCS#12 file, never in the own store.
  // Wiped from memory when replaced and when the record goes.
  std::wstring GetPassword() const { return password_; }
  void SetPassword(const std::wstring& password);

 private:
  X509Handle certificate_;
  PrivateKeyHandle privateKey_;
  std::wstring name_;
  std::wstring email_;
  std::wstring organization_;
  std::wstring organizationalUnit_;
  std::int32_t validityDays_ = kDefaultValidityDays;
  std::wstring country_;
  std::int32_t strongKey_ = 0;
  std::int32_t exportMode_ = 0;
  std::wstring exportPath_;
  std::wstring password_;
};

}  // namespace Core
