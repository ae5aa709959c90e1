// The identity files of the own store and PKCS#12 files.
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include "common/protected_data.h"
#include "common/text_conversion.h"
#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Core {

namespace {

// What a sealed key is bound to: its certificate, so that a key part cannot be moved under
// another certificate.
std::string KeyContext(std::string_view certificateDer) {
  return "signing identity key " + OpenSsl::Sha256Hex(certificateDer);
}

PrivateKeyHandle DecodePrivateKey(const SecretBytes& der) {
  const unsigned char* cursor = der.data();
  PrivateKeyHandle key(OpenSsl::Crypto().d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.size())));
  if (key && cursor != der.data() + der.size()) key.reset();  // trailing bytes: not a key part we wrote
  return key;
}

// A wide text as UTF-8 whose memory is wiped when it goes.
class Utf8Secret {
 public:
  explicit Utf8Secret(const std::wstring& text) : bytes_(Common::WideToUtf8(text)) {}
  ~Utf8Secret() { WipeString(bytes_); }
  Utf8Secret(const Utf8Secret&) = delete;
  Utf8Secret& operator=(const Utf8Secret&) = delete;
  const char* CString() const { return bytes_.c_str(); }

 private:
  std::string bytes_;
};

// OpenSSL's algorithms with the legacy ones (RC2, RC4, single DES) besides: older tools encrypt
// a PKCS#12 file's certificates with 40-bit RC2. A context of its own, so that nothing else in
// the program can reach those algorithms; null when the legacy provider is not installed.
OSSL_LIB_CTX* LegacyContext() {
  static OSSL_LIB_CTX* const context = [] {
    OSSL_LIB_CTX* made = OpenSsl::Crypto().OSSL_LIB_CTX_new();
    if (made && OpenSsl::Crypto().OSSL_PROVIDER_load(made, "default") &&
        OpenSsl::Crypto().OSSL_PROVIDER_load(made, "legacy"))
      return made;
    OpenSsl::Crypto().OSSL_LIB_CTX_free(made);
    OpenSsl::ClearErrors();
    return static_cast<OSSL_LIB_CTX*>(nullptr);
  }();
  return context;
}

struct ParsedPkcs12 {
  bool parsed = false;
  bool wrongPassword = false;
  PrivateKeyHandle key;
  X509Handle certificate;
};

// Reads the file's key and certificate in this thread's default library context.
ParsedPkcs12 ParsePkcs12(const SecretBytes& bytes, const char* password) {
  ParsedPkcs12 result;
  const unsigned char* cursor = bytes.data();
  const OpenSsl::Pkcs12 pkcs12(OpenSsl::Crypto().d2i_PKCS12(nullptr, &cursor, static_cast<long>(bytes.size())));
  if (!pkcs12) return result;
  EVP_PKEY* rawKey = nullptr;
  X509* rawCertificate = nullptr;
  // No further certificates are asked for: OpenSSL frees them.
  result.parsed = OpenSsl::Crypto().PKCS12_parse(pkcs12.get(), password, &rawKey, &rawCertificate, nullptr) == 1;
  result.key.reset(rawKey);
  result.certificate.reset(rawCertificate);
  if (!result.parsed)
    result.wrongPassword = ERR_GET_REASON(OpenSsl::Crypto().ERR_peek_last_error()) == PKCS12_R_MAC_VERIFY_FAILURE;
  return result;
}

// The same file read with the legacy algorithms, its key and certificate decoded again in the
// default context, where they are used.
ParsedPkcs12 ParseLegacyPkcs12(const SecretBytes& bytes, const char* password) {
  OSSL_LIB_CTX* legacy = LegacyContext();
  if (!legacy) return {};
  OSSL_LIB_CTX* previous = OpenSsl::Crypto().OSSL_LIB_CTX_set0_default(legacy);
  ParsedPkcs12 read = ParsePkcs12(bytes, password);
  OpenSsl::Crypto().OSSL_LIB_CTX_set0_default(previous);
  if (!read.parsed) return read;
  // A key or certificate that does not come across is missing, as in a file without it.
  ParsedPkcs12 result;
  result.parsed = true;
  SecretBytes keyDer;
  if (read.key && OpenSsl::PrivateKeyDer(read.key.get(), keyDer)) result.key = DecodePrivateKey(keyDer);
  const std::optional<std::string> der =
      read.certificate ? OpenSsl::CertificateDer(read.certificate.get()) : std::nullopt;
  if (der) {
    const auto* start = reinterpret_cast<const unsigned char*>(der->data());
    result.certificate.reset(OpenSsl::Crypto().d2i_X509(nullptr, &start, static_cast<long>(der->size())));
  }
  return result;
}

}  // namespace

bool SignatureToolkit::WriteCertificateFile(const std::shared_ptr<SignatureCertificate>& record,
                                            const std::filesystem::path& path) const {
  if (!record) return false;
  const std::optional<std::string> certificate = OpenSsl::CertificateDer(record->GetCertificate());
  if (!certificate) return false;
  SecretBytes key;
  if (!OpenSsl::PrivateKeyDer(record->GetPrivateKey(), key)) return false;
  const std::optional<std::string> sealed = Common::ProtectData(key, KeyContext(*certificate));
  if (!sealed) return false;
  std::string header = std::to_string(certificate->size());
  if (header.size() > kHeaderSize) return false;
  header.resize(kHeaderSize, ' ');

  Platform::AtomicFile file;
  return file.Create(path, 0600) == Platform::Error::Success &&
         file.Write(header.data(), header.size()) == Platform::Error::Success &&
         file.Write(certificate->data(), certificate->size()) == Platform::Error::Success &&
         file.Write(sealed->data(), sealed->size()) == Platform::Error::Success &&
         file.Commit() == Platform::Error::Success;
}

