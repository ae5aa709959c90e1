// Signature fields checked against other tools: a signature made by pdfsig (NSS database made
// here) read with its status, texts, revision and signed revision; a file changed after signing;
// signatures made by a save, checked by pdfsig, qpdf and openssl; a signing that fails.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "core/document/save/optimized_save_manager.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/pdfsig_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signature_field_oracle_test {
namespace {

namespace fs = std::filesystem;
using Core::SignatureCertificate;
using Core::SignatureFormField;
using Core::SignatureToolkit;
using KeloTest::RunTool;

using SignatureTest::MakePdfsigFixture;
const char* const kSample = SignatureTest::kSignedSample;

// A writable copy of the sample.
void CopySample(const fs::path& target) {
  fs::copy_file(KeloTest::SamplePath(kSample), target);
  // copy_file carries the source's mode over on POSIX systems, so the copy of a read-only sample
  // could not be saved in place without this.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
}

// Walks the field tree depth first, a parent before its kids, and keeps the first match. The
// pointer is borrowed from the form and must not outlive it; it is null when the form has no
// signature field.
SignatureFormField* FirstSignature(Core::AcroForm& form) {
  SignatureFormField* found = nullptr;
  // The lambda calls itself through the std::function it captures by reference, so it may run only
  // while `walk` exists, as it does here.
  std::function<void(Core::FormField&)> walk = [&](Core::FormField& field) {
    if (!found) found = dynamic_cast<SignatureFormField*>(&field);
    for (const auto& kid : field.GetKids()) walk(*kid);
  };
  for (const auto& field : form.GetFields()) walk(*field);
  return found;
}

// Bundles the results of one validation so that a test compares them in one step and a failure
// prints all four. The wide texts go through ToPath because a narrow stream does not take wide
// strings.
struct Texts {
  std::int32_t status;
  std::wstring verified;
  std::wstring changed;
  std::wstring trust;
  friend bool operator==(const Texts&, const Texts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Texts& t) {
    return out << t.status << " " << Platform::ToPath(t.verified) << " " << Platform::ToPath(t.changed) << " "
               << Platform::ToPath(t.trust);
  }
};

Texts TextsOf(const SignatureFormField& field) {
  return {field.GetStatus(), field.GetVerifiedText(), field.GetChangedText(), field.GetTrustText()};
}

std::pair<std::int32_t, std::int32_t> RevisionOf(const SignatureFormField& field) {
  // -1 is no revision number the tests expect, so a call that fails without writing its outputs
  // shows up in the comparison as well.
  std::int32_t revision = -1;
  std::int32_t count = -1;
  EXPECT_TRUE(field.GetRevision(revision, count));
  return {revision, count};
}

// An incremental update with no objects: a cross-reference section and trailer after the file.
std::string AppendEmptyUpdate(const std::string& bytes) {
  // The last trailer and the last startxref describe the newest state of the file, which is the
  // one the update has to continue. The input must have a classic trailer, not a cross-reference
  // stream alone.
  const std::size_t trailer = bytes.rfind("trailer");
  const std::size_t start = bytes.rfind("startxref");
  std::smatch size, root;
  const std::string tail = bytes.substr(trailer);
  std::regex_search(tail, size, std::regex("/Size (\\d+)"));
  std::regex_search(tail, root, std::regex("/Root (\\d+ \\d+ R)"));
  // The 9 skips the word "startxref"; stoll then passes over the line break and stops after the
  // digits.
  const std::string previous = std::to_string(std::stoll(bytes.substr(start + 9)));
  // The section lists object 0 alone, the head of the free list. Its entry needs the space before
  // the line break to reach the 20 bytes that a cross-reference entry must have.
  const std::string section = "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size " + size[1].str() + " /Root " +
                              root[1].str() + " /Prev " + previous + " >>\nstartxref\n";
  // The added line break comes before "xref", so in a file of 1000 bytes the new section starts at
  // 1001.
  return bytes + "\n" + section + std::to_string(bytes.size() + 1) + "\n%%EOF\n";
}

// The blocks share one store and run in order: the first adds the signer's certificate to it, and
// that is why the second sees "Trusted" for the updated file. The expected texts change if the
// blocks are reordered.
TEST(SignatureFieldOracleTest, PdfsigSignatureReadsAsItsBytesSay) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;  // no known signers
  KeloTest::ScratchFolder folder;
  const fs::path signedPdf = folder / "signed.pdf";
  // When the fixture cannot be made the test is skipped with the reason in `why`, so a machine
  // without the tools does not report a failure.
  if (std::string why; !MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const std::string asSigned = KeloTest::ReadFile(signedPdf);

  {
    auto document = FormTest::Open(signedPdf);
    ASSERT_TRUE(document);
    SignatureFormField* field = FirstSignature(FormTest::FormOf(*document));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetFullName(), L"Sig1");
    // Valid over the whole file, but the signer is not known yet; after the certificate is added
    // below, the same signature gives 2 and "Trusted".
    EXPECT_EQ(TextsOf(*field), (Texts{3, L"Yes", L"No", L"Unknown"}));
    EXPECT_EQ(field->GetReason(), L"Checked");
    ASSERT_TRUE(field->GetVerifiedSigner());
    EXPECT_EQ(field->GetVerifiedSigner()->name, L"Fixture Signer");
    EXPECT_EQ(RevisionOf(*field), std::make_pair(1, 1));
    // The signed data is the two ranges joined, so its size is the sum of their lengths and leaves
    // out the Contents string between them.
    EXPECT_EQ(field->GetSignedData().size(),
              static_cast<std::size_t>(field->GetByteRange()[1] + field->GetByteRange()[3]));
    // Known once its certificate is in the store.
    ASSERT_TRUE(SignatureToolkit::Instance().AddToSystemStore(field->GetCertificate()));
    // Runs the check again, now that the store holds the certificate; the file itself has not
    // changed.
    field->Validate();
    EXPECT_EQ(TextsOf(*field), (Texts{2, L"Yes", L"No", L"Trusted"}));
  }
  {
    // An update appended after signing.
    const fs::path updated = folder / "updated.pdf";
    KeloTest::WriteFile(updated, AppendEmptyUpdate(asSigned));
    auto document = FormTest::Open(updated);
    ASSERT_TRUE(document);
    SignatureFormField* field = FirstSignature(FormTest::FormOf(*document));
    ASSERT_TRUE(field);
    EXPECT_EQ(TextsOf(*field), (Texts{0, L"Yes", L"Yes", L"Trusted"}));
    // The signature covers the first of two revisions. Saving the signed revision must therefore
    // give back the file without the appended update, byte for byte.
    EXPECT_EQ(RevisionOf(*field), std::make_pair(1, 2));
    ASSERT_TRUE(field->SaveSignedRevision(folder / "revision.pdf"));
    EXPECT_EQ(KeloTest::ReadFile(folder / "revision.pdf"), asSigned);
  }
  {
    // One signed byte changed, in the binary comment of the header.
    std::string flipped = asSigned;
    // A byte in a comment has no part in the file's structure, and the length stays the same. The
    // document still opens, and the change shows in the digest alone.
    flipped[10] ^= 1;
    const fs::path changed = folder / "flipped.pdf";
    KeloTest::WriteFile(changed, flipped);
    auto document = FormTest::Open(changed);
    ASSERT_TRUE(document);
    SignatureFormField* field = FirstSignature(FormTest::FormOf(*document));
    ASSERT_TRUE(field);
    // For a signature that does not verify, the texts on later changes and on trust stay empty and
    // no signer is reported.
    EXPECT_EQ(TextsOf(*field), (Texts{4, L"No", L"", L""}));
    EXPECT_FALSE(field->GetVerifiedSigner());
  }
}

