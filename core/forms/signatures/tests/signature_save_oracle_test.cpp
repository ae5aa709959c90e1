// New signatures through every outcome of a save: a copy saved elsewhere holds a signature that
// verifies there while the document's field waits for its own save; a written file that cannot
// replace the old one leaves the field pending and the old file as it was; the signed widget's
// caption names the signing identity and is part of the signed bytes; two new signatures in one
// save are each signed in an update of their own, and refused in a save that cannot append one,
// since the second would change bytes the first covers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/tests/widget_documents.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "platform/wide_path.h"
#include "testing/folder_entries.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signature_save_oracle_test {
namespace {

namespace fs = std::filesystem;
using Core::Document;
using Core::SignatureCertificate;
using Core::SignatureFormField;
using KeloTest::RunTool;
using KeloTest::SaveFault;

constexpr wchar_t kSigner[] = L"Kelo Tester";

// One 400 × 300 page with unsigned signature fields merged with their widgets, each 360 × 100
// with a border and a stored, empty appearance: "sig", and "second" when asked.
std::string SignatureFile(bool second) {
  KeloTest::PdfBuilder pdf;
  const std::string fields = second ? "5 0 R 7 0 R" : "5 0 R";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots [" + fields + "] >>");
  pdf.AddObject(4, "<< /Fields [" + fields + "] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >> >>");
  const auto widget = [](const std::string& name, const std::string& rect) {
    return "<< /Type /Annot /Subtype /Widget /P 3 0 R /F 4 /Rect " + rect + " /FT /Sig /T (" + name +
           ") /MK << /BC [0] >> /BS << /W 1 >> /AP << /N 8 0 R >> >>";
  };
  pdf.AddObject(5, widget("sig", "[20 20 380 120]"));
  pdf.AddObject(6, WidgetTest::kHelvetica);
  pdf.AddObject(7, widget("second", "[20 160 380 260]"));
  pdf.AddStream(8, "/Type /XObject /Subtype /Form /BBox [0 0 360 100]", "");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

// A document on `path` (written from SignatureFile) with its widgets bound.
struct Opened {
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::AcroForm* form = nullptr;

  SignatureFormField* Field(const wchar_t* name) const {
    return dynamic_cast<SignatureFormField*>(form->FindField(name).get());
  }
};

Opened OpenFile(const fs::path& path) {
  Opened opened;
  opened.document = WidgetTest::Open(path);
  if (!opened.document) return opened;
  FormTest::LoadAllAnnotations(*opened.document);
  opened.form = &FormTest::FormOf(*opened.document);
  return opened;
}

Opened OpenFixture(const fs::path& path, bool second = false) {
  KeloTest::WriteFile(path, SignatureFile(second));
  return OpenFile(path);
}

std::shared_ptr<SignatureCertificate> Identity() {
  auto record = std::make_shared<SignatureCertificate>();
  record->SetName(kSigner);
  EXPECT_TRUE(Core::SignatureToolkit::Instance().CreateCertificate(record));
  return record;
}

// What the document's field says of its signature.
struct FieldState {
  bool pending;
  std::int32_t status;
  std::wstring verified;
  bool signer;
  friend bool operator==(const FieldState&, const FieldState&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FieldState& s) {
    return out << "pending " << s.pending << ", status " << s.status << ", verified " << Platform::ToPath(s.verified)
               << ", signer " << s.signer;
  }
};

FieldState StateOf(const SignatureFormField& field) {
  return {field.IsPending(), field.GetStatus(), field.GetVerifiedText(), field.GetVerifiedSigner().has_value()};
}

const FieldState kPending{true, SignatureFormField::kNoSignature, L"", false};
const FieldState kSignedHere{false, SignatureFormField::kValidWholeFile, L"Yes", true};
// Signed, with an update after the signed bytes.
const FieldState kSignedBefore{false, SignatureFormField::kValidFileGoesOn, L"Yes", true};

// Optimised saves on for the object's life: every save rewrites the file whole.
class OptimizedSaves {
 public:
  OptimizedSaves() : was_(Core::OptimizedSaveManager::Instance().Active) {
    Core::OptimizedSaveManager::Instance().Active = true;
  }
  ~OptimizedSaves() { Core::OptimizedSaveManager::Instance().Active = was_; }
  OptimizedSaves(const OptimizedSaves&) = delete;
  OptimizedSaves& operator=(const OptimizedSaves&) = delete;

 private:
  bool was_;
};

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The signature of `field` in the file at `path`, as our verifier reads it when the file loads.
FieldState StateInFile(const fs::path& path, const wchar_t* field) {
  Opened opened = OpenFile(path);
  if (!opened.document || !opened.Field(field)) return {};
  return StateOf(*opened.Field(field));
}

// pdfsig checks the whole-file signature made for kSigner, when it is installed.
void ExpectPdfsigValid(const fs::path& path) {
  if (!KeloTest::HaveTool("pdfsig")) return;
  const auto check = RunTool("pdfsig", {"-nocert", path.string()});
  EXPECT_NE(check.output.find("Signature is Valid."), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("Total document signed"), std::string::npos) << check.output;
}

TEST(SignatureSaveOracleTest, SaveToSignsTheCopyAndTheDocumentSignsItsOwnFileLater) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path original = folder / "original.pdf";
  Opened opened = OpenFixture(original);
  ASSERT_TRUE(opened.document && opened.Field(L"sig"));
  SignatureFormField& field = *opened.Field(L"sig");
  field.SetCertificate(Identity());
  const std::string before = KeloTest::ReadFile(original);

  Core::SaveContext context;
  ASSERT_EQ(opened.document->SaveTo(folder / "copy.pdf", false, context), Document::kSaved);
  // The copy holds the signature; the document's own file does not, so its field still waits.
  EXPECT_EQ(StateInFile(folder / "copy.pdf", L"sig"), kSignedHere);
  EXPECT_TRUE(KeloTest::QpdfCheck(folder / "copy.pdf"));
  ExpectPdfsigValid(folder / "copy.pdf");
  EXPECT_EQ(StateOf(field), kPending);
  EXPECT_TRUE(opened.form->HasPendingSignatures());
  EXPECT_EQ(KeloTest::ReadFile(original), before);

  // Its own save signs the document's file.
  ASSERT_EQ(opened.document->Save(original, false, context), Document::kSaved);
  EXPECT_EQ(StateOf(field), kSignedHere);
  EXPECT_EQ(StateInFile(original, L"sig"), kSignedHere);
  EXPECT_TRUE(KeloTest::QpdfCheck(original));
  ExpectPdfsigValid(original);
  // The copy is not touched by it.
  EXPECT_EQ(StateInFile(folder / "copy.pdf", L"sig"), kSignedHere);
}

// A written and signed file that cannot take the target's place, in place or as a copy: the
// failure is reported, the target keeps its bytes, no temporary file stays beside it, and the
// field waits as before; the next save without a fault signs it.
TEST(SignatureSaveOracleTest, AFailedReplaceAfterSigningLeavesTheFieldPending) {
  KeloTest::TempStoreHome home;
  const std::shared_ptr<SignatureCertificate> identity = Identity();
  struct Case {
    const char* name;
    bool copy;
    SaveFault::Step step;
  };
  for (const Case& c :
       {Case{"in place, flush", false, SaveFault::Flush}, Case{"in place, rename", false, SaveFault::Rename},
        Case{"copy, flush", true, SaveFault::Flush}, Case{"copy, rename", true, SaveFault::Rename}}) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    const fs::path source = folder / "source.pdf";
    const fs::path target = c.copy ? folder / "target.pdf" : source;
    Opened opened = OpenFixture(source);
    ASSERT_TRUE(opened.document && opened.Field(L"sig"));
    SignatureFormField& field = *opened.Field(L"sig");
    field.SetCertificate(identity);
    if (c.copy) KeloTest::WriteFile(target, "the old target");
    const std::string before = KeloTest::ReadFile(target);
    const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());

