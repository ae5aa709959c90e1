// Saves of files that carry signatures are appended as updates: a fill and a new signature made
// by this program leave the signatures pdfsig made valid, and a signature pdfsig adds after ours
// survives a later fill; two new signatures in one save take an update each; a save that fails
// leaves the signed file as it was. Checked with pdfsig, qpdf and pdftk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/fields/signature_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/objects/crypt/crypt_system.h"
#include "testing/folder_entries.h"
#include "testing/open_document.h"
#include "testing/pdfsig_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signed_file_update_oracle_test {
namespace {

namespace fs = std::filesystem;
using Core::SignatureCertificate;
using Core::SignatureFormField;
using KeloTest::RunTool;

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// For each startxref of the file, in order: whether the section it names is a classic table.
std::vector<bool> ClassicSections(const std::string& bytes) {
  std::vector<bool> classic;
  for (std::size_t at = bytes.find("startxref"); at != std::string::npos; at = bytes.find("startxref", at + 9)) {
    const std::size_t offset = std::stoull(bytes.substr(at + 9, 24));
    classic.push_back(offset < bytes.size() && bytes.compare(offset, 4, "xref") == 0);
  }
  return classic;
}

std::shared_ptr<SignatureCertificate> KeloIdentity() {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(L"Kelo Tester");
  EXPECT_TRUE(Core::SignatureToolkit::Instance().CreateCertificate(record));
  return record;
}

// A form document that opens an encrypted file with its user password.
class PasswordDocument : public KeloTest::OpenDocument {
 public:
  explicit PasswordDocument(std::wstring password)
      : KeloTest::OpenDocument(SecuredServices()), password_(std::move(password)) {}

 protected:
  bool RequestPassword() override {
    const auto handler = GetPDFFile().GetSecurityHandler();
    return !IsEncrypted() || (handler && handler->AuthenticateUser(password_));
  }