// The optimised-save switch on for a scope, as it was at its end.
class OptimizedSaves {
 public:
  // The earlier value is read in the initializer list, before the body turns the switch on. The
  // destructor restores it even when an ASSERT leaves the test early, so later tests in the
  // process are not affected.
  OptimizedSaves() : was_(Core::OptimizedSaveManager::Instance().Active) {
    Core::OptimizedSaveManager::Instance().Active = true;
  }
  ~OptimizedSaves() { Core::OptimizedSaveManager::Instance().Active = was_; }
  // A copy would write the old value back a second time, possibly while another scope still needs
  // the switch on.
  OptimizedSaves(const OptimizedSaves&) = delete;
  OptimizedSaves& operator=(const OptimizedSaves&) = delete;

 private:
  bool was_;
};

// The edit is saved over the signed file itself. The signature survives because the old bytes stay
// where they were and the change is written behind them.
TEST(SignatureFieldOracleTest, SavingAppendsAndKeepsTheSignature) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path signedPdf = folder / "signed.pdf";
  if (std::string why; !MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const std::string asSigned = KeloTest::ReadFile(signedPdf);
  auto document = FormTest::Open(signedPdf);
  ASSERT_TRUE(document);
  Core::AcroForm& form = FormTest::FormOf(*document);
  const auto text = form.FindField(L"txtHashStr");
  ASSERT_TRUE(text);
  text->SetValue(L"changed", nullptr);
  // Asked after the edit and before the save, as a warning to the user would be: an appending save
  // breaks nothing, so the list is empty.
  EXPECT_TRUE(form.SignaturesBrokenBySave().empty());

  ASSERT_TRUE(AnnotationTest::Save(*document, signedPdf));
  EXPECT_TRUE(KeloTest::QpdfCheck(signedPdf));
  // Compares the first asSigned.size() bytes only; whatever the save appended lies behind them.
  EXPECT_EQ(KeloTest::ReadFile(signedPdf).compare(0, asSigned.size(), asSigned), 0);
  EXPECT_EQ(FirstSignature(form)->GetStatus(), SignatureFormField::kValidFileGoesOn);
  EXPECT_EQ(RevisionOf(*FirstSignature(form)), std::make_pair(1, 2));
  // -nocert leaves out the check of the certificate itself, so the result speaks for the signature
  // alone and does not depend on which issuers the machine knows.
  const auto check = RunTool("pdfsig", {"-nocert", signedPdf.string()});
  EXPECT_NE(check.output.find("Signature is Valid."), std::string::npos) << check.output;
  // pdfsig has to report the signature as valid and also notice that the file continues behind the
  // signed ranges.
  EXPECT_NE(check.output.find("Not total document signed"), std::string::npos) << check.output;
  const auto fields = RunTool("pdftk", {signedPdf.string(), "dump_data_fields_utf8"});
  EXPECT_NE(fields.output.find("FieldValue: changed"), std::string::npos) << fields.output << fields.errors;
}

