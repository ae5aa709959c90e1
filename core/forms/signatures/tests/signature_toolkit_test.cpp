// Generated identities, identity files (sealed keys, hostile headers and parts, keys of earlier
// versions in the clear), subjects, comparison and the program's certificate store.
#include "core/forms/signatures/signature_toolkit.h"

#include <gtest/gtest.h>
#include <openssl/asn1.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/protected_data.h"
#include "core/forms/signatures/openssl_handles.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace signature_toolkit_test {
namespace {

namespace fs = std::filesystem;
using Core::SignatureCertificate;
using Core::SignatureToolkit;

const SignatureToolkit& Toolkit() { return SignatureToolkit::Instance(); }

// Gives a record holding a name but neither certificate nor key, the state a refused request must
// leave behind and the comparison, write and store tests use as "no identity".
std::shared_ptr<SignatureCertificate> NewRecord(const std::wstring& name) {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(name);
  return record;
}

// EXPECT rather than ASSERT, since ASSERT can only stand in a function returning void. After a
// failed generation the caller therefore still gets a record, one without a certificate.
std::shared_ptr<SignatureCertificate> Generated(const std::wstring& name) {
  auto record = NewRecord(name);
  EXPECT_TRUE(Toolkit().CreateCertificate(record));
  return record;
}

// Seconds from the certificate's start to its end.
long long ValiditySeconds(const X509* certificate) {
  // ASN1_TIME_diff splits the span into whole days and the seconds left over, so both are needed
  // for the total.
  int days = 0;
  int seconds = 0;
  EXPECT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(certificate), X509_get0_notAfter(certificate)), 1);
  // The LL suffix matters: 36500 days are 3,153,600,000 seconds, more than a 32-bit int holds.
  return days * 86400LL + seconds;
}

// The subject's entries in order, as "short name=type:value".
std::string SubjectEntries(const X509* certificate) {
  const X509_NAME* subject = X509_get_subject_name(certificate);
  std::string text;
  for (int i = 0; i < X509_NAME_entry_count(subject); ++i) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(subject, i);
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(entry);
    if (!text.empty()) text += ", ";
    text += OBJ_nid2sn(OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry)));
    // The string type is part of the text, so the right letters stored under the wrong ASN.1 type
    // fail the comparison too.
    text += "=" + std::string(ASN1_tag2str(ASN1_STRING_type(data))) + ":";
    // Taken with its explicit length and without conversion: a UTF8STRING shows up as its raw
    // UTF-8 bytes, which is why the expected texts below spell é as \xc3\xa9.
    text += std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)), ASN1_STRING_length(data));
  }
  return text;
}

// Permission bits with setuid, setgid and sticky, without the file type. A failed stat gives
// 0xFFFF, which no masked mode can equal since 07777 is 0xFFF.
unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0xFFFFu;
}

TEST(SignatureToolkitTest, GeneratesStrongSha256CertificatesForTheDaysAsked) {
  const struct {
    // strongKey and days are what the record asks for; bits and seconds are what the certificate
    // must show. Strong key 0 gives 2048 bits and 1 gives 3072.
    const char* name;
    std::int32_t strongKey;
    std::int32_t days;
    int bits;
    long long seconds;
  } cases[] = {
      {"defaults", 0, 365, 2048, 365 * 86400LL},
      {"0 days count as 365", 0, 0, 2048, 365 * 86400LL},
      {"one day, strong key", 1, 1, 3072, 86400},
      {"the longest validity", 0, 36500, 2048, 36500 * 86400LL},
  };
  for (const auto& c : cases) {
    auto record = NewRecord(L"Signer");
    record->SetStrongKey(c.strongKey);
    record->SetValidityDays(c.days);
    // ASSERT, because the checks below read the certificate and key, which a refused request does
    // not set.
    ASSERT_TRUE(Toolkit().CreateCertificate(record)) << c.name;
    X509* certificate = record->GetCertificate();
    EXPECT_EQ(EVP_PKEY_get_bits(record->GetPrivateKey()), c.bits) << c.name;
    EXPECT_EQ(EVP_PKEY_get_base_id(record->GetPrivateKey()), EVP_PKEY_RSA) << c.name;
    EXPECT_EQ(X509_get_signature_nid(certificate), NID_sha256WithRSAEncryption) << c.name;
    EXPECT_EQ(X509_get_version(certificate), X509_VERSION_3) << c.name;
    // Exact to the second, so both ends of the validity have to be reckoned from the same instant;
    // reading the clock twice could make them differ by one.
    EXPECT_EQ(ValiditySeconds(certificate), c.seconds) << c.name;
    EXPECT_EQ(X509_check_private_key(certificate, record->GetPrivateKey()), 1) << c.name;
    // Self-signed.
    EXPECT_EQ(X509_NAME_cmp(X509_get_subject_name(certificate), X509_get_issuer_name(certificate)), 0) << c.name;
    // Equal subject and issuer names alone prove nothing about the signature; this checks it
    // against the certificate's own key, whose EVP_PKEY holds the public half as well.
    EXPECT_EQ(X509_verify(certificate, record->GetPrivateKey()), 1) << c.name;
    EXPECT_EQ(record->GetValidityDays(), c.days) << c.name;  // the record keeps what was asked
  }
}

