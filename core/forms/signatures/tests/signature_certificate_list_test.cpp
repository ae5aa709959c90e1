// The identity list over its store folder: the test identity of a first start, identities kept
// from list to list in a stable order, what is stored and when, damaged files moved aside, and
// keys of earlier versions sealed.
#include "core/forms/signatures/signature_certificate_list.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/protected_data.h"
#include "core/forms/signatures/openssl_handles.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace signature_certificate_list_test {
namespace {

namespace fs = std::filesystem;
using Core::SignatureCertificate;
using Core::SignatureCertificateList;
using Core::SignatureToolkit;

const SignatureToolkit& Toolkit() { return SignatureToolkit::Instance(); }

std::shared_ptr<SignatureCertificate> Generated(const std::wstring& name) {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(name);
  EXPECT_TRUE(Toolkit().CreateCertificate(record));
  return record;
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(it->path().filename().string());
  }
  return {names.begin(), names.end()};
}

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0xFFFFu;
}

class SignatureCertificateListTest : public ::testing::Test {
 protected:
  KeloTest::TempStoreHome home_;
  fs::path folder_ = home_.Folder() / "certificates";
};

TEST_F(SignatureCertificateListTest, FirstStartMakesAndStoresTheTestIdentity) {
  EXPECT_EQ(SignatureCertificateList::DefaultFolder(), fs::absolute(home_.Folder()) / "certificates");
  std::shared_ptr<SignatureCertificate> test;
  {
    SignatureCertificateList list(folder_);
    ASSERT_EQ(list.Count(), 1);
    test = list.At(0);
    EXPECT_EQ(test->GetName(), L"Test Certificate");
    EXPECT_EQ(EVP_PKEY_get_bits(test->GetPrivateKey()), 2048);
    int days = 0;
    int seconds = 0;
    ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(test->GetCertificate()),
                             X509_get0_notAfter(test->GetCertificate())),
              1);
    EXPECT_EQ(days, 365);
    // Stored at once, not only when the list goes.
    const std::vector<std::string> files = FileNames(folder_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"
                                                      "\\.certificate")))
        << files[0];
    EXPECT_EQ(ModeOf(folder_), 0700u);
    EXPECT_EQ(ModeOf(folder_ / files[0]), 0600u);
  }
  // The next list reads it back and makes no second one.
  SignatureCertificateList next(folder_);
  ASSERT_EQ(next.Count(), 1);
  EXPECT_TRUE(Toolkit().SameCertificate(next.At(0), test));
  EXPECT_EQ(FileNames(folder_).size(), 1u);
}