// Bytes before the header shift every offset an update would write: such a file is written anew
// (its signature no longer covers the bytes it names, so there is none left to keep).
TEST(SignatureFieldOracleTest, AFileWithBytesBeforeItsHeaderIsWrittenAnew) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path signedPdf = folder / "signed.pdf";
  if (std::string why; !MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  const fs::path shifted = folder / "shifted.pdf";
  // The five bytes of "junk\n" make the offsets stored in the file five too small, both those of
  // the cross-reference data and those of the ByteRange.
  KeloTest::WriteFile(shifted, "junk\n" + KeloTest::ReadFile(signedPdf));
  auto document = FormTest::Open(shifted);
  ASSERT_TRUE(document);
  Core::AcroForm& form = FormTest::FormOf(*document);
  const auto text = form.FindField(L"txtHashStr");
  ASSERT_TRUE(text);
  text->SetValue(L"changed", nullptr);

  ASSERT_TRUE(AnnotationTest::Save(*document, shifted));
  EXPECT_TRUE(KeloTest::QpdfCheck(shifted));
  // rfind with position 0 tests the start of the text only, so this holds when the new file begins
  // with its header and the junk is gone.
  EXPECT_EQ(KeloTest::ReadFile(shifted).rfind("%PDF-", 0), 0u);
  const auto fields = RunTool("pdftk", {shifted.string(), "dump_data_fields_utf8"});
  EXPECT_NE(fields.output.find("FieldValue: changed"), std::string::npos) << fields.output << fields.errors;
}

// An optimised save rewrites every object and cannot append: it names what it breaks.
TEST(SignatureFieldOracleTest, SavingBreaksTheSignaturesItNames) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path signedPdf = folder / "signed.pdf";
  if (std::string why; !MakePdfsigFixture(folder.Path(), signedPdf, why)) GTEST_SKIP() << why;
  // In place before the document is opened and until the test ends, so both the question which
  // signatures break and the save itself see the switch on.
  OptimizedSaves optimized;
  auto document = FormTest::Open(signedPdf);
  ASSERT_TRUE(document);
  Core::AcroForm& form = FormTest::FormOf(*document);
  const auto text = form.FindField(L"txtHashStr");
  ASSERT_TRUE(text);
  text->SetValue(L"changed", nullptr);
  // The warning names the field by its full name, and it has to come before the save, while the
  // signature is still valid.
  EXPECT_EQ(form.SignaturesBrokenBySave(), std::vector<std::wstring>{L"Sig1"});

  ASSERT_TRUE(AnnotationTest::Save(*document, signedPdf));
  EXPECT_TRUE(KeloTest::QpdfCheck(signedPdf));
  EXPECT_EQ(FirstSignature(form)->GetStatus(), SignatureFormField::kInvalid);
  // The signature is already invalid after the first save, so another save has nothing left to
  // break.
  EXPECT_TRUE(form.SignaturesBrokenBySave().empty());
}

