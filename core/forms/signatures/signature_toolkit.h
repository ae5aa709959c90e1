#pragma once
// The process-wide entry to all public-key work on signing identities: generating self-signed
// identities, reading and writing the files of the own identity store, reading subjects, PKCS#12
// import and export, and the program's own certificate store that tells known signers.
//
// Every operation reports failure by its result (false or an empty pointer), never by an
// exception, and shows nothing: the calling dialogs choose the message. Operations keep no state
// between calls; one record must not be worked on from two threads at once.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/signatures/signature_certificate.h"
#include "core/forms/signatures/signed_ranges.h"

namespace Core {

class FileHandle;

class SignatureToolkit {
 public:
  // Key sizes of generated identities: normal and with strongKey set.
  static constexpr int kKeyBits = 2048;
  static constexpr int kStrongKeyBits = 3072;
  // The longest validity a generated certificate may have, in days.
  static constexpr std::int32_t kMaxValidityDays = 36500;
  // Identity files larger than this are not read.
  static constexpr std::uintmax_t kMaxIdentityFileSize = 1 << 20;
  // PKCS#12 files larger than this are not read.
  static constexpr std::uintmax_t kMaxPkcs12FileSize = 16 << 20;
  // Bytes of an identity file's header: the certificate's length in decimal, padded with spaces.
  static constexpr std::size_t kHeaderSize = 11;

  // Why an import gave no record.
  enum class ImportError {
    None,
    Unreadable,  // missing, empty, too large or cannot be read
    Damaged,  // not a PKCS#12 structure, or its contents do not decode
    WrongPassword,  // the password does not open it
    NoIdentity,  // it opens but holds no certificate with its key
  };

  // Bytes a signature's Contents placeholder holds unless the identity's signatures need more.
  static constexpr std::size_t kContentsBytes = 2048;
  // Room kept above a trial signature's length for the parts that vary (the time, the encoding).
  static constexpr std::size_t kContentsSlack = 64;

  // Where signing fills a written file: the placeholders' positions and the Contents bytes.
  struct Placeholders {
    std::uint64_t contentsPosition = 0;  // the "<" of the Contents string
    std::size_t contentsBytes = 0;  // bytes the string holds (twice as many digits)
    std::uint64_t byteRangePosition = 0;  // the "[" of the ByteRange array
  };

  static SignatureToolkit& Instance();

  SignatureToolkit(const SignatureToolkit&) = delete;
  SignatureToolkit& operator=(const SignatureToolkit&) = delete;

  // Generates an RSA key (kKeyBits, kStrongKeyBits with strongKey) and a self-signed X.509 v3
  // certificate from the record's texts: a random positive 128-bit serial, valid from now for the
  // record's validity days (0 counts as 365), signed with SHA-256. Subject texts are UTF8String
  // (emailAddress IA5String, countryName two letters as PrintableString), empty texts left out.
  // False, with the record unchanged, for days outside 0 to kMaxValidityDays, a non-ASCII e-mail
  // address, a country that is not two letters, no subject text at all, or any failure.
  bool CreateCertificate(const std::shared_ptr<SignatureCertificate>& record) const;

  // Writes the record as an identity file: the header, the certificate's DER and the private key
  // sealed for this user (Common::ProtectData); mode 0600, whole or not at all. False without a
  // certificate or key, or when sealing or writing fails.
  bool WriteCertificateFile(const std::shared_ptr<SignatureCertificate>& record,
                            const std::filesystem::path& path) const;
  // The identity in an identity file, or an empty pointer. A key part that is plain DER (files of
  // earlier versions) is accepted and reported through `keyInClear`, so that it is sealed when
  // the file is written next.
  std::shared_ptr<SignatureCertificate> ReadCertificateFile(const std::filesystem::path& path,
                                                            bool* keyInClear = nullptr) const;

