// Identities checked by independent tools: openssl reads the certificates we make and the halves
// of our identity files, openssl and NSS's pk12util read our PKCS#12 files, we read PKCS#12 files
// made by openssl, and a second process lists an identity the first one made.
#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/text_conversion.h"
#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signature_identity_oracle_test {
namespace {

namespace fs = std::filesystem;
using Core::SignatureCertificate;
using Core::SignatureCertificateList;
using Core::SignatureToolkit;
using ImportError = SignatureToolkit::ImportError;
using KeloTest::RunTool;

// Set for the second process: the first one's KELO_PDF_HOME (each test makes a store of its own).
constexpr const char* kChildVariable = "KELO_TEST_FIRST_PDF_HOME";
// The same six-letter password in two forms: the wide one goes to our own calls, the UTF-8 one to
// the command lines of the tools. Change both together, and the refused cases of the import test
// too, since one drops the last letter and another puts six question marks in place of the six
// letters.
const std::wstring kPassword = L"пароль";
const std::string kPasswordUtf8 = "пароль";

const SignatureToolkit& Toolkit() { return SignatureToolkit::Instance(); }

// EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failure the
// test goes on with the record as it is.
std::shared_ptr<SignatureCertificate> Generated(const std::wstring& name) {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(name);
  EXPECT_TRUE(Toolkit().CreateCertificate(record));
  return record;
}

// The mask drops the file type and keeps the permission bits. The value for a failed stat, 0xFFFF,
// is above the largest masked one, 0xFFF, so a missing file can't pass for one with the expected
// mode.
unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0xFFFFu;
}

class SignatureIdentityOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { KELO_REQUIRE_TOOL("openssl"); }

  // Needs a record whose certificate has been made, since the DER result is dereferenced. A second
  // call with the same name replaces the file.
  fs::path WriteCertificate(const std::shared_ptr<SignatureCertificate>& record, const std::string& name) {
    const fs::path file = folder_ / name;
    KeloTest::WriteFile(file, *Core::OpenSsl::CertificateDer(record->GetCertificate()));
    return file;
  }

  // GoogleTest builds a new fixture object for every test, so stores and files don't pass from one
  // test to the next. Both members exist before the test body asks for DefaultFolder().
  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder folder_{"kelo-identity-oracle-"};
};