// The signature dictionary's entry as qpdf reports it (a JSON string of the form "u:...").
std::string SignatureEntry(const fs::path& pdf, const std::string& key) {
  const auto report = RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  const KeloTest::Json json = KeloTest::Json::parse(report.output);
  // In this JSON format element 0 of the "qpdf" array holds data about the file and element 1 maps
  // object names to objects. Stream objects have "stream" in place of "value", which is why the
  // key is tested first.
  for (const auto& [name, object] : json["qpdf"][1].items()) {
    const auto& value = object.contains("value") ? object["value"] : KeloTest::Json();
    if (value.is_object() && value.value("/Type", "") == "/Sig" && value.contains(key))
      return value[key].get<std::string>();
  }
  return {};
}

// The local time zone set for a scope, and the one before it back at its end.
class LocalZone {
 public:
  // Setting TZ alone is not enough for the C library's time functions in general; tzset makes them
  // read the variable again.
  explicit LocalZone(const char* zone) : zone_(std::in_place, "TZ", zone) { tzset(); }
  ~LocalZone() {
    // The variable must be back before tzset runs. A plain member would be destroyed after this
    // body, too late for the call, so the optional is emptied by hand.
    zone_.reset();
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<KeloTest::ScopedEnv> zone_;
};

// Adds a signature field signed by "Kelo Tester" (a new identity unless `record` is given) to
// `pdf`, saves it in place and checks the result with pdfsig, qpdf and openssl.
void SignAndCheck(const fs::path& pdf, const fs::path& folder, std::shared_ptr<SignatureCertificate> record = {}) {
  if (!record) {
    record = std::make_shared<SignatureCertificate>();
    record->SetName(L"Kelo Tester");
    ASSERT_TRUE(SignatureToolkit::Instance().CreateCertificate(record));
  }
  {
    // The identity is picked in one zone and the save signs in another: M is the signing time.
    LocalZone picked("America/New_York");
    auto document = FormTest::Open(pdf);
    ASSERT_TRUE(document);
    Core::AcroForm& form = FormTest::FormOf(*document);
    auto field = std::dynamic_pointer_cast<SignatureFormField>(form.CreateSignatureField(nullptr));
    ASSERT_TRUE(field);
    field->SetCertificate(record);
    EXPECT_TRUE(form.HasPendingSignatures());
    // Declared after `picked`, so it is undone first: the zone goes back to New York and then to
    // what it was before the block.
    LocalZone signing("Asia/Kolkata");
    // Choosing the certificate only marks the field as pending. The save makes the signature,
    // because the ByteRange covers bytes that exist only once the file is laid out.
    ASSERT_TRUE(AnnotationTest::Save(*document, pdf));
    EXPECT_FALSE(form.HasPendingSignatures());
    EXPECT_EQ(TextsOf(*field), (Texts{3, L"Yes", L"No", L"Unknown"}));
  }

  const auto check = RunTool("pdfsig", {"-nocert", pdf.string()});
  EXPECT_NE(check.output.find("Signature is Valid."), std::string::npos) << check.output;
  // Nothing may follow the second range: for a field signed by this very save the signature must
  // reach the end of the file.
  EXPECT_NE(check.output.find("Total document signed"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("Common Name: Kelo Tester"), std::string::npos) << check.output;
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  const std::string time = SignatureEntry(pdf, "/M");
  // India is at +05:30 all year, so the expected suffix does not depend on the date the test runs.
  // New York would give -05 or -04, and UTC no such offset.
  EXPECT_TRUE(time.ends_with("+05'30'")) << time;

  // openssl verifies the Contents over the two ranges cut out of the file.
  const std::string bytes = KeloTest::ReadFile(pdf);
  std::smatch range;
  ASSERT_TRUE(
      std::regex_search(bytes, range, std::regex("/ByteRange\\s*\\[\\s*0\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*\\]")));
  const std::size_t p = std::stoul(range[1]);
  const std::size_t q = std::stoul(range[2]);
  const std::size_t rest = std::stoul(range[3]);
  // The second range has to end with the file's last byte, or the bytes behind it would not be
  // signed.
  EXPECT_EQ(q + rest, bytes.size());
  KeloTest::WriteFile(folder / "ranges.bin", bytes.substr(0, p) + bytes.substr(q, rest));
  std::string der;
  // q - 1 is the offset of ">", so the loop takes the pairs between the brackets. With p = 100 and
  // q = 108 it reads the pairs at 101, 103 and 105 and stops at 107. The zero padding is converted
  // too; the DER length tells openssl where the structure ends.
  for (std::size_t i = p + 1; i + 1 < q - 1; i += 2)
    der += static_cast<char>(std::stoi(bytes.substr(i, 2), nullptr, 16));
  KeloTest::WriteFile(folder / "signature.der", der);
  // -binary stops openssl from translating line endings in the ranges, which would change the
  // digest. -noverify skips the certificate chain, which a self-signed identity could not pass,
  // while the signature is still checked.
  const auto verify = RunTool("openssl", {"cms", "-verify", "-inform", "DER", "-binary", "-noverify", "-in",
                                          (folder / "signature.der").string(), "-content",
                                          (folder / "ranges.bin").string(), "-out", (folder / "out.bin").string()});
  EXPECT_TRUE(verify.Succeeded()) << verify;
}

// Signs two files of different origin, one from the samples and one made on the spot by a script.
// The sample comes first, so it is still checked where reportlab is not installed and the second
// block skips.
TEST(SignatureFieldOracleTest, NewSignatureIsValidForOtherTools) {
  KELO_REQUIRE_TOOL("pdfsig");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  {
    SCOPED_TRACE(kSample);
    KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
    CopySample(folder / "sample.pdf");
    SignAndCheck(folder / "sample.pdf", folder.Path());
  }
  {
    SCOPED_TRACE("reportlab fixture");
    const std::string script = KeloTest::SourcePath("core/forms/fields/tests/make_form_fixture.py").string();
    const auto made = Platform::RunProgram("/usr/bin/python3", {script, (folder / "reportlab.pdf").string()});
    if (made.error != Platform::Error::Success || made.exitStatus != 0) GTEST_SKIP() << "no reportlab: " << made.errors;
    SignAndCheck(folder / "reportlab.pdf", folder.Path());
  }
}

// An identity exported by openssl with the algorithms of its older versions (certificates under
// 40-bit RC2) imports, refuses a wrong password as such, and signs.
TEST(SignatureFieldOracleTest, ALegacyPkcs12IdentitySigns) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("openssl");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const std::string key = (folder / "key.pem").string();
  const std::string certificate = (folder / "certificate.pem").string();
  const fs::path identity = folder / "legacy.p12";
  // The common name has to be "Kelo Tester", since SignAndCheck looks for this name in the output
  // of pdfsig.
  ASSERT_TRUE(RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                                  "-days", "30", "-subj", "/CN=Kelo Tester"})
                  .Succeeded());
  const auto exported = RunTool("openssl", {"pkcs12", "-export", "-legacy", "-inkey", key, "-in", certificate, "-out",
                                            identity.string(), "-passout", "pass:secret"});
  ASSERT_TRUE(exported.Succeeded()) << exported;
  const auto info = RunTool("openssl", {"pkcs12", "-info", "-legacy", "-nokeys", "-noout", "-in", identity.string(),
                                        "-passin", "pass:secret"});
  // Makes sure that the file really uses the old algorithm; if openssl chose a newer one, the rest
  // would pass without testing anything old. Both output and errors are searched, because the tool
  // may print this information on either.
  ASSERT_NE((info.output + info.errors).find("RC2"), std::string::npos) << info;

  SignatureToolkit::ImportError why = SignatureToolkit::ImportError::None;
  // One letter more than the real password. The reason matters as well as the refusal: a wrong
  // password must be told apart from a file that cannot be read.
  EXPECT_FALSE(SignatureToolkit::Instance().ImportPkcs12(identity, L"secrets", &why));
  EXPECT_EQ(why, SignatureToolkit::ImportError::WrongPassword);
  const auto record = SignatureToolkit::Instance().ImportPkcs12(identity, L"secret", &why);
  ASSERT_TRUE(record);
  // `why` still held WrongPassword from the call before, so this shows that a successful import
  // resets it.
  EXPECT_EQ(why, SignatureToolkit::ImportError::None);
  EXPECT_EQ(record->GetName(), L"Kelo Tester");
  CopySample(folder / "sample.pdf");
  SignAndCheck(folder / "sample.pdf", folder.Path(), record);
}

