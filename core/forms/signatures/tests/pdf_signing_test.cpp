// PDF signatures made and checked by the toolkit on small files with placeholders: the signature
// written in place, the ByteRange numbers, refusals that leave nothing signed, hostile ByteRanges
// and the placeholder size a large key needs.
#include <gtest/gtest.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/forms/signatures/signed_ranges.h"
#include "core/objects/base/file_handle.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace pdf_signing_test {
namespace {

using Core::FileHandle;
using Core::SignatureCertificate;
using Core::SignatureToolkit;
using Core::SignedRanges;

const SignatureToolkit& Toolkit() { return SignatureToolkit::Instance(); }

// CreateCertificate fills the record it is given, so the same record serves afterwards as the
// signer and as the source of certificate and key.
std::shared_ptr<SignatureCertificate> Generated(const std::wstring& name) {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(name);
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns a record.
  EXPECT_TRUE(Toolkit().CreateCertificate(record));
  return record;
}

// A self-signed identity with an RSA key of `bits`.
std::shared_ptr<SignatureCertificate> WithKeyBits(unsigned bits) {
  Core::PrivateKeyHandle key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
  Core::X509Handle certificate(X509_new());
  X509* x509 = certificate.get();
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Large"), -1, -1, 0);
  // Issuer and subject are the same name, which together with signing by its own key makes the
  // certificate self-signed.
  X509_set_issuer_name(x509, name);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 7);
  X509_gmtime_adj(X509_getm_notBefore(x509), 0);
  // 86400 seconds, so the certificate is valid for one day from now.
  X509_gmtime_adj(X509_getm_notAfter(x509), 86400);
  X509_set_pubkey(x509, key.get());
  // Signing comes last because the signature covers the names, serial number, dates and public key
  // set above; a change after it would leave the signature wrong.
  EXPECT_GT(X509_sign(x509, key.get(), EVP_sha256()), 0);
  return std::make_shared<SignatureCertificate>(std::move(certificate), std::move(key));
}

// A file with a ByteRange placeholder of 128 zeros and a Contents placeholder of `contentsBytes`
// zero bytes, padded with other bytes to `size`.
struct Placeholdered {
  std::string bytes;
  SignatureToolkit::Placeholders at;
};

// The positions are taken while the text grows: byteRangePosition is the offset of "[" and
// contentsPosition the offset of "<". A text that already reaches `size` gets no padding, so a
// large placeholder may give a longer file.
Placeholdered MakeFile(std::size_t contentsBytes, std::size_t size = 30000) {
  Placeholdered file;
  file.bytes = "%PDF-1.7\n1 0 obj\n<< /Type /Sig /ByteRange ";
  file.at.byteRangePosition = file.bytes.size();
  // "[0", 127 times " 0" and "]" make 2 + 254 + 1 = 257 bytes, the width the signed ByteRange must
  // fill again.
  file.bytes += "[0";
  for (int i = 1; i < 128; ++i) file.bytes += " 0";
  file.bytes += "] /Contents ";
  file.at.contentsPosition = file.bytes.size();
  file.at.contentsBytes = contentsBytes;
  file.bytes += "<" + std::string(2 * contentsBytes, '0') + "> >>\nendobj\n";
  for (std::size_t i = 0; file.bytes.size() < size; ++i) file.bytes += static_cast<char>('a' + i % 26);
  return file;
}

// The folder is declared before the handle, so members are destroyed in the order handle, then
// folder, and the file is closed while its folder still exists.
struct OpenFile {
  KeloTest::ScratchFolder folder;
  FileHandle handle;

  explicit OpenFile(const std::string& bytes) {
    KeloTest::WriteFile(folder / "signed.pdf", bytes);
    EXPECT_TRUE(handle.Open(folder / "signed.pdf", false));
  }
  // Flushes first, so that bytes the handle may still hold are in the file when ReadFile opens it
  // by its path.
  std::string Bytes() {
    handle.Flush();
    return KeloTest::ReadFile(folder / "signed.pdf");
  }
  // Overwrites one byte in place and leaves the file's length alone. The ASSERT ends only this
  // function, so the calling test goes on after a failed write.
  void Patch(std::uint64_t offset, char byte) {
    handle.Seek(static_cast<std::int64_t>(offset));
    ASSERT_TRUE(handle.WriteExact(&byte, 1));
  }
};