    Core::SaveContext context;
    std::uint32_t result = 0;
    {
      SaveFault fault(c.step);
      result = c.copy ? opened.document->SaveTo(target, false, context) : opened.document->Save(target, false, context);
    }
    EXPECT_EQ(result, Document::kReplaceFailed);
    EXPECT_EQ(KeloTest::ReadFile(target), before);
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries);
    EXPECT_EQ(StateOf(field), kPending);

    const std::uint32_t again =
        c.copy ? opened.document->SaveTo(target, false, context) : opened.document->Save(target, false, context);
    ASSERT_EQ(again, Document::kSaved);
    EXPECT_EQ(StateInFile(target, L"sig"), kSignedHere);
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
  }
}

TEST(SignatureSaveOracleTest, TheSignedWidgetShowsTheSigningIdentityInsideTheSignedBytes) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  const fs::path pdf = folder / "signed.pdf";
  {
    Opened opened = OpenFixture(pdf);
    ASSERT_TRUE(opened.document && opened.Field(L"sig"));
    opened.Field(L"sig")->SetCertificate(Identity());
    ASSERT_TRUE(AnnotationTest::Save(*opened.document, pdf));
  }
  Opened reopened = OpenFile(pdf);
  ASSERT_TRUE(reopened.document && reopened.Field(L"sig"));
  const SignatureFormField& field = *reopened.Field(L"sig");
  EXPECT_EQ(StateOf(field), kSignedHere);
  ASSERT_TRUE(field.GetSigningTime());
  ExpectPdfsigValid(pdf);
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  // The caption's two lines, the time as the signature's M gives it.
  const auto text = RunTool("pdftotext", {"-layout", pdf.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  EXPECT_NE(text.output.find("Signed by: Kelo Tester"), std::string::npos) << text.output;
  const std::string date =
      "Date: " + Common::WideToUtf8(Core::SignatureWidgetAnnotation::FormatTime(*field.GetSigningTime()));
  EXPECT_NE(text.output.find(date), std::string::npos) << date << "\n" << text.output;
}

// A save that rewrites the file whole cannot append the second signature's update.
TEST(SignatureSaveOracleTest, TwoNewSignaturesInOneSaveAreRefused) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  OptimizedSaves optimized;
  const fs::path pdf = folder / "two.pdf";
  Opened opened = OpenFixture(pdf, true);
  ASSERT_TRUE(opened.document && opened.Field(L"sig") && opened.Field(L"second"));
  const std::shared_ptr<SignatureCertificate> identity = Identity();
  opened.Field(L"sig")->SetCertificate(identity);
  opened.Field(L"second")->SetCertificate(identity);
  const std::string before = KeloTest::ReadFile(pdf);

  Core::SaveContext context;
  EXPECT_EQ(opened.document->Save(pdf, false, context), Document::kWriteFailed);
  const std::string& error = opened.document->GetLastSaveError();
  EXPECT_NE(error.find("one new signature"), std::string::npos) << error;
  EXPECT_NE(error.find("sig, second"), std::string::npos) << error;
  EXPECT_EQ(KeloTest::ReadFile(pdf), before);
  EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{"two.pdf"});
  EXPECT_EQ(StateOf(*opened.Field(L"sig")), kPending);
  EXPECT_EQ(StateOf(*opened.Field(L"second")), kPending);

  // With one of them left unsigned the save signs the other.
  opened.Field(L"second")->SetCertificate(nullptr);
  ASSERT_EQ(opened.document->Save(pdf, false, context), Document::kSaved);
  EXPECT_EQ(StateInFile(pdf, L"sig"), kSignedHere);
  EXPECT_EQ(StateInFile(pdf, L"second").status, SignatureFormField::kNoSignature);
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  ExpectPdfsigValid(pdf);
}

