// A form of another document made the whole first page: the page draws what the form draws,
// takes the form's box, and keeps both when saved.

#include <gtest/gtest.h>

#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/write/save_context.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace import_form_test {
namespace {

// A blue block and a grey image XObject of its own, in a 200 x 100 box.
constexpr const char* kFormContent = "0 0 1 rg 20 20 100 50 re f q 50 0 0 20 120 60 cm /Im0 Do Q";

// One page that uses the form /Fm0.
std::string SourceBytes() {
  // The page holds nothing but the use of the form, so whatever the destination draws later must
  // have come with the form itself.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Fm0 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", "/Fm0 Do");
  // The image is named only in the form's own resources. An import that took the form's stream
  // without the objects it refers to would lose the grey image.
  pdf.AddStream(5, "/Type /XObject /Subtype /Form /BBox [0 0 200 100] /Resources << /XObject << /Im0 6 0 R >> >>",
                kFormContent);
  pdf.AddStream(6, "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
                "\x40\xC0");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

// The form's content as a page of its own, for the picture to compare with.
std::string ExpectedBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // The MediaBox equals the form's BBox, so at 72 dpi this page gives a 200 x 100 picture that can
  // be compared pixel by pixel with the imported one.
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /Im0 5 0 R >> >> "
                "/Contents 4 0 R >>");
  // Both files share the one content string, so a change to it cannot make the pictures drift
  // apart.
  pdf.AddStream(4, "", kFormContent);
  pdf.AddStream(5, "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
                "\x40\xC0");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// Two Letter pages, the first with content of its own.
std::string DestinationBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  // The MediaBox stands on the parent node and both pages inherit it, so the first page has no box
  // of its own until the form's is set.
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 612 792] >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  // Red over the whole page: any of the old content left behind would show in the comparison.
  pdf.AddStream(4, "", "1 0 0 rg 0 0 612 792 re f");
  pdf.AddObject(5, "<< /Type /Page /Parent 2 0 R >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(ImportFormTest, TheFormBecomesTheWholeFirstPage) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "source.pdf", SourceBytes());
  KeloTest::WriteFile(folder.Path() / "expected.pdf", ExpectedBytes());
  KeloTest::WriteFile(folder.Path() / "destination.pdf", DestinationBytes());
  KeloTest::OpenDocument source(KeloTest::XObjectServices());
  KeloTest::OpenDocument expected(KeloTest::XObjectServices());
  KeloTest::OpenDocument destination(KeloTest::XObjectServices());
  ASSERT_TRUE(source.Load(folder.Path() / "source.pdf"));
  ASSERT_TRUE(expected.Load(folder.Path() / "expected.pdf"));
  ASSERT_TRUE(destination.Load(folder.Path() / "destination.pdf"));

  auto& page = static_cast<Page&>(*source.GetPage(0));
  // The page is loaded before its repository is asked for the form by its resource name.
  page.Load();
  const std::shared_ptr<Resource> form = page.GetRepository().LoadResource("Fm0", ERK_XObject);
  ASSERT_NE(form, nullptr);
  // The form still belongs to the source document, which is passed along and stays open during the
  // import.
  ASSERT_TRUE(destination.ImportFormAsFirstPage(form, source));

  const PdfPage& leaf = destination.GetPage(0)->GetLeaf();
  // The arguments run left, top, right, bottom with y up, so this is 200 wide and 100 high, as in
  // the form's BBox.
  const Math::Rectangle box(0.0f, 100.0f, 200.0f, 0.0f);
  // All five boxes are compared, because one left at 612 x 792 would disagree with the new page
  // size.
  for (const Math::Rectangle& each :
       {leaf.GetMediaBox(), leaf.GetCropBox(), leaf.GetBleedBox(), leaf.GetTrimBox(), leaf.GetArtBox()}) {
    EXPECT_EQ(each, box);
  }
  // Drawn once and used twice, against the page in memory and against the page read back.
  const auto reference = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(expected, 0, 72));
  const auto drawn = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(destination, 0, 72));
  const auto comparison = KeloTest::ComparePages(reference, drawn);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  // Guards against two empty pictures matching; the blue block alone covers 100 x 50 = 5,000
  // pixels.
  EXPECT_GT(comparison.referenceInk, 500u);

  // Written and read again, the page still draws the form alone.
  SaveContext context;
  ASSERT_EQ(destination.SaveTo(folder.Path() / "saved.pdf", false, context), Document::kSaved)
      << destination.GetLastSaveError();
  // A new document object, so what is checked comes from the written file and not from the state
  // in memory.
  KeloTest::OpenDocument saved(KeloTest::XObjectServices());
  ASSERT_TRUE(saved.Load(folder.Path() / "saved.pdf"));
  // The form takes over the first page's place: no page is added and the second one is still
  // there.
  ASSERT_EQ(saved.GetPageCount(), 2);
  EXPECT_EQ(saved.GetPage(0)->GetLeaf().GetMediaBox(), box);
  // Catches a form or nested image that draws in memory but was not written with the file.
  const auto reread =
      KeloTest::ComparePages(reference, KeloTest::ToPageImage(KeloTest::DrawDocumentPage(saved, 0, 72)));
  EXPECT_TRUE(reread.Matches()) << reread.Describe();
}

}  // namespace
}  // namespace import_form_test
}  // namespace Core