// False either because the ranges are refused or because the signature does not match them; the
// ranges are dereferenced only after they passed. A test that must tell the two apart calls Check
// itself as well.
bool Verifies(const std::string& contents, const std::vector<std::int64_t>& byteRange, const FileHandle& file) {
  const auto ranges = SignedRanges::Check(byteRange, contents, file);
  return ranges && Toolkit().VerifyDetached(contents, file, *ranges);
}

TEST(PdfSigningTest, SignsInPlaceOverEverythingButTheContentsString) {
  const auto record = Generated(L"Ann Signer");
  const Placeholdered made = MakeFile(SignatureToolkit::kContentsBytes);
  OpenFile file(made.bytes);
  std::string contents;
  std::vector<std::int64_t> byteRange;
  ASSERT_TRUE(Toolkit().Sign(file.handle, record, made.at, contents, byteRange));

  const std::int64_t p = static_cast<std::int64_t>(made.at.contentsPosition);
  // The gap starts at the "<" and is 2 * 2048 + 2 = 4098 bytes wide, so the second range starts at
  // p + 4098 and takes what is left of the 30000 bytes.
  EXPECT_EQ(byteRange, (std::vector<std::int64_t>{0, p, p + 4098, 30000 - (p + 4098)}));
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), made.bytes.size());
  std::string text = "0 " + std::to_string(p) + " " + std::to_string(p + 4098) + " " + std::to_string(30000 - p - 4098);
  // Padding with spaces to 255 characters, plus the brackets, fills the 257 bytes of the
  // placeholder, so nothing behind it moves.
  text.resize(255, ' ');
  EXPECT_EQ(bytes.substr(made.at.byteRangePosition, 257), "[" + text + "]");
  // Only the two placeholders changed; the digits past the signature stay zeros.
  const auto* start = reinterpret_cast<const unsigned char*>(contents.data());
  // The parser moves `end` past the one DER structure it reads, so end - start is the signature's
  // length without the zero padding. After a failed parse `end` has not moved, and the ASSERT_GT
  // below stops the test.
  const unsigned char* end = start;
  CMS_ContentInfo_free(d2i_CMS_ContentInfo(nullptr, &end, static_cast<long>(contents.size())));
  const std::size_t digits = 2 * static_cast<std::size_t>(end - start);
  ASSERT_GT(digits, 0u);
  EXPECT_EQ(bytes.substr(made.at.contentsPosition + 1 + digits, 4096 - digits), std::string(4096 - digits, '0'));
  EXPECT_EQ(bytes.substr(0, made.at.byteRangePosition), made.bytes.substr(0, made.at.byteRangePosition));
  // p + 4097 is the offset of ">", after "<" and 4096 digits, so this compares the closing bracket
  // too.
  EXPECT_EQ(bytes.substr(p + 4097), made.bytes.substr(p + 4097));
  // The contents come back with their padding, at the full placeholder size. Check needs that,
  // since it derives the width of the gap from this size.
  EXPECT_EQ(contents.size(), SignatureToolkit::kContentsBytes);

  EXPECT_TRUE(Verifies(contents, byteRange, file.handle));
  const auto signer = Toolkit().GetSignerCertificate(contents);
  ASSERT_TRUE(signer);
  EXPECT_EQ(signer->GetName(), L"Ann Signer");
  // A signature carries the signer's certificate but no private key, so the record read from it
  // can identify the signer but not sign.
  EXPECT_EQ(signer->GetPrivateKey(), nullptr);
  EXPECT_TRUE(Toolkit().SameCertificate(signer, record));

  // One changed byte anywhere in the signed ranges breaks it.
  for (const std::uint64_t offset : {std::uint64_t{0}, static_cast<std::uint64_t>(p - 1),
                                     static_cast<std::uint64_t>(p + 4098), std::uint64_t{29999}}) {
    // The offsets are the first and last byte of the first range and the first and last byte of
    // the second, where a range that is one byte off would show.
    SCOPED_TRACE(offset);
    const char original = bytes[offset];
    // Flipping the lowest bit gives a different byte whatever the original was. Putting it back
    // and verifying again shows that this byte alone caused the failure.
    file.Patch(offset, static_cast<char>(original ^ 1));
    EXPECT_FALSE(Verifies(contents, byteRange, file.handle));
    file.Patch(offset, original);
    EXPECT_TRUE(Verifies(contents, byteRange, file.handle));
  }
}