std::string Hex(const std::string& bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string hex;
  // Bytes are taken as unsigned so that the shift gives an index from 0 to 15: 0xA3 becomes "A3",
  // whereas a negative char would index before the table.
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// A file signed the adbe.x509.rsa_sha1 way by openssl: the signer's certificate in Cert, the RSA
// signature of the ranges' SHA-1 in Contents (inside an OCTET STRING, or bare). `flip` turns one
// byte: 0 none, 1 inside the signed ranges, 2 of the signature.
std::string RsaSha1SignedFile(const fs::path& folder, bool wrapped, int flip) {
  const std::string key = (folder / "key.pem").string();
  const std::string certificate = (folder / "certificate.der").string();
  // Cases that share a folder share one key and certificate, so the slow key generation runs once.
  if (!fs::exists(key)) {
    EXPECT_TRUE(RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-outform", "DER",
                                    "-out", certificate, "-days", "30", "-subj", "/CN=Old Signer"})
                    .Succeeded());
  }
  // Room for 300 bytes: the signature takes 256, or 260 with the OCTET STRING header, and the
  // digits left over stay zeros.
  const std::string placeholder(2 * 300, '0');
  const std::string range = "[0 0000000000 0000000000 0000000000]";
  std::string bytes =
      FormTest::FormFile("/Fields [5 0 R] /SigFlags 3", "5 0 R",
                         {{5, FormTest::Widget("/FT /Sig /T (old) /V 6 0 R")},
                          {6, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.x509.rsa_sha1 /Cert <" +
                                  Hex(KeloTest::ReadFile(certificate)) + "> /M (D:20240101120000Z) /ByteRange " +
                                  range + " /Contents <" + placeholder + "> >>"}});
  // "/Contents " is 10 characters long, so p is the offset of "<"; q is then the byte after ">",
  // 600 + 2 further on.
  const std::size_t p = bytes.find("/Contents <") + 10;
  const std::size_t q = p + placeholder.size() + 2;
  char numbers[64];
  // Left-aligned numbers padded to 10 characters give the same 36 characters as the text they
  // replace, so p and q stay right after the replacement.
  std::snprintf(numbers, sizeof numbers, "[0 %-10zu %-10zu %-10zu]", p, q, bytes.size() - q);
  // The numbers lie inside the first range and must be in place before the ranges are cut out and
  // signed.
  bytes.replace(bytes.find(range), range.size(), numbers);
  const std::string ranges = bytes.substr(0, p) + bytes.substr(q);
  KeloTest::WriteFile(folder / "ranges.bin", ranges);
  const auto signedBy = RunTool("openssl", {"dgst", "-sha1", "-sign", key, "-out", (folder / "signature.bin").string(),
                                            (folder / "ranges.bin").string()});
  EXPECT_TRUE(signedBy.Succeeded()) << signedBy;
  std::string signature = KeloTest::ReadFile(folder / "signature.bin");
  // 2048 bits are 256 bytes; the length bytes of the OCTET STRING header below rely on this size.
  EXPECT_EQ(signature.size(), 256u);
  // The signature recovers to a DigestInfo of the ranges' SHA-1.
  const auto recovered =
      RunTool("openssl", {"pkeyutl", "-verifyrecover", "-inkey", key, "-in", (folder / "signature.bin").string(),
                          "-out", (folder / "recovered.bin").string()});
  EXPECT_TRUE(recovered.Succeeded()) << recovered;
  const auto digest = RunTool("openssl", {"dgst", "-sha1", "-binary", "-out", (folder / "digest.bin").string(),
                                          (folder / "ranges.bin").string()});
  EXPECT_TRUE(digest.Succeeded()) << digest;
  // A DigestInfo names the algorithm first and puts the digest at its end, so comparing the end is
  // enough to show which digest was signed.
  EXPECT_TRUE(KeloTest::ReadFile(folder / "recovered.bin").ends_with(KeloTest::ReadFile(folder / "digest.bin")));
  // Both flips come after signing. This one is made before the wrapping, so that index 100 is the
  // same signature byte in both forms and the OCTET STRING header stays intact.
  if (flip == 2) signature[100] = static_cast<char>(signature[100] ^ 0x01);
  // 04 is the OCTET STRING tag, 82 says that two length bytes follow, and 01 00 is 256. The
  // explicit count of 4 is needed because the last byte is zero and would otherwise end the string
  // early.
  if (wrapped) signature = std::string("\x04\x82\x01\x00", 4) + signature;
  // Starts after the "<" and overwrites 520 digits when wrapped or 512 when bare, as many as it
  // inserts, so the file keeps its length.
  bytes.replace(p + 1, 2 * signature.size(), Hex(signature));
  // The widget's name, inside the first range.
  if (flip == 1) bytes[bytes.find("/T (old)") + 4] = 'n';
  return bytes;
}