std::shared_ptr<SignatureCertificate> SignatureToolkit::ReadCertificateFile(const std::filesystem::path& path,
                                                                            bool* keyInClear) const {
  if (keyInClear) *keyInClear = false;
  SecretBytes bytes;
  if (!OpenSsl::ReadWholeFile(path, kMaxIdentityFileSize, bytes) || bytes.size() < kHeaderSize) return nullptr;
  // The header's leading digits give the certificate's length (11 digits cannot overflow).
  std::size_t length = 0;
  for (std::size_t i = 0; i < kHeaderSize && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    length = length * 10 + (bytes[i] - '0');
  }
  if (length == 0 || length > bytes.size() - kHeaderSize) return nullptr;

  const unsigned char* start = bytes.data() + kHeaderSize;
  const unsigned char* cursor = start;
  X509Handle certificate(OpenSsl::Crypto().d2i_X509(nullptr, &cursor, static_cast<long>(length)));
  if (!certificate || cursor != start + length) {
    OpenSsl::ClearErrors();
    return nullptr;
  }
  const std::string_view certificateDer(reinterpret_cast<const char*>(start), length);
  const std::string_view keyPart(reinterpret_cast<const char*>(start + length), bytes.size() - kHeaderSize - length);

  SecretBytes keyDer;
  bool clear = false;
  if (Common::IsProtectedData(keyPart)) {
    if (!Common::UnprotectData(keyPart, KeyContext(certificateDer), keyDer)) return nullptr;
  } else if (!keyPart.empty() && keyPart.front() == 0x30) {
    // A DER SEQUENCE: the key as files of earlier versions held it.
    keyDer.assign(keyPart.begin(), keyPart.end());
    clear = true;
  } else {
    return nullptr;
  }
  PrivateKeyHandle key = DecodePrivateKey(keyDer);
  if (!key) {
    OpenSsl::ClearErrors();
    return nullptr;
  }
  auto record = std::make_shared<SignatureCertificate>(std::move(certificate), std::move(key));
  ReadSubject(record);
  if (keyInClear) *keyInClear = clear;
  return record;
}

std::shared_ptr<SignatureCertificate> SignatureToolkit::ImportPkcs12(const std::filesystem::path& path,
                                                                     const std::wstring& password,
                                                                     ImportError* why) const {
  const auto fail = [why](ImportError error) {
    if (why) *why = error;
    OpenSsl::ClearErrors();
    return std::shared_ptr<SignatureCertificate>();
  };
  SecretBytes bytes;
  if (!OpenSsl::ReadWholeFile(path, kMaxPkcs12FileSize, bytes)) return fail(ImportError::Unreadable);
  const Utf8Secret utf8Password(password);
  ParsedPkcs12 read = ParsePkcs12(bytes, utf8Password.CString());
  // A right password whose contents do not decrypt: perhaps the legacy algorithms.
  if (!read.parsed && !read.wrongPassword) {
    OpenSsl::ClearErrors();
    ParsedPkcs12 legacy = ParseLegacyPkcs12(bytes, utf8Password.CString());
    if (legacy.parsed) read = std::move(legacy);
  }
  if (!read.parsed) return fail(read.wrongPassword ? ImportError::WrongPassword : ImportError::Damaged);
  PrivateKeyHandle key = std::move(read.key);
  X509Handle certificate = std::move(read.certificate);
  if (!key || !certificate) return fail(ImportError::NoIdentity);

  auto record = std::make_shared<SignatureCertificate>(std::move(certificate), std::move(key));
  record->SetPassword(password);
  ReadSubject(record);
  if (why) *why = ImportError::None;
  return record;
}

bool SignatureToolkit::ExportPkcs12(const std::shared_ptr<SignatureCertificate>& record) const {
  if (!record || !record->GetCertificate() || !record->GetPrivateKey()) return false;
  const std::wstring path = record->GetExportPath();
  // Without a password the key would sit in the file in the clear.
  if (path.empty() || record->GetPassword().empty()) return false;
  const Utf8Secret password(record->GetPassword());
  const std::string name = Common::WideToUtf8(record->GetName());
  // OpenSSL's default algorithms; the MAC gets the same iteration count as the key (as the
  // openssl tool does), so that the MAC is no shortcut for guessing the password.
  const OpenSsl::Pkcs12 pkcs12(OpenSsl::Crypto().PKCS12_create(
      password.CString(), name.empty() ? nullptr : name.c_str(), record->GetPrivateKey(), record->GetCertificate(),
      nullptr, 0, 0, PKCS12_DEFAULT_ITER, PKCS12_DEFAULT_ITER, 0));
  unsigned char* der = nullptr;
  const int length = pkcs12 ? OpenSsl::Crypto().i2d_PKCS12(pkcs12.get(), &der) : 0;
  if (length <= 0) {
    OpenSsl::ClearErrors();
    return false;
  }
  const bool written =
      WriteBytesToFile({reinterpret_cast<const char*>(der), static_cast<std::size_t>(length)}, Platform::ToPath(path));
  OpenSsl::Crypto().CRYPTO_free(der, OPENSSL_FILE, OPENSSL_LINE);
  return written;
}

bool SignatureToolkit::WriteBytesToFile(std::string_view bytes, const std::filesystem::path& path) const {
  if (bytes.empty()) return false;
  Platform::AtomicFile file;
  return file.Create(path, 0600) == Platform::Error::Success &&
         file.Write(bytes.data(), bytes.size()) == Platform::Error::Success &&
         file.Commit() == Platform::Error::Success;
}

}  // namespace Core