TEST(PdfSigningTest, RefusalsLeaveTheSignatureUnmade) {
  const auto record = Generated(L"Ann Signer");
  const auto other = Generated(L"Bob Other");
  auto mismatched = std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(record->GetCertificate())),
                                                           Core::PrivateKeyHandle());
  {
    EVP_PKEY* key = other->GetPrivateKey();
    // The new handle releases a reference when it goes, and `other` still holds the key. Without
    // the extra reference the key would be freed twice.
    EVP_PKEY_up_ref(key);
    mismatched->SetPrivateKey(Core::PrivateKeyHandle(key));
  }
  auto keyless = std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(record->GetCertificate())),
                                                        Core::PrivateKeyHandle());
  const Placeholdered normal = MakeFile(SignatureToolkit::kContentsBytes);
  // The moved positions point at the wrong character: one past "<" is a zero digit, and one before
  // "[" is a space. The third set claims 2 * 20000 + 2 = 40002 bytes in a file of 30000.
  SignatureToolkit::Placeholders wrongContents = normal.at;
  wrongContents.contentsPosition += 1;
  SignatureToolkit::Placeholders wrongByteRange = normal.at;
  wrongByteRange.byteRangePosition -= 1;
  SignatureToolkit::Placeholders pastTheEnd = normal.at;
  pastTheEnd.contentsBytes = 20000;
  // 64 bytes leave room for 128 digits, too few for a CMS structure that carries a certificate and
  // a signature.
  const Placeholdered tiny = MakeFile(64);

  struct Case {
    const char* what;
    std::shared_ptr<SignatureCertificate> record;
    std::string bytes;
    SignatureToolkit::Placeholders at;
  };
  const Case cases[] = {
      {"key of another certificate", mismatched, normal.bytes, normal.at},
      {"no key", keyless, normal.bytes, normal.at},
      {"no identity", nullptr, normal.bytes, normal.at},
      {"Contents not at its position", record, normal.bytes, wrongContents},
      {"ByteRange not at its position", record, normal.bytes, wrongByteRange},
      {"Contents past the end", record, normal.bytes, pastTheEnd},
      {"signature longer than the placeholder", record, tiny.bytes, tiny.at},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFile file(c.bytes);
    std::string contents;
    std::vector<std::int64_t> byteRange;
    EXPECT_FALSE(Toolkit().Sign(file.handle, c.record, c.at, contents, byteRange));
    EXPECT_TRUE(contents.empty());
    EXPECT_TRUE(byteRange.empty());
    // The Contents placeholder keeps its zeros.
    const std::size_t digits = std::min<std::size_t>(2 * c.at.contentsBytes, 4096);
    // The position is taken from `normal` because the wrongContents case names a different one; in
    // the tiny file the text before "<" is the same, so it fits there too. The cap of 4096 digits
    // is for the case that claims 20000 bytes, since the file holds only 4096; the tiny file has
    // 128.
    EXPECT_EQ(file.Bytes().substr(normal.at.contentsPosition + 1, digits), std::string(digits, '0'));
  }
}