TEST_F(SignatureIdentityOracleTest, OpensslReadsGeneratedCertificates) {
  const struct {
    const char* name;
    std::wstring commonName, email, organization, unit, country;
    // 0 asks for a 2048-bit key and 1 for a 3072-bit one, as the expected bits show.
    std::int32_t strongKey;
    std::int32_t days;
    // The whole subject as openssl prints it. A text left empty must leave no part behind: the
    // first case has no emailAddress and no OU.
    std::string subject;
    const char* bits;
  } cases[] = {
      {"defaults, some texts empty", L"Ann Signer", L"", L"Org", L"", L"DE", 0, 0, "subject=CN=Ann Signer, O=Org, C=DE",
       "(2048 bit)"},
      {"non-Latin name, strong key", L"Ірина Петренко", L"irina@example.org", L"", L"Відділ", L"", 1, 30,
       "subject=CN=Ірина Петренко, emailAddress=irina@example.org, OU=Відділ", "(3072 bit)"},
  };
  for (const auto& c : cases) {
    auto record = std::make_shared<SignatureCertificate>();
    record->SetName(c.commonName);
    record->SetEmail(c.email);
    record->SetOrganization(c.organization);
    record->SetOrganizationalUnit(c.unit);
    record->SetCountry(c.country);
    record->SetStrongKey(c.strongKey);
    record->SetValidityDays(c.days);
    ASSERT_TRUE(Toolkit().CreateCertificate(record)) << c.name;
    const std::string file = WriteCertificate(record, "certificate.der").string();

    const KeloTest::ToolResult text = RunTool("openssl", {"x509", "-inform", "DER", "-in", file, "-noout", "-text"});
    ASSERT_TRUE(text.Succeeded()) << c.name << ": " << text;
    EXPECT_NE(text.output.find("Version: 3 (0x2)"), std::string::npos) << c.name;
    EXPECT_NE(text.output.find(std::string("Public-Key: ") + c.bits), std::string::npos) << c.name;
    EXPECT_NE(text.output.find("Signature Algorithm: sha256WithRSAEncryption"), std::string::npos) << c.name;
    // openssl prints this mark beside a serial number whose DER integer has its sign bit set, so a
    // serial made from random bytes must not come out negative.
    EXPECT_EQ(text.output.find("(Negative)"), std::string::npos) << c.name;
    EXPECT_EQ(text.output.find("X509v3 extensions"), std::string::npos) << c.name;

    // With -nameopt utf8 the letters come out as they are, not as escapes, so the Cyrillic subject
    // can be compared whole. The option also changes the spacing: "CN=Ann Signer" here, but "CN =
    // File Signer" in the next test, which doesn't pass it.
    const KeloTest::ToolResult subject =
        RunTool("openssl", {"x509", "-inform", "DER", "-in", file, "-noout", "-subject", "-nameopt", "utf8"});
    ASSERT_TRUE(subject.Succeeded()) << c.name << ": " << subject;
    EXPECT_EQ(subject.output, c.subject + "\n") << c.name;

    // Valid for the days asked (0 counts as 365): past the day before the end, not past the end.
    const int days = c.days == 0 ? 365 : c.days;
    // -checkend exits with 0 if the certificate is still valid that many seconds from now. For 30
    // days, 2505600 s (29 days) must pass and 2592060 s (30 days and a minute) must not. The day
    // and the minute keep the result clear of the time spent between making the certificate and
    // checking it.
    for (const auto& [seconds, valid] : {std::pair{(days - 1) * 86400, true}, std::pair{days * 86400 + 60, false}}) {
      const KeloTest::ToolResult end =
          RunTool("openssl", {"x509", "-inform", "DER", "-in", file, "-noout", "-checkend", std::to_string(seconds)});
      EXPECT_EQ(end.status == 0, valid) << c.name << ", " << seconds << " s: " << end;
    }
  }
}

TEST_F(SignatureIdentityOracleTest, IdentityFileHoldsDerCertificateAndNoKeyInTheClear) {
  const auto record = Generated(L"File Signer");
  const fs::path file = folder_ / "identity.certificate";
  ASSERT_TRUE(Toolkit().WriteCertificateFile(record, file));
  const std::string bytes = KeloTest::ReadFile(file);
  const std::string certificate = *Core::OpenSsl::CertificateDer(record->GetCertificate());
  // The file starts with the certificate's length in decimal, padded with spaces to 11 characters:
  // a length of 800 gives "800" and eight spaces. The DER certificate follows at offset 11, and
  // the rest, up to the end of the file, is the key part.
  std::string header = std::to_string(certificate.size());
  EXPECT_EQ(bytes.substr(0, 11), header + std::string(11 - header.size(), ' '));

  KeloTest::WriteFile(folder_ / "certificate.der", bytes.substr(11, certificate.size()));
  KeloTest::WriteFile(folder_ / "key-part.der", bytes.substr(11 + certificate.size()));
  const KeloTest::ToolResult subject = RunTool(
      "openssl", {"x509", "-inform", "DER", "-in", (folder_ / "certificate.der").string(), "-noout", "-subject"});
  ASSERT_TRUE(subject.Succeeded()) << subject;
  EXPECT_EQ(subject.output, "subject=CN = File Signer\n");

  const KeloTest::ToolResult sealed =
      RunTool("openssl", {"pkey", "-inform", "DER", "-in", (folder_ / "key-part.der").string(), "-noout"});
  EXPECT_FALSE(sealed.Succeeded()) << "the key part is readable without the user's key";
  // The same tool reads the key itself: what it refuses is the seal, not our DER.
  Core::SecretBytes key;
  ASSERT_TRUE(Core::OpenSsl::PrivateKeyDer(record->GetPrivateKey(), key));
  KeloTest::WriteFile(folder_ / "key.der", std::string(key.begin(), key.end()));
  const KeloTest::ToolResult plain =
      RunTool("openssl", {"pkey", "-inform", "DER", "-in", (folder_ / "key.der").string(), "-noout"});
  EXPECT_TRUE(plain.Succeeded()) << plain;
}