TEST(SignatureFieldOracleTest, RsaSha1SignaturesVerifyAndAFlippedByteMakesThemInvalid) {
  KELO_REQUIRE_TOOL("openssl");
  KeloTest::ScratchFolder folder;
  const struct {
    const char* name;
    bool wrapped;
    int flip;
    std::int32_t status;
  } cases[] = {
      {"inside an OCTET STRING", true, 0, SignatureFormField::kValidWholeFile},
      {"bare", false, 0, SignatureFormField::kValidWholeFile},
      {"a byte of the ranges flipped", true, 1, SignatureFormField::kInvalid},
      {"a byte of the signature flipped", true, 2, SignatureFormField::kInvalid},
      {"bare, a byte of the signature flipped", false, 2, SignatureFormField::kInvalid},
  };
  // A fresh file is built for each row in the same folder, so the rows differ in wrapping and
  // flipped byte but not in the signer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = RsaSha1SignedFile(folder.Path(), c.wrapped, c.flip);
    auto document = FormTest::OpenBytes(folder / "signed.pdf", bytes);
    ASSERT_TRUE(document);
    SignatureFormField* field = FirstSignature(FormTest::FormOf(*document));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetStatus(), c.status);
    // The certificate comes from the Cert entry, as the Contents hold nothing but the RSA
    // signature. It is therefore there for the invalid rows too.
    ASSERT_TRUE(field->GetCertificate());
    EXPECT_EQ(field->GetCertificate()->GetName(), L"Old Signer");
  }
}