TEST_F(SignatureCertificateListTest, IndicesAddAndFind) {
  SignatureCertificateList list(folder_);
  const std::shared_ptr<SignatureCertificate> first = list.At(0);
  EXPECT_FALSE(list.At(-1));
  EXPECT_FALSE(list.At(list.Count()));
  EXPECT_EQ(list.IndexOf(first), 0);

  // A record not yet generated equals nothing: added twice, it is there twice.
  auto fresh = std::make_shared<SignatureCertificate>();
  EXPECT_EQ(list.Add(fresh), 1);
  EXPECT_EQ(list.Add(fresh), 2);
  int index = 99;
  EXPECT_TRUE(list.Find(fresh, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(list.IndexOf(fresh), 1);

  // An equal certificate in another record finds the entry that holds it.
  auto copy = std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(first->GetCertificate())), nullptr);
  EXPECT_FALSE(list.Find(copy, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(list.Add(copy), 0);
  EXPECT_EQ(list.IndexOf(copy), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Add(nullptr), -1);
}

TEST_F(SignatureCertificateListTest, StoresGeneratedIdentitiesWithoutPasswordWhenAdded) {
  SignatureCertificateList list(folder_);
  ASSERT_EQ(FileNames(folder_).size(), 1u);

  list.Add(std::make_shared<SignatureCertificate>());  // not yet generated
  auto withPassword = Generated(L"From a PKCS#12 file");
  withPassword->SetPassword(L"secret");
  list.Add(withPassword);
  auto keyless =
      std::make_shared<SignatureCertificate>(Core::X509Handle(X509_dup(withPassword->GetCertificate())), nullptr);
  list.Add(keyless);  // equal to the record with the password: not appended
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(FileNames(folder_).size(), 1u);

  const auto generated = Generated(L"Signer");
  list.Add(generated);
  EXPECT_EQ(FileNames(folder_).size(), 2u);

  // A record generated after it joined the list is stored by the next save.
  const std::shared_ptr<SignatureCertificate> later = list.At(1);
  later->SetName(L"Generated later");
  ASSERT_TRUE(Toolkit().CreateCertificate(later));
  EXPECT_TRUE(list.Save());
  EXPECT_EQ(FileNames(folder_).size(), 3u);
  EXPECT_TRUE(list.Save());
  EXPECT_EQ(FileNames(folder_).size(), 3u);  // nothing is written twice
}

TEST_F(SignatureCertificateListTest, OrderIsByCertificateStartThenFileName) {
  // Stored under names that sort against their starts.
  const time_t start = time(nullptr);
  const struct {
    const wchar_t* name;
    time_t start;
    const char* file;
  } stored[] = {
      {L"Later, second by name", start, "BBBBBBBB-0000-0000-0000-000000000000.certificate"},
      {L"Earlier", start - 86400, "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF.certificate"},
      {L"Later, first by name", start, "AAAAAAAA-0000-0000-0000-000000000000.certificate"},
  };
  fs::create_directories(folder_);
  for (const auto& identity : stored) {
    const auto record = Generated(identity.name);
    X509* certificate = record->GetCertificate();
    time_t start = identity.start;
    ASSERT_TRUE(X509_time_adj(X509_getm_notBefore(certificate), 0, &start));
    ASSERT_GT(X509_sign(certificate, record->GetPrivateKey(), EVP_sha256()), 0);
    ASSERT_TRUE(Toolkit().WriteCertificateFile(record, folder_ / identity.file));
  }
  for (int run = 0; run < 2; ++run) {
    SignatureCertificateList list(folder_);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0)->GetName(), L"Earlier");
    EXPECT_EQ(list.At(1)->GetName(), L"Later, first by name");
    EXPECT_EQ(list.At(2)->GetName(), L"Later, second by name");
  }
}

TEST_F(SignatureCertificateListTest, DamagedFilesAreMovedAsideAndKeysInTheClearSealed) {
  const auto kept = Generated(L"Kept");
  fs::create_directories(folder_);
  // An identity as an earlier version wrote it: the key part plain DER.
  const std::string certificate = *Core::OpenSsl::CertificateDer(kept->GetCertificate());
  Core::SecretBytes key;
  ASSERT_TRUE(Core::OpenSsl::PrivateKeyDer(kept->GetPrivateKey(), key));
  std::string header = std::to_string(certificate.size());
  header.resize(SignatureToolkit::kHeaderSize, ' ');
  const fs::path old = folder_ / "11111111-1111-1111-1111-111111111111.certificate";
  KeloTest::WriteFile(old, header + certificate + std::string(key.begin(), key.end()));
  const fs::path damaged = folder_ / "22222222-2222-2222-2222-222222222222.certificate";
  KeloTest::WriteFile(damaged, "0          damaged");
  KeloTest::WriteFile(folder_ / "notes.txt", "not an identity");

  {
    SignatureCertificateList list(folder_);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(Toolkit().SameCertificate(list.At(0), kept));
  }
  EXPECT_EQ(FileNames(folder_),
            (std::vector<std::string>{old.filename().string(), damaged.filename().string() + ".damaged", "notes.txt"}));
  EXPECT_EQ(KeloTest::ReadFile(folder_ / (damaged.filename().string() + ".damaged")), "0          damaged");
  // The key is sealed in place, under the same file name.
  const std::string rewritten = KeloTest::ReadFile(old);
  EXPECT_EQ(rewritten.substr(0, header.size() + certificate.size()), header + certificate);
  EXPECT_TRUE(Common::IsProtectedData(rewritten.substr(header.size() + certificate.size())));
  bool keyInClear = true;
  EXPECT_TRUE(Toolkit().ReadCertificateFile(old, &keyInClear));
  EXPECT_FALSE(keyInClear);

  // A second damaged copy of the same name does not replace the first one moved aside.
  KeloTest::WriteFile(damaged, "damaged again");
  SignatureCertificateList again(folder_);
  EXPECT_EQ(KeloTest::ReadFile(folder_ / (damaged.filename().string() + ".damaged")), "0          damaged");
  EXPECT_EQ(KeloTest::ReadFile(folder_ / (damaged.filename().string() + ".1.damaged")), "damaged again");
}

}  // namespace
}  // namespace signature_certificate_list_test