// In the second process started by the test below, this lists the store before any test runs and
// ends the process, so the listing never shows as a test of its own.
class SecondProcessListing : public ::testing::Environment {
 public:
  // GoogleTest calls this before the first test. In an ordinary run the variable is not set and
  // nothing happens.
  void SetUp() override {
    const char* firstHome = std::getenv(kChildVariable);
    if (!firstHome) return;
    // Must be set before DefaultFolder() is asked, so that the list opens the first process's
    // store.
    const KeloTest::ScopedEnv home("KELO_PDF_HOME", firstHome);
    {
      // The inner block destroys the list before _Exit, which runs no destructors.
      SignatureCertificateList list(SignatureCertificateList::DefaultFolder());
      for (int i = 0; i < list.Count(); ++i)
        std::cout << "identity: " << Common::WideToUtf8(list.At(i)->GetName()) << "\n";
    }
    // _Exit doesn't flush streams: without this the names could be lost when the output goes to a
    // pipe.
    std::cout.flush();
    // Leaving here also keeps the second process from running the same test and starting a third.
    // The first process checks for this 0.
    std::_Exit(0);
  }
};
// The initializer registers the environment before main runs the tests, and GoogleTest then owns
// and deletes the object. The variable is there just to give the call a place at namespace scope.
[[maybe_unused]] ::testing::Environment* const kSecondProcessListing =
    ::testing::AddGlobalTestEnvironment(new SecondProcessListing);

