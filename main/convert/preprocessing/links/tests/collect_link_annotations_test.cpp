// The link records of a page's link annotations, read from a written file: addresses and outside
// files give records, other actions, empty addresses and embedded files none.

#include "main/convert/preprocessing/links/collect_link_annotations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace collect_link_annotations_test {
namespace {

// Builds a one-page file with six link annotations, loads it and expects records for the first and
// third only. Each annotation lies at its own height on the page, so a record's rectangle shows
// which one it came from.
TEST(CollectLinkAnnotations, AddressesAndOutsideFilesBecomeRecords) {
  Core::PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const std::string link = "<< /Type /Annot /Subtype /Link /Rect [";
  // The position in this list fixes the object number: the first body is object 5 and the seventh,
  // the embedded file, is object 11, which the /EF entry of the sixth link names. A body inserted
  // before it shifts that reference and the entries of the Annots array.
  const std::vector<std::string> bodies = {
      link + "10 10 50 30] /A << /S /URI /URI (https://example.org/a) >> >>",
      link + "10 40 50 60] /A << /S /URI /URI () >> >>",
      link + "10 70 50 90] /A << /S /Launch /F (notes/readme.txt) >> >>",
      link + "10 100 50 120] /A << /S /GoTo /D [3 0 R /Fit] >> >>",
      link + "10 130 50 150] >>",
      link + "10 160 50 180] /A << /S /Launch /F << /Type /Filespec /F (inside.txt) /EF << /F 11 0 R >> >> >> >>",
      "<< /Type /EmbeddedFile /Length 2 >>\nstream\nhi\nendstream",
  };
  // Objects 1 catalog, 2 pages, 3 the page, 4 its Annots array; the bodies are 5 on.
  std::vector<std::string> all = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots 4 0 R >>",
                                  "[5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R]"};
  all.insert(all.end(), bodies.begin(), bodies.end());
  const auto path = folder / "links.pdf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Load reads it.
  std::ofstream(path, std::ios::binary) << KeloTest::BuildPdf(all);
  Core::DocumentServices services;
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  // The annotation factory has to be installed before the services are moved into the document.
  Core::PageSupport::Install(services, std::move(support));
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(path));
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  page.Load();
  auto& manager = static_cast<Core::AnnotationsManager&>(page.GetAnnotations());
  // All six links are present here, so those without a record were dropped by
  // CollectLinkAnnotations.
  ASSERT_EQ(manager.GetLinks().size(), 6u);
  const auto records = Converter::Preprocessing::CollectLinkAnnotations(manager.GetLinks(), document.GetPDFFile());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0]->target, L"https://example.org/a");
  // /Rect gives left, bottom, right, top, while the rectangle takes left, top, right, bottom: 10
  // 10 50 30 becomes 10, 30, 50, 10.
  EXPECT_EQ((*records)[0]->rect, Math::Rectangle(10, 30, 50, 10));
  // The relative name is resolved against the folder that holds links.pdf.
  EXPECT_EQ((*records)[1]->target, Platform::FromPath((folder.Path() / "notes/readme.txt")));
  EXPECT_EQ((*records)[1]->rect, Math::Rectangle(10, 90, 50, 70));
}

}  // namespace
}  // namespace collect_link_annotations_test
