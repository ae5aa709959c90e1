// PDF signatures: signing a written file in place, verifying the signed ranges of a file and the
// signer's certificate, on OpenSSL's CMS.
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <string>

#include "core/forms/signatures/file_range_bio.h"
#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/objects/base/file_handle.h"

namespace Core {

namespace {

using Cms = std::unique_ptr<CMS_ContentInfo, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::CMS_ContentInfo_free>>;
using Bio = std::unique_ptr<BIO, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::BIO_free>>;
using Store = std::unique_ptr<X509_STORE, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::X509_STORE_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::EVP_MD_CTX_free>>;
using VerifyContext = std::unique_ptr<EVP_PKEY_CTX, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::EVP_PKEY_CTX_free>>;
using OctetString =
    std::unique_ptr<ASN1_OCTET_STRING, OpenSsl::Deleter<&OpenSsl::CryptoLibrary::ASN1_OCTET_STRING_free>>;

// The longest ByteRange placeholder looked for after its "[".
constexpr std::size_t kMaxByteRangeWidth = 4096;

// A detached, binary SHA-256 SignedData of what `data` reads, DER-encoded; empty on failure.
std::string SignData(const SignatureCertificate& record, BIO* data) {
  // ContentsBytesFor passes any record here without looking at its key, so the check belongs here;
  // the empty result means "no signature" to both callers.
  if (!record.GetCertificate() || !record.GetPrivateKey() || !data) return {};
  // CMS_BINARY keeps OpenSSL from converting line endings as it would for MIME text, which would
  // change the digest of a PDF's bytes. The flags are repeated in each of the three calls, because
  // each call takes its own.
  constexpr unsigned kFlags = CMS_DETACHED | CMS_BINARY;
  // With CMS_PARTIAL the structure starts without signer or content, so that the signer can be
  // added with SHA-256 named explicitly. `data` is read and the signature made only in CMS_final.
  const Cms cms(OpenSsl::Crypto().CMS_sign(nullptr, nullptr, nullptr, nullptr, kFlags | CMS_PARTIAL));
  // Adding the signer checks that the key belongs to the certificate.
  if (!cms ||
      !OpenSsl::Crypto().CMS_add1_signer(cms.get(), record.GetCertificate(), record.GetPrivateKey(),
                                         OpenSsl::Crypto().EVP_sha256(), kFlags) ||
      OpenSsl::Crypto().CMS_final(cms.get(), data, nullptr, kFlags) != 1) {
    OpenSsl::ClearErrors();
    return {};
  }
  // A null pointer makes OpenSSL allocate the output buffer itself. It is therefore copied into
  // the string and released with OpenSSL's own free function, not with delete or free.
  unsigned char* der = nullptr;
  const int length = OpenSsl::Crypto().i2d_CMS_ContentInfo(cms.get(), &der);
  if (length <= 0) {
    OpenSsl::ClearErrors();
    return {};
  }
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
  OpenSsl::Crypto().CRYPTO_free(der, OPENSSL_FILE, OPENSSL_LINE);
  return bytes;
}

Cms Decode(std::string_view contents) {
  // The zeros that pad a Contents string after the DER object are not read.
  const auto* cursor = reinterpret_cast<const unsigned char*>(contents.data());
  Cms cms(OpenSsl::Crypto().d2i_CMS_ContentInfo(nullptr, &cursor, static_cast<long>(contents.size())));
  if (!cms) OpenSsl::ClearErrors();
  return cms;
}

// The size of `bytes` on entry is the number of bytes asked for; a short read counts as failure,
// so callers never compare leftover filler.
bool ReadAt(const FileHandle& file, std::uint64_t offset, std::string& bytes) {
  std::size_t count = 0;
  return file.ReadAt(bytes.data(), bytes.size(), offset, count) && count == bytes.size();
}

// Unlike ReadAt, this moves the file's own position, and it leaves it after the written bytes.
bool WriteAt(FileHandle& file, std::uint64_t offset, std::string_view bytes) {
  return file.Seek(static_cast<std::int64_t>(offset)) == static_cast<std::int64_t>(offset) &&
         file.WriteExact(bytes.data(), bytes.size());
}

// The characters between the "[" at `position` and the first "]"; nothing when there is no "["
// there or no "]" within kMaxByteRangeWidth.
std::optional<std::size_t> ByteRangeWidth(const FileHandle& file, std::uint64_t position) {
  // The two extra characters are for the brackets: a text of exactly 4096 characters has its "]"
  // at index 4097, the last one in the buffer.
  std::string head(kMaxByteRangeWidth + 2, '\0');
  std::size_t count = 0;
  if (!file.ReadAt(head.data(), head.size(), position, count) || count == 0 || head[0] != '[') return std::nullopt;
  // For "[0 0 0 0]" the closing bracket is at index 8, which gives a width of 7. A bracket at or
  // beyond `count` would not come from the file and is refused.
  const std::size_t close = head.find(']', 1);
  if (close == std::string::npos || close >= count) return std::nullopt;
  return close - 1;
}

// The SHA-1 of the ranges, streamed.
std::optional<std::string> RangesSha1(const FileHandle& file, const SignedRanges& ranges) {
  FileRangeBio source(file, ranges);
  const DigestContext context(OpenSsl::Crypto().EVP_MD_CTX_new());
  if (!source.Get() || !context ||
      OpenSsl::Crypto().EVP_DigestInit_ex(context.get(), OpenSsl::Crypto().EVP_sha1(), nullptr) != 1)
    return std::nullopt;
  std::string piece(kSignedPieceSize, '\0');
  for (;;) {
    // A result of 0 or less ends the loop at the end of the data and on a read error alike. The
    // ReadAll check after the loop decides whether the digest may be used.
    const int count = OpenSsl::Crypto().BIO_read(source.Get(), piece.data(), static_cast<int>(piece.size()));
    if (count <= 0) break;
    if (OpenSsl::Crypto().EVP_DigestUpdate(context.get(), piece.data(), static_cast<std::size_t>(count)) != 1)
      return std::nullopt;
  }
  if (!source.ReadAll()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (OpenSsl::Crypto().EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

// The trial signs empty input. Since the signature is detached, the content enters it only as a
// digest of fixed length, so the trial is about as long as the real signature. A trial of 2500
// bytes gives 2564; one of 1500 gives 2048, and so does a failed trial, whose length is 0. Each
// call performs a real private key operation.
std::size_t SignatureToolkit::ContentsBytesFor(const std::shared_ptr<SignatureCertificate>& record) const {
  if (!record) return kContentsBytes;
  const Bio empty(OpenSsl::Crypto().BIO_new_mem_buf("", 0));
  const std::string trial = SignData(*record, empty.get());
  return std::max(kContentsBytes, trial.size() + kContentsSlack);
}

// The order of steps matters: the placeholders are checked before anything is written, the
// ByteRange numbers go in before signing because they lie inside the signed bytes, and the digits
// come last because they lie in the gap that is not signed.
bool SignatureToolkit::Sign(FileHandle& file, const std::shared_ptr<SignatureCertificate>& record,
                            const Placeholders& placeholders, std::string& contents,
                            std::vector<std::int64_t>& byteRange) const {
  if (!record || !record->GetCertificate() || !record->GetPrivateKey() || placeholders.contentsBytes == 0) return false;
  const std::uint64_t size = file.GetSize();
  const std::uint64_t start = placeholders.contentsPosition;
  // Two hexadecimal digits for each byte plus the "<" and ">": 2048 bytes take 4098 characters.
  const std::uint64_t width = 2 * static_cast<std::uint64_t>(placeholders.contentsBytes) + 2;
  // Compared by subtraction, after `start` is known to be within the file, so that neither side
  // can wrap around.
  if (start > size || width > size - start) return false;
  std::string first(1, '\0');
  std::string last(1, '\0');
  if (!ReadAt(file, start, first) || first != "<" || !ReadAt(file, start + width - 1, last) || last != ">")
    return false;
  const std::optional<std::size_t> textWidth = ByteRangeWidth(file, placeholders.byteRangePosition);
  if (!textWidth) return false;

  SignedRanges ranges;
  // The gap covers the whole Contents string with its angle brackets. In a file of 20000 bytes
  // with the string at 6000 and 2048 Contents bytes, the second range starts at 10098 and is 9902
  // long, and the text becomes "0 6000 10098 9902".
  ranges.firstLength = start;
  ranges.secondStart = start + width;
  ranges.secondLength = size - ranges.secondStart;
  std::string text = "0 " + std::to_string(ranges.firstLength) + " " + std::to_string(ranges.secondStart) + " " +
                     std::to_string(ranges.secondLength);
  // A longer text would run over the "]" and what follows it. A shorter one is filled with spaces,
  // so that no placeholder characters remain and no position in the file shifts.
  if (text.size() > *textWidth) return false;
  text.resize(*textWidth, ' ');
  if (!WriteAt(file, placeholders.byteRangePosition + 1, text)) return false;

  FileRangeBio signedBytes(file, ranges);
  const std::string signature = SignData(*record, signedBytes.Get());
  // ReadAll is asked as well because a signature made after an incomplete read would cover fewer
  // bytes than the ByteRange claims.
  if (signature.empty() || !signedBytes.ReadAll() || signature.size() > placeholders.contentsBytes) return false;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits;
  digits.reserve(2 * signature.size());
  // The unsigned type keeps the shift from giving a negative index for bytes of 0x80 and above;
  // 0xA3 becomes "a3".
  for (const unsigned char byte : signature) {
    digits += kDigits[byte >> 4];
    digits += kDigits[byte & 0xF];
  }
  // Digits of the placeholder beyond the signature stay as they are: a signature of 1500 bytes
  // replaces the first 3000 of 4096 digits.
  if (!WriteAt(file, start + 1, digits)) return false;

  // The results are set only after the last write, so a failed call leaves both untouched. The
  // zeros bring `contents` to the full length of the string in the file.
  contents = signature;
  contents.resize(placeholders.contentsBytes, '\0');
  byteRange = {0, static_cast<std::int64_t>(ranges.firstLength), static_cast<std::int64_t>(ranges.secondStart),
               static_cast<std::int64_t>(ranges.secondLength)};
  return true;
}

bool SignatureToolkit::VerifyDetached(std::string_view contents, const FileHandle& file,
                                      const SignedRanges& ranges) const {
  const Cms cms = Decode(contents);
  const Store store(OpenSsl::Crypto().X509_STORE_new());
  if (!cms || !store) return false;
  // The store stays empty: with CMS_NO_SIGNER_CERT_VERIFY no chain is built, and only the
  // signature and digest are checked.
  constexpr unsigned kFlags = CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY;
  if (OpenSsl::Crypto().CMS_is_detached(cms.get()) == 1) {
    FileRangeBio signedBytes(file, ranges);
    const bool verified = signedBytes.Get() && OpenSsl::Crypto().CMS_verify(cms.get(), nullptr, store.get(),
                                                                            signedBytes.Get(), nullptr, kFlags) == 1;
    OpenSsl::ClearErrors();
    return verified && signedBytes.ReadAll();
  }
  // The content a SHA-1 signature carries is the digest of the ranges.
  const Bio content(OpenSsl::Crypto().BIO_new(OpenSsl::Crypto().BIO_s_mem()));
  // CMS_verify proves only that the carried content is signed, and copies it to `content`. It says
  // nothing about the file until that content is compared with the ranges' digest below.
  const bool verified =
      content && OpenSsl::Crypto().CMS_verify(cms.get(), nullptr, store.get(), nullptr, content.get(), kFlags) == 1;
  OpenSsl::ClearErrors();
  if (!verified) return false;
  char* data = nullptr;
  // Gives the length and points `data` into the memory of `content`, which keeps ownership. The
  // comparison needs equal lengths too, so content with anything besides the 20 digest bytes
  // fails.
  const long length = OpenSsl::Crypto().BIO_ctrl(content.get(), BIO_CTRL_INFO, 0, &data);
  const std::optional<std::string> digest = RangesSha1(file, ranges);
  return digest && length >= 0 && std::string_view(data, static_cast<std::size_t>(length)) == *digest;
}

bool SignatureToolkit::VerifyRsaSha1(std::string_view contents, const std::shared_ptr<SignatureCertificate>& signer,
                                     const FileHandle& file, const SignedRanges& ranges) const {
  // The key is borrowed from the certificate, so it must not be freed here and is valid only while
  // `signer` holds that certificate.
  EVP_PKEY* key =
      signer && signer->GetCertificate() ? OpenSsl::Crypto().X509_get0_pubkey(signer->GetCertificate()) : nullptr;
  if (!key || OpenSsl::Crypto().EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    OpenSsl::ClearErrors();
    return false;
  }
  const std::optional<std::string> digest = RangesSha1(file, ranges);
  if (!digest) return false;
  // EVP_PKEY_verify takes the finished digest, not the data, so one pass over the file serves both
  // attempts. Each attempt gets a fresh context, and its errors are cleared because a first
  // failure is normal.
  const auto verifies = [key, &digest](std::string_view signature) {
    const VerifyContext context(OpenSsl::Crypto().EVP_PKEY_CTX_new(key, nullptr));
    const bool verified =
        context && OpenSsl::Crypto().EVP_PKEY_verify_init(context.get()) == 1 &&
        OpenSsl::Crypto().EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
        OpenSsl::Crypto().EVP_PKEY_CTX_set_signature_md(context.get(), OpenSsl::Crypto().EVP_sha1()) == 1 &&
        OpenSsl::Crypto().EVP_PKEY_verify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                          signature.size(), reinterpret_cast<const unsigned char*>(digest->data()),
                                          digest->size()) == 1;
    OpenSsl::ClearErrors();
    return verified;
  };
  const auto* cursor = reinterpret_cast<const unsigned char*>(contents.data());
  const OctetString wrapped(
      OpenSsl::Crypto().d2i_ASN1_OCTET_STRING(nullptr, &cursor, static_cast<long>(contents.size())));
  // Failing to decode is expected for a bare signature, so the error is dropped and the second
  // form is tried.
  OpenSsl::ClearErrors();
  if (wrapped &&
      verifies(std::string_view(reinterpret_cast<const char*>(OpenSsl::Crypto().ASN1_STRING_get0_data(wrapped.get())),
                                static_cast<std::size_t>(OpenSsl::Crypto().ASN1_STRING_length(wrapped.get())))))
    return true;
  // A bare signature is as long as the key's modulus (and may begin like an OCTET STRING).
  const auto length = static_cast<std::size_t>(OpenSsl::Crypto().EVP_PKEY_get_size(key));
  // With a 2048-bit key the length is 256: of 2048 bytes the first 256 are the signature and the
  // other 1792 must be zero. The size is tested first, so the substring always has the full
  // length.
  if (contents.size() < length || contents.find_first_not_of('\0', length) != std::string_view::npos) return false;
  return verifies(contents.substr(0, length));
}

std::shared_ptr<SignatureCertificate> SignatureToolkit::CertificateFromDer(std::string_view der) const {
  const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
  X509Handle certificate(OpenSsl::Crypto().d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
  if (!certificate) {
    OpenSsl::ClearErrors();
    return nullptr;
  }
  // The empty key handle makes this a record for checking and display; Sign needs a private key.
  auto record = std::make_shared<SignatureCertificate>(std::move(certificate), PrivateKeyHandle());
  ReadSubject(record);
  return record;
}

std::shared_ptr<SignatureCertificate> SignatureToolkit::GetSignerCertificate(std::string_view contents) const {
  const Cms cms = Decode(contents);
  if (!cms) return nullptr;
  // Finds each signer's certificate among the ones the signature carries.
  OpenSsl::Crypto().CMS_set1_signers_certs(cms.get(), nullptr, 0);
  OpenSsl::ClearErrors();
  // The list and its entries belong to `cms` and are not freed here.
  STACK_OF(CMS_SignerInfo)* signers = OpenSsl::Crypto().CMS_get0_SignerInfos(cms.get());
  if (!signers || OpenSsl::Crypto().OPENSSL_sk_num(reinterpret_cast<const OPENSSL_STACK*>(signers)) < 1) return nullptr;
  // Only the first signer is looked at, even when the signature has several. The pointer stays
  // null when no certificate was matched to that signer.
  X509* signer = nullptr;
  OpenSsl::Crypto().CMS_SignerInfo_get0_algs(static_cast<CMS_SignerInfo*>(OpenSsl::Crypto().OPENSSL_sk_value(
                                                 reinterpret_cast<const OPENSSL_STACK*>(signers), 0)),
                                             nullptr, &signer, nullptr, nullptr);
  // The certificate belongs to `cms`, which is freed on return. The extra reference is the one the
  // new handle releases; without it the record would point to freed memory.
  if (!signer || OpenSsl::Crypto().X509_up_ref(signer) != 1) return nullptr;
  auto record = std::make_shared<SignatureCertificate>(X509Handle(signer), PrivateKeyHandle());
  ReadSubject(record);
  return record;
}

}  // namespace Core