TEST(PdfSigningTest, HostileByteRangesCoverNothing) {
  const auto record = Generated(L"Ann Signer");
  const Placeholdered made = MakeFile(SignatureToolkit::kContentsBytes);
  OpenFile file(made.bytes);
  std::string contents;
  std::vector<std::int64_t> signedRange;
  ASSERT_TRUE(Toolkit().Sign(file.handle, record, made.at, contents, signedRange));
  const std::int64_t p = signedRange[1];
  const std::int64_t q = signedRange[2];
  const std::int64_t rest = signedRange[3];
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

  struct Case {
    const char* what;
    std::vector<std::int64_t> byteRange;
    bool covers;
  };
  // The rows change few numbers at a time so that different checks are reached. In "gap one byte
  // past the Contents" the last length shrinks with the moved start, so the end still fits and the
  // width is wrong. "gap of the right width elsewhere" keeps both the width and the end, so only
  // reading the gap can refuse it. In "ranges crossing" the second start lies before the end of
  // the first range, which must be caught before the unsigned subtraction.
  const Case cases[] = {
      {"as signed", {0, p, q, rest}, true},
      {"three numbers", {0, p, q}, false},
      {"five numbers", {0, p, q, rest, 0}, false},
      {"first start not 0", {1, p - 1, q, rest}, false},
      {"gap one byte short of the Contents", {0, p + 1, q, rest}, false},
      {"gap one byte past the Contents", {0, p, q + 1, rest - 1}, false},
      {"gap of the right width elsewhere", {0, p - 10, q - 10, rest + 10}, false},
      {"second range past the end", {0, p, q, rest + 1}, false},
      {"second range far past the end", {0, p, q, kMax - q}, false},
      {"negative length", {0, p, q, -1}, false},
      {"negative start", {0, -p, q, rest}, false},
      {"sum overflowing", {0, p, kMax, kMax}, false},
      {"ranges crossing", {0, q, p, rest}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Check is tested by itself first: a row that wrongly passed it could still fail in
    // VerifyDetached, and the second line alone would hide that.
    EXPECT_EQ(SignedRanges::Check(c.byteRange, contents, file.handle).has_value(), c.covers);
    EXPECT_EQ(Verifies(contents, c.byteRange, file.handle), c.covers);
  }
}

// Here the signature carries the 20-byte SHA-1 digest of the ranges as its own content instead of
// being detached. The second half signs a wrong digest correctly, so it can be refused only by
// comparing the carried digest with the ranges.
TEST(PdfSigningTest, ShaOneSignaturesCarryTheDigestOfTheRanges) {
  const auto record = Generated(L"Ann Signer");
  const Placeholdered made = MakeFile(SignatureToolkit::kContentsBytes);
  OpenFile file(made.bytes);
  const std::int64_t p = static_cast<std::int64_t>(made.at.contentsPosition);
  // Sign is not called here, so the numbers are worked out by hand and passed to Check directly.
  // The ByteRange in the file keeps its zeros, and signedBytes, cut from the text in memory, stays
  // equal to the file outside the gap.
  const std::vector<std::int64_t> byteRange = {0, p, p + 4098, 30000 - p - 4098};
  const std::string signedBytes = made.bytes.substr(0, p) + made.bytes.substr(p + 4098);

  // A signature that carries `content`, written into the Contents placeholder.
  const auto signWith = [&](const std::string& content) {
    Core::OpenSsl::Deleter<BIO_free> freeBio;
    BIO* data = BIO_new_mem_buf(content.data(), static_cast<int>(content.size()));
    // Without CMS_DETACHED the content is stored inside the structure, which this form needs.
    // CMS_BINARY keeps OpenSSL from translating line endings, which could change digest bytes that
    // happen to look like one.
    CMS_ContentInfo* cms = CMS_sign(record->GetCertificate(), record->GetPrivateKey(), nullptr, data, CMS_BINARY);
    freeBio(data);
    unsigned char* der = nullptr;
    // With a null pointer passed in, OpenSSL allocates the buffer itself; it is copied into
    // `contents` and then released with OPENSSL_free.
    const int length = i2d_CMS_ContentInfo(cms, &der);
    CMS_ContentInfo_free(cms);
    std::string contents(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    for (const unsigned char byte : contents) digits += {kDigits[byte >> 4], kDigits[byte & 15]};
    // p is the "<", so the digits start one byte later.
    file.handle.Seek(p + 1);
    EXPECT_TRUE(file.handle.WriteExact(digits.data(), digits.size()));
    // Resized after the digits were written: the added zero bytes correspond to the zero digits
    // that the placeholder still holds behind the signature.
    contents.resize(SignatureToolkit::kContentsBytes, '\0');
    return contents;
  };
  unsigned char digest[20];
  SHA1(reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size(), digest);
  const std::string sha1(reinterpret_cast<const char*>(digest), 20);
  EXPECT_TRUE(Verifies(signWith(sha1), byteRange, file.handle));
  std::string wrong = sha1;
  // The changed digest is signed anew, so the signature over its content is valid and only the
  // content is wrong.
  wrong[0] ^= 1;
  EXPECT_FALSE(Verifies(signWith(wrong), byteRange, file.handle));
}

// A size that is too small makes Sign fail, as the 64-byte case above shows. The larger size is
// therefore not just compared with the default but used for a real signature with the same key.
TEST(PdfSigningTest, PlaceholderGrowsForLargeKeysOnly) {
  EXPECT_EQ(Toolkit().ContentsBytesFor(Generated(L"Ann Signer")), SignatureToolkit::kContentsBytes);
  const auto large = WithKeyBits(4096);
  const std::size_t bytes = Toolkit().ContentsBytesFor(large);
  EXPECT_GT(bytes, SignatureToolkit::kContentsBytes);
  // The larger placeholder takes the signature.
  const Placeholdered made = MakeFile(bytes);
  OpenFile file(made.bytes);
  std::string contents;
  std::vector<std::int64_t> byteRange;
  ASSERT_TRUE(Toolkit().Sign(file.handle, large, made.at, contents, byteRange));
  EXPECT_TRUE(Verifies(contents, byteRange, file.handle));
}

}  // namespace
}  // namespace pdf_signing_test