TEST(SignatureToolkitTest, SerialsArePositiveRandomAndAt128Bits) {
  const auto first = Generated(L"One");
  const auto second = Generated(L"Two");
  for (const auto& record : {first, second}) {
    // With nullptr as its second argument ASN1_INTEGER_to_BN allocates a new number, which the
    // handle owns and frees. The serial itself still belongs to the certificate.
    const Core::OpenSsl::BigNumber serial(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(record->GetCertificate()), nullptr));
    ASSERT_TRUE(serial);
    EXPECT_FALSE(BN_is_negative(serial.get()));
    EXPECT_FALSE(BN_is_zero(serial.get()));
    // An upper bound, not an equality: a random number with leading zero bits counts as shorter.
    EXPECT_LE(BN_num_bits(serial.get()), 128);
  }
  EXPECT_NE(ASN1_INTEGER_cmp(X509_get0_serialNumber(first->GetCertificate()),
                             X509_get0_serialNumber(second->GetCertificate())),
            0);
}

TEST(SignatureToolkitTest, SubjectHoldsOnlyNonEmptyTextsInTheirStringTypes) {
  // The entries text fixes the order as well: CN, emailAddress, O, OU, C. An empty text has to
  // leave no entry at all, so "name only" yields a single one.
  const struct {
    const char* name;
    std::wstring commonName, email, organization, unit, country;
    std::string entries;
  } cases[] = {
      {"name only", L"Ann Signer", L"", L"", L"", L"", "CN=UTF8STRING:Ann Signer"},
      {"every text", L"Ann", L"ann@example.org", L"Org", L"Unit", L"DE",
       "CN=UTF8STRING:Ann, emailAddress=IA5STRING:ann@example.org, O=UTF8STRING:Org, OU=UTF8STRING:Unit, "
       "C=PRINTABLESTRING:DE"},
      {"letters above 127", L"Ж\u00e9 \u540d", L"", L"\u00d6rg", L"", L"",
       "CN=UTF8STRING:\xd0\x96\xc3\xa9 \xe5\x90\x8d, O=UTF8STRING:\xc3\x96rg"},
  };
  for (const auto& c : cases) {
    auto record = NewRecord(c.commonName);
    record->SetEmail(c.email);
    record->SetOrganization(c.organization);
    record->SetOrganizationalUnit(c.unit);
    record->SetCountry(c.country);
    ASSERT_TRUE(Toolkit().CreateCertificate(record)) << c.name;
    EXPECT_EQ(SubjectEntries(record->GetCertificate()), c.entries) << c.name;

    // Read back into a record of the existing identity.
    auto read = std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(record->GetCertificate())), nullptr);
    // The record was built from a duplicate of the certificate with no key, and its texts start
    // unset, so what is compared below can only come from the subject. Texts the subject lacks
    // must read back as empty.
    Toolkit().ReadSubject(read);
    EXPECT_EQ(read->GetName(), c.commonName) << c.name;
    EXPECT_EQ(read->GetEmail(), c.email) << c.name;
    EXPECT_EQ(read->GetOrganization(), c.organization) << c.name;
    EXPECT_EQ(read->GetOrganizationalUnit(), c.unit) << c.name;
    EXPECT_EQ(read->GetCountry(), c.country) << c.name;
  }
}

// Bounds from both sides: 36501 days are refused here, while 36500 pass in the test of generated
// certificates. A country must be two letters, so "D", "DEU" and "D1" all fail.
TEST(SignatureToolkitTest, RefusedRequestsLeaveTheRecordUnchanged) {
  const struct {
    const char* name;
    std::wstring email, country;
    std::int32_t days;
    // Rows that leave out the last value get this name, so each fails for its own reason and not
    // for want of a subject. Only the last row overrides it with an empty one.
    std::wstring commonName = L"Signer";
  } cases[] = {
      {"negative days", L"", L"", -1},
      {"days past 100 years", L"", L"", 36501},
      {"e-mail address with a letter above 127", L"j\u00f6rg@example.org", L"", 365},
      {"country of three letters", L"", L"DEU", 365},
      {"country of one letter", L"", L"D", 365},
      {"country with a digit", L"", L"D1", 365},
      {"nothing to name the subject", L"", L"", 365, L""},
  };
  for (const auto& c : cases) {
    auto record = NewRecord(c.commonName);
    record->SetEmail(c.email);
    record->SetCountry(c.country);
    record->SetValidityDays(c.days);
    EXPECT_FALSE(Toolkit().CreateCertificate(record)) << c.name;
    // Refusal must not leave a key without a certificate or the reverse.
    EXPECT_TRUE(record->IsEmpty()) << c.name;
  }
  EXPECT_FALSE(Toolkit().CreateCertificate(nullptr));
}