 private:
  static Core::DocumentServices SecuredServices() {
    Core::DocumentServices services = FormTest::Services();
    services.securityHandlerFactory = Core::CryptSystemFactory();
    return services;
  }
  std::wstring password_;
};

std::unique_ptr<KeloTest::OpenDocument> OpenForm(const fs::path& pdf, const wchar_t* password) {
  if (!password) return FormTest::Open(pdf);
  auto document = std::make_unique<PasswordDocument>(password);
  if (!document->Load(pdf)) return nullptr;
  return document;
}

// Opens `pdf` (with `password`, when given), sets the text field `fill` (when named) and, with
// `identity`, signs `signatures` new fields; saves in place.
// The revision of each top-level signature field with the count of revisions ("1/3"), in the
// form's order.
std::vector<std::string> Revisions(Core::AcroForm& form) {
  std::vector<std::string> revisions;
  for (const auto& field : form.GetFields()) {
    const auto signature = std::dynamic_pointer_cast<SignatureFormField>(field);
    std::int32_t revision = 0;
    std::int32_t count = 0;
    if (signature && signature->GetRevision(revision, count))
      revisions.push_back(std::to_string(revision) + "/" + std::to_string(count));
  }
  return revisions;
}

void FillSignAndSave(const fs::path& pdf, const wchar_t* fill, const std::shared_ptr<SignatureCertificate>& identity,
                     int signatures = 1, const wchar_t* password = nullptr,
                     std::vector<std::string>* revisionsAfterSave = nullptr) {
  auto document = OpenForm(pdf, password);
  ASSERT_TRUE(document);
  FormTest::LoadAllAnnotations(*document);
  Core::AcroForm& form = FormTest::FormOf(*document);
  if (fill) {
    const auto text = form.FindField(fill);
    ASSERT_TRUE(text);
    text->SetValue(L"changed", nullptr);
  }
  for (int i = 0; identity && i < signatures; ++i) {
    auto field = std::dynamic_pointer_cast<SignatureFormField>(form.CreateSignatureField(nullptr));
    ASSERT_TRUE(field);
    field->SetCertificate(identity);
  }
  EXPECT_TRUE(form.SignaturesBrokenBySave().empty());
  ASSERT_TRUE(AnnotationTest::Save(*document, pdf));
  if (revisionsAfterSave) *revisionsAfterSave = Revisions(form);
}

TEST(SignedFileUpdateOracleTest, FillAndNewSignatureKeepEarlierSignatures) {
  KELO_REQUIRE_TOOL("pdfsig");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;
  const auto identity = KeloIdentity();

  const struct {
    const char* sample;
    const wchar_t* fill;  // a text field to set, or none
  } cases[] = {
      {"form-text-js-qdf.pdf", L"txtHashStr"},  // classic table
      {"truetype-quartz-objstm.pdf", nullptr},  // cross-reference stream
      {"std14-helloworld-v17.pdf", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    KELO_REQUIRE_FILE(KeloTest::SamplePath(c.sample));
    const fs::path pdf = folder / c.sample;
    std::string why;
    ASSERT_TRUE(SignatureTest::PdfsigSign(folder.Path(), KeloTest::SamplePath(c.sample), pdf, "Sig1", why)) << why;
    const std::string asSigned = KeloTest::ReadFile(pdf);

    FillSignAndSave(pdf, c.fill, identity);
    const std::string bytes = KeloTest::ReadFile(pdf);
    EXPECT_EQ(bytes.compare(0, asSigned.size(), asSigned), 0) << "the signed bytes changed";
    const auto check = RunTool("pdfsig", {"-nocert", pdf.string()});
    EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 2u) << check.output;
    // The earlier one covers a part, the newest the whole file.
    EXPECT_EQ(CountOf(check.output, "Not total document signed"), 1u) << check.output;
    EXPECT_LT(check.output.find("Not total document signed"), check.output.find("- Total document signed"))
        << check.output;
    EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
    if (c.fill) {
      const auto fields = RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
      EXPECT_NE(fields.output.find("FieldValue: changed"), std::string::npos) << fields.output << fields.errors;
    }
  }
}

// Two new signatures in one save of a file pdfsig signed (or of an unsigned one, written anew
// first): each in an update of its own, in the section form of the file; every signature valid,
// only the newest over the whole file.
TEST(SignedFileUpdateOracleTest, TwoNewSignaturesInOneSaveKeepEveryOther) {
  KELO_REQUIRE_TOOL("pdfsig");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;
  const auto identity = KeloIdentity();

  const struct {
    const char* sample;
    const wchar_t* fill;
    bool signedFirst;  // by pdfsig
    bool streamSections;
    const char* password = "";  // the user password of an encrypted sample
  } cases[] = {
      {"form-text-js-qdf.pdf", L"txtHashStr", true, false},    {"truetype-quartz-objstm.pdf", nullptr, true, true},
      {"incremental-quartz-xrefstm.pdf", nullptr, true, true}, {"form-text-js-qdf.pdf", L"txtHashStr", false, false},
      {"enc-rc4-128.pdf", nullptr, true, true, "user"},        {"enc-aes-128.pdf", nullptr, true, true, "user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + (c.signedFirst ? ", signed" : ", unsigned"));
    KELO_REQUIRE_FILE(KeloTest::SamplePath(c.sample));
    const fs::path pdf = folder / (std::string(c.signedFirst ? "signed-" : "unsigned-") + c.sample);
    std::string why;
    if (c.signedFirst) {
      ASSERT_TRUE(
          SignatureTest::PdfsigSign(folder.Path(), KeloTest::SamplePath(c.sample), pdf, "Sig1", why, c.password))
          << why;
    } else {
      fs::copy_file(KeloTest::SamplePath(c.sample), pdf);
      fs::permissions(pdf, fs::perms::owner_read | fs::perms::owner_write);
    }
    const std::string before = KeloTest::ReadFile(pdf);

    const std::wstring password(c.password, c.password + std::strlen(c.password));
    std::vector<std::string> revisions;
    FillSignAndSave(pdf, c.fill, identity, 2, *c.password ? password.c_str() : nullptr, &revisions);
    const std::string bytes = KeloTest::ReadFile(pdf);
    // The saved document numbers its signatures' revisions as the file opened again does.
    {
      auto reopened = OpenForm(pdf, *c.password ? password.c_str() : nullptr);
      ASSERT_TRUE(reopened);
      FormTest::LoadAllAnnotations(*reopened);
      const std::vector<std::string> expected = Revisions(FormTest::FormOf(*reopened));
      EXPECT_EQ(expected.size(), c.signedFirst ? 3u : 2u);
      EXPECT_EQ(revisions, expected);
    }
    if (c.signedFirst) {
      EXPECT_EQ(bytes.compare(0, before.size(), before), 0) << "the signed bytes changed";
    }
    const std::size_t signatures = c.signedFirst ? 3 : 2;
    std::vector<std::string> pdfsig = {"-nocert", pdf.string()};
    if (*c.password) pdfsig.insert(pdfsig.begin(), {"-upw", c.password});
    const auto check = RunTool("pdfsig", pdfsig);
    EXPECT_EQ(CountOf(check.output, "Signature is Valid."), signatures) << check.output;
    EXPECT_EQ(CountOf(check.output, "Not total document signed"), signatures - 1) << check.output;
    EXPECT_EQ(CountOf(check.output, "- Total document signed"), 1u) << check.output;
    std::vector<std::string> qpdf = {"--check", pdf.string()};
    if (*c.password) qpdf.insert(qpdf.begin(), std::string("--password=") + c.password);
    const auto checked = RunTool("qpdf", qpdf);
    EXPECT_TRUE(checked.QpdfSucceeded()) << checked.output << checked.errors;
    // One update per new signature, each after the one before it, in the file's section form (a
    // file written anew has a classic table).
    const std::vector<bool> forms = ClassicSections(bytes);
    std::vector<bool> expected = c.signedFirst ? ClassicSections(before) : std::vector<bool>{true};
    expected.insert(expected.end(), c.signedFirst ? 2 : 1, !c.streamSections);
    EXPECT_EQ(forms, expected) << RunTool("qpdf", {"--show-xref", pdf.string()}).output;
    if (c.fill) {
      const auto fields = RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
      EXPECT_NE(fields.output.find("FieldValue: changed"), std::string::npos) << fields.output << fields.errors;
    }
  }
}

// A fill of a signed file whose save fails at the write (a full disk), the flush or the rename:
// the signed file stays byte for byte, its signature valid, and nothing is left beside it.
TEST(SignedFileUpdateOracleTest, AFailedSaveOfAFillLeavesTheSignedFileAsItWas) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;
  const fs::path pdf = folder / "signed.pdf";
  std::string why;
  ASSERT_TRUE(
      SignatureTest::PdfsigSign(folder.Path(), KeloTest::SamplePath(SignatureTest::kSignedSample), pdf, "Sig1", why))
      << why;
  const std::string asSigned = KeloTest::ReadFile(pdf);
  const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());
  for (const auto step : {KeloTest::SaveFault::Write, KeloTest::SaveFault::Flush, KeloTest::SaveFault::Rename}) {
    SCOPED_TRACE(KeloTest::SaveFault::kStepNames[step]);
    auto document = FormTest::Open(pdf);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    const auto text = FormTest::FormOf(*document).FindField(L"txtHashStr");
    ASSERT_TRUE(text);
    text->SetValue(L"changed", nullptr);
    Core::SaveContext context;
    std::uint32_t result = 0;
    {
      KeloTest::SaveFault fault(step);
      result = document->Save(pdf, false, context);
    }
    EXPECT_NE(result, Core::Document::kSaved);
    EXPECT_EQ(KeloTest::ReadFile(pdf), asSigned);
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries);
  }
  const auto check = RunTool("pdfsig", {"-nocert", pdf.string()});
  EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 1u) << check.output;
}

TEST(SignedFileUpdateOracleTest, PdfsigSignatureAfterOursSurvivesAFill) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  if (std::string why; !SignatureTest::MakePdfsigIdentity(folder.Path(), why)) GTEST_SKIP() << why;
  const fs::path ours = folder / "ours.pdf";
  fs::copy_file(KeloTest::SamplePath(SignatureTest::kSignedSample), ours);
  fs::permissions(ours, fs::perms::owner_read | fs::perms::owner_write);
  FillSignAndSave(ours, nullptr, KeloIdentity());

  const fs::path both = folder / "both.pdf";
  std::string why;
  ASSERT_TRUE(SignatureTest::PdfsigSign(folder.Path(), ours, both, "Sig2", why)) << why;
  FillSignAndSave(both, L"txtHashStr", nullptr);
  const auto check = RunTool("pdfsig", {"-nocert", both.string()});
  EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 2u) << check.output;
  EXPECT_TRUE(KeloTest::QpdfCheck(both));
  const auto fields = RunTool("pdftk", {both.string(), "dump_data_fields_utf8"});
  EXPECT_NE(fields.output.find("FieldValue: changed"), std::string::npos) << fields.output << fields.errors;
}

}  // namespace
}  // namespace signed_file_update_oracle_test
