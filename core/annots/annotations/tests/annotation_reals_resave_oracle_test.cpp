// Reals read from a file are written back as they were read: a note's opacity and a page box
// keep their digits through ten re-saves with the annotations read, as qpdf shows the objects.

#include <gtest/gtest.h>

#include <string>

#include "core/annots/annotations/tests/annotation_documents.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace annotation_reals_resave_oracle_test {
namespace {

std::string NotePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Annots [4 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Square /Rect [10.5 20.25 100.123 200.9020001] /CA 0.902 "
                "/C [0.1 0.33 0.7] /BS << /W 1.5 >> >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The file's objects as qpdf's JSON gives them, its reals as the file spells them, without white
// space.
std::string ObjectsJson(const std::filesystem::path& pdf) {
  const KeloTest::ToolResult shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  EXPECT_TRUE(shown.Succeeded()) << shown.errors;
  std::string compact;
  for (const char c : shown.output) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact += c;
  }
  return compact;
}

TEST(AnnotationRealsResaveOracleTest, TenResavesKeepTheDigitsOfEveryRealRead) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  auto path = folder / "saved-0.pdf";
  KeloTest::WriteFile(path, NotePdf());
  for (int save = 1; save <= 10; ++save) {
    SCOPED_TRACE(testing::Message() << "save " << save);
    auto document = ::AnnotationTest::Open(path);
    ASSERT_TRUE(document);
    ::AnnotationTest::ManagerOf(*document, 0);
    path = folder / ("saved-" + std::to_string(save) + ".pdf");
    ASSERT_TRUE(::AnnotationTest::Save(*document, path)) << document->GetLastSaveError();
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(path));
  const std::string objects = ObjectsJson(path);
  for (const char* kept : {"\"/MediaBox\":[0,0,595.276,841.89]", "\"/CA\":0.902",
                           "\"/Rect\":[10.5,20.25,100.123,200.9020001]", "\"/C\":[0.1,0.33,0.7]", "\"/W\":1.5"}) {
    EXPECT_NE(objects.find(kept), std::string::npos) << kept << " in " << objects;
  }
}

}  // namespace
}  // namespace annotation_reals_resave_oracle_test
}  // namespace Core