// The key plays no part in the comparison: the copy has none and still matches. A record without a
// certificate matches nothing, not even itself.
TEST(SignatureToolkitTest, SameCertificateNeedsTwoEqualCertificates) {
  const auto first = Generated(L"Same");
  const auto copy =
      std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(first->GetCertificate())), nullptr);
  const auto other = Generated(L"Same");
  const auto empty = NewRecord(L"Same");
  EXPECT_TRUE(Toolkit().SameCertificate(first, copy));
  EXPECT_FALSE(Toolkit().SameCertificate(first, other));  // same name, another certificate
  EXPECT_FALSE(Toolkit().SameCertificate(empty, empty));
  EXPECT_FALSE(Toolkit().SameCertificate(first, empty));
  EXPECT_FALSE(Toolkit().SameCertificate(first, nullptr));
}

// Writes one fresh identity per test and keeps the file's bytes and the certificate's DER, so that
// tests can cut the file into header, certificate and key part and put it together again with one
// part altered.
class IdentityFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = Generated(L"File Signer");
    // A fatal failure in SetUp keeps the test body from running, so tests may rely on the file and
    // its bytes being there.
    ASSERT_TRUE(Toolkit().WriteCertificateFile(record_, file_));
    bytes_ = KeloTest::ReadFile(file_);
    certificate_ = *Core::OpenSsl::CertificateDer(record_->GetCertificate());
  }

  // Writes to a second file, replaced on each call, so the fixture's own file stays as SetUp wrote
  // it. The result is null when the bytes are refused.
  std::shared_ptr<SignatureCertificate> ReadBytes(const std::string& bytes, bool* keyInClear = nullptr) {
    KeloTest::WriteFile(folder_ / "other.certificate", bytes);
    return Toolkit().ReadCertificateFile(folder_ / "other.certificate", keyInClear);
  }
  // The certificate's length in decimal digits, left-aligned and filled with spaces to the fixed
  // header size: 812 becomes "812" and then only spaces.
  std::string Header(std::size_t length) const {
    std::string header = std::to_string(length);
    header.resize(SignatureToolkit::kHeaderSize, ' ');
    return header;
  }
  // The key part has no length of its own; it is whatever follows the certificate, up to the end
  // of the file.
  std::string KeyPart() const { return bytes_.substr(SignatureToolkit::kHeaderSize + certificate_.size()); }

  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder folder_{"kelo-identity-file-"};
  // Must stay below folder_: members are initialised in the order of declaration, and this path is
  // built from the folder.
  fs::path file_ = folder_ / "identity.certificate";
  std::shared_ptr<SignatureCertificate> record_;
  std::string bytes_;
  std::string certificate_;
};

TEST_F(IdentityFileTest, HeaderCertificateAndSealedKey) {
  EXPECT_EQ(bytes_.substr(0, SignatureToolkit::kHeaderSize), Header(certificate_.size()));
  EXPECT_EQ(bytes_.substr(SignatureToolkit::kHeaderSize, certificate_.size()), certificate_);
  EXPECT_TRUE(Common::IsProtectedData(KeyPart()));
  // Readable and writable by the owner alone.
  EXPECT_EQ(ModeOf(file_), 0600u);

  // Starts as the opposite of the expected answer, so the check below fails if the reader never
  // sets it.
  bool keyInClear = true;
  const auto read = Toolkit().ReadCertificateFile(file_, &keyInClear);
  ASSERT_TRUE(read);
  EXPECT_FALSE(keyInClear);
  EXPECT_TRUE(Toolkit().SameCertificate(read, record_));
  EXPECT_EQ(EVP_PKEY_eq(read->GetPrivateKey(), record_->GetPrivateKey()), 1);
  EXPECT_EQ(read->GetName(), L"File Signer");
  EXPECT_EQ(read->GetPassword(), L"");
}

TEST_F(IdentityFileTest, KeyInTheClearOfEarlierFilesIsAccepted) {
  Core::SecretBytes key;
  ASSERT_TRUE(Core::OpenSsl::PrivateKeyDer(record_->GetPrivateKey(), key));
  bool keyInClear = false;
  // The same layout with the plain DER of the key in place of the sealed part. The reader accepts
  // both forms, and only the flag tells the caller which one it met.
  const auto read =
      ReadBytes(Header(certificate_.size()) + certificate_ + std::string(key.begin(), key.end()), &keyInClear);
  ASSERT_TRUE(read);
  EXPECT_TRUE(keyInClear);
  EXPECT_EQ(EVP_PKEY_eq(read->GetPrivateKey(), record_->GetPrivateKey()), 1);
}