// Two fields waiting in one save, in place and as a copy: the first is signed in the written file,
// the second in an update appended after it, so both verify (pdfsig: the first covers a part, the
// second the whole file) and the file passes qpdf.
TEST(SignatureSaveOracleTest, TwoNewSignaturesInOneSaveAreSignedOneUpdateEach) {
  KeloTest::TempStoreHome home;
  const std::shared_ptr<SignatureCertificate> identity = Identity();
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "in place");
    KeloTest::ScratchFolder folder;
    const fs::path pdf = folder / "two.pdf";
    const fs::path target = copy ? folder / "copy.pdf" : pdf;
    Opened opened = OpenFixture(pdf, true);
    ASSERT_TRUE(opened.document && opened.Field(L"sig") && opened.Field(L"second"));
    opened.Field(L"sig")->SetCertificate(identity);
    opened.Field(L"second")->SetCertificate(identity);

    Core::SaveContext context;
    const std::uint32_t result =
        copy ? opened.document->SaveTo(target, false, context) : opened.document->Save(target, false, context);
    ASSERT_EQ(result, Document::kSaved) << opened.document->GetLastSaveError();
    EXPECT_EQ(StateInFile(target, L"sig"), kSignedBefore);
    EXPECT_EQ(StateInFile(target, L"second"), kSignedHere);
    EXPECT_EQ(StateOf(*opened.Field(L"sig")), copy ? kPending : kSignedBefore);
    EXPECT_EQ(StateOf(*opened.Field(L"second")), copy ? kPending : kSignedHere);
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
    if (KeloTest::HaveTool("pdfsig")) {
      const auto check = RunTool("pdfsig", {"-nocert", target.string()});
      EXPECT_EQ(CountOf(check.output, "Signature is Valid."), 2u) << check.output;
      EXPECT_EQ(CountOf(check.output, "Not total document signed"), 1u) << check.output;
      EXPECT_EQ(CountOf(check.output, "- Total document signed"), 1u) << check.output;
    }
  }
}

