// Saves of damaged files, in place and to other files, one after the other: each save answers
// success only over a file that qpdf finds sound with the input's page count, and after a save
// in place the document reads its new file as written, without rebuilding its table. Saves free
// what earlier saves replaced.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_save_lifetime_oracle_test {
namespace {

namespace fs = std::filesystem;

// A one-page file (catalog 1, pages 2, page 3, content 4) after `junk` bytes; the cross-reference
// entry of object `offByThree` (0: none) points 3 bytes past the object, so that the first read
// of that object rebuilds the table.
std::string OnePage(std::size_t junk, int offByThree) {
  KeloTest::PdfBuilder pdf("%PDF-1.4\n");
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
  pdf.AddObject(4, "<< /Length 0 >>\nstream\n\nendstream");
  const std::size_t xref = pdf.Size();
  std::string bytes = pdf.Bytes() + "xref\n0 5\n0000000000 65535 f \n";
  for (int number = 1; number <= 4; ++number) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.Offset(number) + (number == offByThree ? 3 : 0));
    bytes += line;
  }
  bytes += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // Offsets count from the header, wherever it stands.
  std::string prefix;
  for (std::size_t i = 0; i < junk; ++i) prefix += static_cast<char>('a' + i % 26);
  return prefix + (junk != 0 ? "\n" : "") + bytes;
}

int QpdfPages(const fs::path& file) {
  const KeloTest::ToolResult result = KeloTest::RunTool("qpdf", {"--show-npages", file.string()});
  return result.QpdfSucceeded() ? std::stoi(result.output) : -1;
}

enum Step { InPlace, ToOther };

struct SaveCase {
  const char* name;
  std::string bytes;
  std::vector<Step> steps;
};

TEST(DocumentSaveLifetimeOracleTest, SavesOfRepairedFilesAreSoundAndReadWithoutRebuild) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::string offByThree = OnePage(0, 4);
  const std::string junk = OnePage(99, 0);
  const SaveCase cases[] = {
      {"offset off by three, saved to another file", offByThree, {ToOther}},
      {"offset off by three, saved in place", offByThree, {InPlace}},
      {"offset off by three, saved in place twice", offByThree, {InPlace, InPlace}},
      {"offset off by three, saved to another file, then in place", offByThree, {ToOther, InPlace}},
      {"offset of the page off by three, saved in place", OnePage(0, 3), {InPlace}},
      {"junk before the header, saved in place twice", junk, {InPlace, InPlace}},
      {"junk before the header, saved to another file, then in place", junk, {ToOther, InPlace}},
      {"junk before the header and an offset off by three, saved in place, then to another file",
       OnePage(99, 4),
       {InPlace, ToOther}},
  };
  KeloTest::ScratchFolder scratch;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = scratch / "in.pdf";
    const fs::path other = scratch / "other.pdf";
    KeloTest::WriteFile(in, c.bytes);
    const int pages = QpdfPages(in);
    ASSERT_EQ(pages, 1);

    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(in));
    for (const Step step : c.steps) {
      SCOPED_TRACE(step == InPlace ? "in place" : "to another file");
      fs::remove(other);
      SaveContext context;
      const fs::path target = step == InPlace ? in : other;
      const std::uint32_t result =
          step == InPlace ? document.Save(in, false, context) : document.SaveTo(other, false, context);
      ASSERT_EQ(result, Document::kSaved);
      EXPECT_TRUE(KeloTest::QpdfCheck(target));
      EXPECT_EQ(QpdfPages(target), pages);
      EXPECT_EQ(document.GetPageCount(), pages);
      if (step != InPlace) continue;

      // The document reads the file it wrote, from its first byte, object by object.
      PDFFile& file = document.GetPDFFile();
      EXPECT_EQ(file.GetHeaderOffset(), 0);
      for (const auto& [number, entry] : file.GetXrefTable()->GetEntries()) {
        const PDFObject* object = file.LoadObjByRef(PDFObjectReference(number, entry.generation));
        EXPECT_NE(object, PDFFile::GetNullObject()) << "object " << number;
      }
      EXPECT_FALSE(file.IsRebuilt());
    }
  }
}

// A long editing run keeps saving: what each save replaced or read is freed once the save is done,
// so memory does not grow from save to save.
TEST(DocumentSaveLifetimeTest, RepeatedSavesKeepNothingOfEarlierSaves) {
  KeloTest::ScratchFolder scratch;
  const fs::path in = scratch / "in.pdf";
  KeloTest::WriteFile(in, OnePage(0, 0));
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(in));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SaveContext toOther;
    ASSERT_EQ(document.SaveTo(scratch / "other.pdf", false, toOther), Document::kSaved);
    const IndirectObjectTable& objects = *document.GetPDFFile().GetObjectTable();
    EXPECT_EQ(objects.CountSetAside(), 0u);
    EXPECT_EQ(objects.CountWriterReads(), 0u);

    SaveContext inPlace;
    ASSERT_EQ(document.Save(in, false, inPlace), Document::kSaved);
    const IndirectObjectTable& reread = *document.GetPDFFile().GetObjectTable();
    EXPECT_EQ(reread.CountSetAside(), 0u);
    EXPECT_EQ(reread.CountWriterReads(), 0u);
    EXPECT_EQ(reread.GetLoaded().size(), 0u);
    EXPECT_EQ(reread.GetChanged().size(), 0u);
    EXPECT_EQ(document.GetPageCount(), 1);
  }
}

}  // namespace
}  // namespace document_save_lifetime_oracle_test
}  // namespace Core