TEST_F(IdentityFileTest, DamagedFilesGiveNoRecord) {
  const std::string header = Header(certificate_.size());
  std::string tamperedKey = KeyPart();
  // Flips a single bit in the middle, so the length and the header stay right and only the content
  // can give the change away.
  tamperedKey[tamperedKey.size() / 2] ^= 0x01;
  std::string tamperedCertificate = certificate_;
  tamperedCertificate[certificate_.size() / 2] ^= 0x01;
  // The same sealed key under another certificate: the seal names the certificate it belongs to.
  const auto other = Generated(L"Other");
  const std::string otherCertificate = *Core::OpenSsl::CertificateDer(other->GetCertificate());

  // Each row breaks one thing and keeps the rest valid. "length past the end" claims the size of
  // the whole file, more than remains after the header; "length one short" cuts the certificate's
  // last byte off and puts it in front of the key part.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"shorter than the header", header.substr(0, 10)},
      {"header only", header},
      {"a header of 0", Header(0) + certificate_ + KeyPart()},
      {"no digits in the header", std::string(11, ' ') + certificate_ + KeyPart()},
      {"length past the end", Header(bytes_.size()) + certificate_ + KeyPart()},
      {"length one short", Header(certificate_.size() - 1) + certificate_ + KeyPart()},
      {"certificate changed", header + tamperedCertificate + KeyPart()},
      {"no key part", header + certificate_},
      {"sealed key changed", header + certificate_ + tamperedKey},
      {"sealed key cut short", header + certificate_ + KeyPart().substr(0, KeyPart().size() - 1)},
      {"key part neither sealed nor DER", header + certificate_ + "garbage"},
      {"DER that is no key", header + certificate_ + certificate_},
      {"sealed key under another certificate", Header(otherCertificate.size()) + otherCertificate + KeyPart()},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadBytes(c.bytes)) << c.name;
  // A missing file and a folder in place of a file are reported like damaged bytes, with a null
  // record and no exception.
  EXPECT_FALSE(Toolkit().ReadCertificateFile(folder_ / "missing.certificate"));
  EXPECT_FALSE(Toolkit().ReadCertificateFile(folder_.Path()));
}

TEST_F(IdentityFileTest, OnlyCompleteIdentitiesAreWritten) {
  // Has a certificate but no key, whereas the new record below has neither. Both are refused, and
  // no file may appear under the names asked for.
  const auto keyless =
      std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(record_->GetCertificate())), nullptr);
  EXPECT_FALSE(Toolkit().WriteCertificateFile(keyless, folder_ / "keyless.certificate"));
  EXPECT_FALSE(Toolkit().WriteCertificateFile(NewRecord(L"New"), folder_ / "new.certificate"));
  EXPECT_FALSE(fs::exists(folder_ / "keyless.certificate"));
  EXPECT_FALSE(fs::exists(folder_ / "new.certificate"));
  // A failed write leaves the file that was there.
  EXPECT_FALSE(Toolkit().WriteCertificateFile(keyless, file_));
  EXPECT_EQ(KeloTest::ReadFile(file_), bytes_);
}

TEST(SignatureToolkitTest, StoreKnowsExactlyTheCertificatesAdded) {
  KeloTest::TempStoreHome home;
  const auto signer = Generated(L"Signer");
  // The same subject but its own key and serial, to show that the store goes by the certificate
  // and not by the name.
  const auto namesake = Generated(L"Signer");
  EXPECT_FALSE(Toolkit().IsInSystemStore(signer));
  ASSERT_TRUE(Toolkit().AddToSystemStore(signer));
  // Adding a certificate again succeeds and changes nothing; the count of one entry below depends
  // on it.
  ASSERT_TRUE(Toolkit().AddToSystemStore(signer));
  EXPECT_TRUE(Toolkit().IsInSystemStore(signer));
  // Another certificate with the same subject is not trusted.
  EXPECT_FALSE(Toolkit().IsInSystemStore(namesake));
  // Counts every entry in the store's folder, so a duplicate or a temporary file left behind would
  // show up here too.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.Folder() / "certificate-store"), fs::directory_iterator()), 1);
  EXPECT_FALSE(Toolkit().AddToSystemStore(NewRecord(L"New")));
  EXPECT_FALSE(Toolkit().IsInSystemStore(NewRecord(L"New")));
}

}  // namespace
}  // namespace signature_toolkit_test