TEST(SignatureFieldOracleTest, FailedSigningLeavesTheOldFile) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path pdf = folder / "old.pdf";
  CopySample(pdf);
  const std::string before = KeloTest::ReadFile(pdf);
  const SignatureToolkit& toolkit = SignatureToolkit::Instance();
  auto first = std::make_shared<SignatureCertificate>();
  first->SetName(L"First");
  auto second = std::make_shared<SignatureCertificate>();
  second->SetName(L"Second");
  ASSERT_TRUE(toolkit.CreateCertificate(first) && toolkit.CreateCertificate(second));
  // A certificate with another identity's key.
  auto mismatched = std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(first->GetCertificate())),
                                                           Core::PrivateKeyHandle());
  mismatched->SetName(L"First");
  EVP_PKEY* key = second->GetPrivateKey();
  // `second` and the new handle each release a reference to the key, so a second one has to exist
  // before the handle takes the pointer.
  EVP_PKEY_up_ref(key);
  mismatched->SetPrivateKey(Core::PrivateKeyHandle(key));

  auto document = FormTest::Open(pdf);
  ASSERT_TRUE(document);
  Core::AcroForm& form = FormTest::FormOf(*document);
  auto field = std::dynamic_pointer_cast<SignatureFormField>(form.CreateSignatureField(nullptr));
  field->SetCertificate(mismatched);
  Core::SaveContext context;
  // The key does not belong to the certificate, so making the signature fails in the middle of the
  // save, which has to report this and not leave an unsigned file behind.
  EXPECT_EQ(document->Save(pdf, false, context), Core::Document::kWriteFailed);
  EXPECT_FALSE(document->GetLastSaveError().empty());
  EXPECT_EQ(KeloTest::ReadFile(pdf), before);
  std::size_t files = 0;
  // One entry means that the old file is alone in the folder and the failed save left no temporary
  // file next to it.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1u);
  // The field stays pending after the failure, so the open document does not take it for signed.
  EXPECT_TRUE(form.HasPendingSignatures());
}

}  // namespace
}  // namespace signature_field_oracle_test