// The second signature's update fails after the first was signed: the save fails, the target keeps
// its bytes, no temporary file stays, and both fields wait for the next save.
TEST(SignatureSaveOracleTest, AFailedSecondUpdateLeavesTheTargetAndBothFieldsAsTheyWere) {
  KeloTest::TempStoreHome home;
  const std::shared_ptr<SignatureCertificate> identity = Identity();
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "in place");
    KeloTest::ScratchFolder folder;
    const fs::path pdf = folder / "two.pdf";
    const fs::path target = copy ? folder / "copy.pdf" : pdf;
    Opened opened = OpenFixture(pdf, true);
    ASSERT_TRUE(opened.document && opened.Field(L"sig") && opened.Field(L"second"));
    opened.Field(L"sig")->SetCertificate(identity);
    opened.Field(L"second")->SetCertificate(identity);
    if (copy) KeloTest::WriteFile(target, "the old target");
    const std::string before = KeloTest::ReadFile(target);
    const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());

    int writes = 0;
    opened.document->SetFileWriter(
        [&](Core::PDFFile& file, Core::FileHandle& output, Core::SaveContext& save, Document::WrittenFile& written) {
          if (++writes > 1) throw std::runtime_error("the disk is full");
          Core::FileWriter writer(file);
          writer.Save(output, save);
          written.table = writer.TakeWrittenTable();
          written.sectionOffset = writer.GetWrittenSectionOffset();
          written.objects = writer.TakeWrittenObjects();
          return true;
        });
    Core::SaveContext context;
    const std::uint32_t result =
        copy ? opened.document->SaveTo(target, false, context) : opened.document->Save(target, false, context);
    EXPECT_EQ(result, Document::kWriteFailed);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(KeloTest::ReadFile(target), before);
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries);
    EXPECT_EQ(StateOf(*opened.Field(L"sig")), kPending);
    EXPECT_EQ(StateOf(*opened.Field(L"second")), kPending);
  }
}

}  // namespace
}  // namespace signature_save_oracle_test