  // Sets name, e-mail, organisation, unit and country from the first subject entry of each kind
  // (an absent one gives an empty text); nothing without a certificate.
  void ReadSubject(const std::shared_ptr<SignatureCertificate>& record) const;

  // True when both records hold certificates that compare equal.
  bool SameCertificate(const std::shared_ptr<SignatureCertificate>& first,
                       const std::shared_ptr<SignatureCertificate>& second) const;

  // The identity (key and its certificate; further certificates are dropped) in a PKCS#12 file
  // opened with `password` (as UTF-8); its password is set, so it is never written to the own
  // store. An empty pointer otherwise, with the reason in `why` when given.
  std::shared_ptr<SignatureCertificate> ImportPkcs12(const std::filesystem::path& path, const std::wstring& password,
                                                     ImportError* why = nullptr) const;
  // Writes the record's certificate and key as a PKCS#12 file at its export path, protected by
  // its password (as UTF-8) with its name as the friendly name, mode 0600. False without a
  // certificate, key, path or password (a key is never written unprotected).
  bool ExportPkcs12(const std::shared_ptr<SignatureCertificate>& record) const;
  // Writes the bytes as the file at `path`, mode 0600, whole or not at all; false for no bytes.
  bool WriteBytesToFile(std::string_view bytes, const std::filesystem::path& path) const;

  // Adds the record's certificate to the program's certificate store (replacing an equal copy).
  bool AddToSystemStore(const std::shared_ptr<SignatureCertificate>& record) const;
  // True when exactly the record's certificate (the same DER bytes) is in that store.
  bool IsInSystemStore(const std::shared_ptr<SignatureCertificate>& record) const;

  // PDF signatures: CMS SignedData over the two byte ranges around the Contents string.
  //
  // The bytes a Contents placeholder needs for the record's signatures: kContentsBytes, or a
  // trial signature's length plus kContentsSlack when that is more (large keys and certificates).
  std::size_t ContentsBytesFor(const std::shared_ptr<SignatureCertificate>& record) const;
  // Signs the written file in place: writes the ByteRange numbers over the array's placeholder
  // (which keeps its width), signs the bytes around the Contents string (detached, binary,
  // SHA-256, the signer's certificate included) and writes the signature's digits over the
  // placeholder's first digits. `contents` and `byteRange` receive the signature and the four
  // numbers. False when the record has no certificate and key, they do not match, the
  // placeholders are not where they are said to be, the signature does not fit or a write fails;
  // the file may then hold the ByteRange numbers, and the caller discards it.
  bool Sign(FileHandle& file, const std::shared_ptr<SignatureCertificate>& record, const Placeholders& placeholders,
            std::string& contents, std::vector<std::int64_t>& byteRange) const;
  // Whether the signature verifies over the ranges of the file, streamed in: a detached SignedData
  // must digest them; one that carries its content (adbe.pkcs7.sha1) must carry their SHA-1. The
  // signer's certificate must be in the signature; its chain is not checked (trust is
  // IsInSystemStore's).
  bool VerifyDetached(std::string_view contents, const FileHandle& file, const SignedRanges& ranges) const;
  // Whether an adbe.x509.rsa_sha1 signature verifies: `contents` is the signer's RSA signature
  // (PKCS#1 v1.5) of the ranges' SHA-1, inside a DER OCTET STRING or bare, the zeros after it
  // not read. The chain is not checked, as above.
  bool VerifyRsaSha1(std::string_view contents, const std::shared_ptr<SignatureCertificate>& signer,
                     const FileHandle& file, const SignedRanges& ranges) const;
  // A record of a DER certificate (no key, subject texts read); empty when it does not decode.
  std::shared_ptr<SignatureCertificate> CertificateFromDer(std::string_view der) const;
  // A record of the signer's certificate (no key, subject texts read); empty when the signature
  // does not decode or names no signer whose certificate it carries.
  std::shared_ptr<SignatureCertificate> GetSignerCertificate(std::string_view contents) const;

 private:
  SignatureToolkit();
};

}  // namespace Core