TEST_F(SignatureIdentityOracleTest, ListedByASecondProcess) {
  {
    SignatureCertificateList list(SignatureCertificateList::DefaultFolder());
    ASSERT_EQ(list.Add(Generated(L"Ірина Signer")), 1);
  }
  // The same KELO_PDF_HOME: the same store, and the same key that seals it.
  const KeloTest::ScopedEnv child(kChildVariable, home_.Folder().string());
  // The link is resolved here, since in another process /proc/self/exe would name that process's
  // own program. The filter must match an existing test, because GoogleTest skips the environments
  // when no test is left to run: if this test is renamed, change the string too.
  const Platform::ProgramResult run = Platform::RunProgram(
      fs::read_symlink("/proc/self/exe"), {"--gtest_filter=SignatureIdentityOracleTest.ListedByASecondProcess"});
  ASSERT_EQ(run.error, Platform::Error::Success);
  ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
  // Made in the same second, their order is that of their random file names.
  EXPECT_NE(run.output.find("identity: Test Certificate\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("identity: Ірина Signer\n"), std::string::npos) << run.output;
  // Counts the lines, so a duplicate or an unexpected identity fails as well. The two are the one
  // added above and "Test Certificate", which this test doesn't add itself.
  std::size_t listed = 0;
  for (std::size_t at = run.output.find("identity: "); at != std::string::npos;
       at = run.output.find("identity: ", at + 1)) {
    ++listed;
  }
  EXPECT_EQ(listed, 2u) << run.output;
}

TEST_F(SignatureIdentityOracleTest, ExportedPkcs12OpensInOpensslAndNss) {
  const auto record = Generated(L"Подписант");
  const fs::path file = folder_ / "identity.p12";
  // ExportPkcs12 takes no path or password of its own: both come from the record and must be set
  // before the call.
  record->SetExportPath(Platform::FromPath(file));
  record->SetPassword(kPassword);
  ASSERT_TRUE(Toolkit().ExportPkcs12(record));
  // The file holds a private key, so just its owner may read and write it.
  EXPECT_EQ(ModeOf(file), 0600u);

  const KeloTest::ToolResult info =
      RunTool("openssl", {"pkcs12", "-info", "-nokeys", "-in", file.string(), "-passin", "pass:" + kPasswordUtf8});
  ASSERT_TRUE(info.Succeeded()) << info;
  EXPECT_NE(info.output.find("-----BEGIN CERTIFICATE-----"), std::string::npos);
  // This is openssl's name for an encrypted key bag. -nokeys leaves the key out of the output, but
  // -info still reports the bag. Both streams are searched, as openssl writes such notes to the
  // error stream.
  EXPECT_NE((info.output + info.errors).find("Shrouded Keybag"), std::string::npos) << info;
  EXPECT_FALSE(
      RunTool("openssl", {"pkcs12", "-info", "-nokeys", "-in", file.string(), "-passin", "pass:?????"}).Succeeded());

  // Read back by us as well.
  const auto imported = Toolkit().ImportPkcs12(file, kPassword);
  ASSERT_TRUE(imported);
  EXPECT_TRUE(Toolkit().SameCertificate(imported, record));

  // Asked for here and not in SetUp, so the openssl checks above run first even where the NSS
  // tools are absent.
  KELO_REQUIRE_TOOL("pk12util");
  // The prefix selects NSS's SQLite database format. The folder has to exist before certutil -N
  // can make the database in it.
  const std::string database = "sql:" + (folder_ / "nss").string();
  fs::create_directories(folder_ / "nss");
  const KeloTest::ToolResult created = RunTool("certutil", {"-N", "-d", database, "--empty-password"});
  ASSERT_TRUE(created.Succeeded()) << created;
  // Tried before the right password, while the database is still empty, so the refusal can't come
  // from an identity that is already there.
  const KeloTest::ToolResult wrong =
      RunTool("pk12util", {"-i", file.string(), "-d", database, "-K", "", "-W", "parol"});
  EXPECT_FALSE(wrong.Succeeded()) << wrong.output;
  const KeloTest::ToolResult loaded =
      RunTool("pk12util", {"-i", file.string(), "-d", database, "-K", "", "-W", kPasswordUtf8});
  ASSERT_TRUE(loaded.Succeeded()) << loaded.output << loaded;
  const KeloTest::ToolResult listed = RunTool("certutil", {"-L", "-d", database});
  ASSERT_TRUE(listed.Succeeded()) << listed;
  EXPECT_NE(listed.output.find("Подписант"), std::string::npos) << listed.output;
  // -K lists private keys: the certificate alone, as -L shows it, wouldn't prove that the key came
  // along.
  const KeloTest::ToolResult keys = RunTool("certutil", {"-K", "-d", database});
  EXPECT_NE(keys.output.find("rsa"), std::string::npos) << keys.output << keys;
}

TEST_F(SignatureIdentityOracleTest, NothingIsExportedWithoutPasswordOrIdentity) {
  const fs::path file = folder_ / "identity.p12";
  const auto record = Generated(L"Signer");
  record->SetExportPath(Platform::FromPath(file));
  EXPECT_FALSE(Toolkit().ExportPkcs12(record));  // no password: the key would be in the clear
  // The password is now given and the path taken away, so that this refusal has a single cause.
  record->SetPassword(kPassword);
  record->SetExportPath(L"");
  EXPECT_FALSE(Toolkit().ExportPkcs12(record));
  // Path and password are both set here, but no certificate was ever made for this record.
  auto empty = std::make_shared<SignatureCertificate>();
  empty->SetExportPath(Platform::FromPath(file));
  empty->SetPassword(kPassword);
  EXPECT_FALSE(Toolkit().ExportPkcs12(empty));
  // Two of the three refused calls had this path, and neither may leave even an empty file behind.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SignatureIdentityOracleTest, ImportsPkcs12MadeByOpenssl) {
  const std::string key = (folder_ / "key.pem").string();
  const std::string certificate = (folder_ / "certificate.pem").string();
  const std::string identity = (folder_ / "identity.p12").string();
  const std::string certificatesOnly = (folder_ / "certificates.p12").string();
  // -nodes leaves the key unencrypted, so the next command can read it without a password. -utf8
  // makes openssl take the subject as UTF-8, which the Cyrillic name needs.
  ASSERT_TRUE(RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                                  "-days", "30", "-utf8", "-subj", "/CN=Олена Oracle/O=Oracle Org/C=FR"})
                  .Succeeded());
  ASSERT_TRUE(RunTool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", identity, "-name",
                                  "Oracle", "-passout", "pass:" + kPasswordUtf8})
                  .Succeeded());
  // The password is right but there is no key inside, which must be told apart from a wrong
  // password.
  ASSERT_TRUE(RunTool("openssl", {"pkcs12", "-export", "-nokeys", "-in", certificate, "-out", certificatesOnly,
                                  "-passout", "pass:" + kPasswordUtf8})
                  .Succeeded());
  const std::string whole = KeloTest::ReadFile(identity);
  KeloTest::WriteFile(folder_ / "empty.p12", "");
  KeloTest::WriteFile(folder_ / "cut.p12", whole.substr(0, whole.size() / 2));
  KeloTest::WriteFile(folder_ / "text.p12", "not a PKCS#12 file");

  // Starts as an error on purpose: None afterwards proves that a successful import writes the
  // reason too.
  ImportError why = ImportError::Damaged;
  const auto record = Toolkit().ImportPkcs12(identity, kPassword, &why);
  ASSERT_TRUE(record);
  EXPECT_EQ(why, ImportError::None);
  EXPECT_EQ(record->GetName(), L"Олена Oracle");
  EXPECT_EQ(record->GetOrganization(), L"Oracle Org");
  EXPECT_EQ(record->GetCountry(), L"FR");
  EXPECT_EQ(record->GetPassword(), kPassword);
  // Gives 1 when the private key belongs to the certificate, so the two halves were read as a
  // pair.
  EXPECT_EQ(X509_check_private_key(record->GetCertificate(), record->GetPrivateKey()), 1);

  const struct {
    const char* name;
    fs::path file;
    std::wstring password;
    ImportError why;
  } refused[] = {
      {"wrong password", identity, L"парол", ImportError::WrongPassword},
      {"the password with letters replaced", identity, L"??????", ImportError::WrongPassword},
      {"certificates only", certificatesOnly, kPassword, ImportError::NoIdentity},
      {"empty file", folder_ / "empty.p12", kPassword, ImportError::Unreadable},
      {"missing file", folder_ / "missing.p12", kPassword, ImportError::Unreadable},
      {"cut in half", folder_ / "cut.p12", kPassword, ImportError::Damaged},
      {"not PKCS#12", folder_ / "text.p12", kPassword, ImportError::Damaged},
  };
  for (const auto& c : refused) {
    // Reset for every case to a value that none of them expects, so a reason left from the case
    // before can't pass.
    why = ImportError::None;
    EXPECT_FALSE(Toolkit().ImportPkcs12(c.file, c.password, &why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }

  // An imported identity lives in its file: the list never stores it (nor its password).
  SignatureCertificateList list(folder_ / "store");
  // Counted after the list is built, so files its construction may put there don't matter. Add and
  // Save must both succeed and still leave this number unchanged.
  const std::size_t stored = std::distance(fs::directory_iterator(list.Folder()), fs::directory_iterator());
  EXPECT_EQ(list.Add(record), 1);
  EXPECT_TRUE(list.Save());
  EXPECT_EQ(std::distance(fs::directory_iterator(list.Folder()), fs::directory_iterator()), stored);
}

}  // namespace
}  // namespace signature_identity_oracle_test
