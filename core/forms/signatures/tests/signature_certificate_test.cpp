// The identity record: what a new one holds, when it counts as empty, and validity days stored
// exactly as given.
#include "core/forms/signatures/signature_certificate.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "common/localization/localization_manager.h"

namespace signature_certificate_test {
namespace {

using Core::SignatureCertificate;

// The default constructor and the one taking handles differ in the name: the first offers the
// localized prompt text, the second leaves the name empty even when both handles are null. Both
// start with 365 days.
TEST(SignatureCertificateTest, NewRecordIsEmptyWithTheDefaults) {
  const SignatureCertificate record;
  EXPECT_TRUE(record.IsEmpty());
  EXPECT_EQ(record.GetName(), Common::LocalizationManager::Instance().LoadString(L"IDS_SIGNDLG_STR_ENTER_NAME_ID"));
  EXPECT_EQ(record.GetValidityDays(), 365);
  EXPECT_EQ(record.GetStrongKey(), 0);
  EXPECT_EQ(record.GetExportMode(), 0);
  for (const std::wstring& text : {record.GetEmail(), record.GetOrganization(), record.GetOrganizationalUnit(),
                                   record.GetCountry(), record.GetExportPath(), record.GetPassword()}) {
    EXPECT_EQ(text, L"");
  }
  const SignatureCertificate existing(nullptr, nullptr);
  EXPECT_EQ(existing.GetName(), L"");
  EXPECT_EQ(existing.GetValidityDays(), 365);
}

// A bare EVP_PKEY_new or X509_new is enough, so IsEmpty goes by whether a handle is held and not
// by what it contains. Clearing the only handle makes the record empty again.
TEST(SignatureCertificateTest, EitherCertificateOrKeyMakesItNonEmpty) {
  SignatureCertificate keyOnly(nullptr, Core::PrivateKeyHandle(EVP_PKEY_new()));
  EXPECT_FALSE(keyOnly.IsEmpty());
  SignatureCertificate certificateOnly(Core::X509Handle(X509_new()), nullptr);
  EXPECT_FALSE(certificateOnly.IsEmpty());
  certificateOnly.SetCertificate(nullptr);
  EXPECT_TRUE(certificateOnly.IsEmpty());
}

// The setter neither clamps nor refuses: 0, -1 and 36501 come back unchanged, so code that reads
// the days must be ready for such values.
TEST(SignatureCertificateTest, ValidityDaysAreStoredAsGiven) {
  SignatureCertificate record;
  for (std::int32_t days : {0, -1, 36501, 1}) {
    record.SetValidityDays(days);
    EXPECT_EQ(record.GetValidityDays(), days);
  }
}

}  // namespace
}  // namespace signature_certificate_test
