// Which files count as signed: a signature field whose value has a byte range that is not all
// zeros and Contents, found through the form's fields or a page's widgets; the fields and widgets
// read for the question are not kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/signed_signature_fields.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace signed_signature_fields_test {
namespace {

using Core::PDFFile;
using Core::SignedSignatureFields;

constexpr char kSigned[] = "<< /Type /Sig /ByteRange [0 10 20 30] /Contents <3082> >>";

// Catalog 1 (its AcroForm `form`), pages 2, page 3 with `annots`, and `objects` from 4 on.
std::string File(const std::string& form, const std::string& annots, const std::vector<std::string>& objects) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R" + (form.empty() ? std::string() : " /AcroForm " + form) + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [" + annots + "] >>");
  int number = 4;
  for (const std::string& body : objects) pdf.AddObject(number++, body);
  pdf.AddXrefSection("/Size " + std::to_string(number) + " /Root 1 0 R");
  return pdf.Bytes();
}

TEST(SignedSignatureFieldsTest, FindsOnlySignaturesMade) {
  const struct {
    const char* name;
    std::string bytes;
    bool found;
  } cases[] = {
      {"no form", File("", "", {}), false},
      {"a signed field", File("<< /Fields [4 0 R] >>", "", {"<< /FT /Sig /T (s) /V 5 0 R >>", kSigned}), true},
      {"an unsigned field", File("<< /Fields [4 0 R] >>", "", {"<< /FT /Sig /T (s) >>"}), false},
      {"a placeholder of zeros",
       File("<< /Fields [4 0 R] >>", "",
            {"<< /FT /Sig /T (s) /V 5 0 R >>", "<< /Type /Sig /ByteRange [0 0 0 0] /Contents <0000> >>"}),
       false},
      {"no Contents",
       File("<< /Fields [4 0 R] >>", "", {"<< /FT /Sig /T (s) /V 5 0 R >>", "<< /ByteRange [0 10 20 30] >>"}), false},
      {"a text field with such a value", File("<< /Fields [4 0 R] >>", "", {"<< /FT /Tx /T (s) /V 5 0 R >>", kSigned}),
       false},
      {"type from the parent",
       File("<< /Fields [4 0 R] >>", "",
            {"<< /FT /Sig /T (p) /Kids [5 0 R] >>", "<< /Parent 4 0 R /V 6 0 R >>", kSigned}),
       true},
      {"only the page's widget",
       File("<< /Fields [] >>", "4 0 R", {"<< /Type /Annot /Subtype /Widget /FT /Sig /T (s) /V 5 0 R >>", kSigned}),
       true},
      {"a page's widget under the signed field",
       File("<< /Fields [] >>", "5 0 R",
            {"<< /FT /Sig /T (p) /V 6 0 R /Kids [5 0 R] >>", "<< /Type /Annot /Subtype /Widget /Parent 4 0 R >>",
             kSigned}),
       true},
      {"kids in a cycle",
       File("<< /Fields [4 0 R] >>", "", {"<< /T (a) /Kids [5 0 R] >>", "<< /T (b) /Kids [4 0 R] >>"}), false},
  };
  KeloTest::ScratchFolder scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(scratch / "in.pdf", c.bytes);
    Core::CriticalSection lock;
    PDFFile file(lock);
    file.Load(scratch / "in.pdf");
    EXPECT_EQ(SignedSignatureFields::Exist(file), c.found);
    // The question keeps none of the fields and widgets it read (objects 4 on).
    for (const auto& [number, object] : file.GetObjectTable()->GetLoaded()) EXPECT_LT(number, 4) << number;
  }
}

}  // namespace
}  // namespace signed_signature_fields_test
